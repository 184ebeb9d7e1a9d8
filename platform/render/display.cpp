// The SDL2 window with an OpenGL 3.3 core context (GLES 3.0 on the phone), or
// a headless display that only reports its size.
#include "platform/render/display.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/gl_api.h"
#include "platform/render/picture.h"
#include "platform/render/screen_state.h"

namespace tt {
namespace {

// Its size never changes after construction: it inherits the empty RequestSize. PollEvents always
// returns true, so a headless run has to be ended by something other than the display.
class HeadlessDisplay final : public Display {
public:
    explicit HeadlessDisplay(const DisplayOptions& o) : w_(o.width), h_(o.height) {}
    bool PollEvents(const std::function<void(const void*)>&) override { return true; }
    void Present() override {}
    bool headless() const override { return true; }
    int width() const override { return w_; }
    int height() const override { return h_; }
    bool Screenshot(const std::string& path) override {
        Log::Warn("screenshot: a headless run draws no frame, nothing written to " + path);
        return false;
    }

private:
    int w_, h_;
};

// Owns the window, its GL context and the capture framebuffer. Create calls Open once before
// handing it out; PollEvents, Present and RequestSize then use window_ without testing it.
class SdlDisplay final : public Display {
public:
    ~SdlDisplay() override {
        // The hook holds a pointer to this object, so it goes first; a later full-screen request
        // would otherwise call into a destroyed display.
        screen_state::SetFullScreenHook(nullptr);
        // GL objects can only be deleted while their context exists. Capture generates both names
        // together, so testing one covers both.
        if (captureFbo_) {
            glDeleteFramebuffers(1, &captureFbo_);
            glDeleteRenderbuffers(1, &captureColor_);
        }
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Each step needs the one before it: driver, attributes, window, context, size. A failure
    // returns false and leaves what was already made in the members, where the destructor tests
    // for it.
    bool Open(const DisplayOptions& o, std::string* error, bool* noScreen) {
        keepLastFrame_ = o.keepLastFrame;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail(error, "cannot start video");
        // SDL picks its driver during the init above, so the check can only come after it. This is
        // the one failure that sets noScreen; the others leave the caller's flag untouched.
        if (const char* why = NoScreen()) {
            if (noScreen) *noScreen = true;
            if (error) *error = why;
            return false;
        }
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        // Antialiasing is done in the renderer's own targets, so the window
        // needs no samples of its own.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) return Fail(error, "cannot open the window");
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) return Fail(error, "cannot create an OpenGL 3.3 context");
        SDL_GL_MakeCurrent(window_, context_);
#ifndef __EMSCRIPTEN__  // the browser paces frames itself (the frame loop)
        SDL_GL_SetSwapInterval(1);
#endif
        // w_ and h_ start at zero, so this first call takes over the drawable size that Reset
        // needs. It can exceed the requested one: 1280 by 720 on a display scaled by two gives
        // 2560 by 1440 pixels.
        UpdateSize();
        screen_state::Reset(w_, h_);
#ifdef __EMSCRIPTEN__
        // A browser reports its screen in CSS pixels; the canvas, which fills
        // the page, has the device's own (UpdateSize keeps them in step).
        screen_state::SetNativeSize(w_, h_);
#else
        SDL_DisplayMode mode;
        // A failed index lookup is negative and becomes display 0. If the mode query fails, the
        // native size stays as Reset left it.
        if (SDL_GetDesktopDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &mode) == 0)
            screen_state::SetNativeSize(mode.w, mode.h);
#endif
        screen_state::SetFullScreenHook([this](bool on) { SetFullScreen(on); });
        Log::Info(std::string("display: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
                  reinterpret_cast<const char*>(glGetString(GL_VERSION)));
        return true;
    }

    // Drains the whole queue, so several events may be handled in one call. Nothing sets open_
    // back to true: after a close request, every later call returns false.
    bool PollEvents(const std::function<void(const void*)>& onEvent) override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) open_ = false;
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) open_ = false;
            if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                              e.window.event == SDL_WINDOWEVENT_RESIZED))
                UpdateSize();
            // A held key sends repeated key-downs, which would flip the mode back and forth.
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                bool on = !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP);
                SetFullScreen(on);
                // The switch starts here rather than in screen_state, so its flag must be told.
                screen_state::SetFullScreenFlag(on);
            }
            if (onEvent) onEvent(&e);
        }
        return open_;
    }

    void Present() override {
        // Capture allocates and copies at w_ by h_, so they must match the drawable first.
        UpdateSize();
        if (keepLastFrame_) Capture();
        SDL_GL_SwapWindow(window_);
    }

    void RequestSize(int width, int height) override {
        SDL_SetWindowSize(window_, width, height);
        UpdateSize();
    }

    bool headless() const override { return false; }
    int width() const override { return w_; }
    int height() const override { return h_; }

    // Reads the copy Capture made, not the window, so it works at any time after a Present while
    // the context is current.
    bool Screenshot(const std::string& path) override {
        if (!keepLastFrame_) {
            Log::Warn("screenshot: this display keeps no frame; nothing written to " + path);
            return false;
        }
        if (!captureFbo_ || captureW_ <= 0) {
            Log::Warn("screenshot: no frame has been presented yet");
            return false;
        }
        Picture pic;
        pic.width = captureW_;
        pic.height = captureH_;
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(captureW_) * captureH_ * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, captureFbo_);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, captureW_, captureH_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        // GL rows start at the bottom; pictures start at the top. The frame is opaque.
        pic.rgba.resize(rows.size());
        std::size_t stride = static_cast<std::size_t>(captureW_) * 4;
        // At height 720, picture row 0 comes from GL row 719 and picture row 719 from GL row 0.
        for (int y = 0; y < captureH_; ++y)
            std::copy_n(rows.data() + (captureH_ - 1 - y) * stride, stride, pic.rgba.data() + y * stride);
        for (std::size_t i = 3; i < pic.rgba.size(); i += 4) pic.rgba[i] = 255;
        if (!pic.SavePng(path)) {
            Log::Error("screenshot: cannot write " + path);
            return false;
        }
        Log::Info("screenshot: wrote " + path);
        return true;
    }

private:
    // With no screen to show on, SDL falls back to a driver that draws into
    // memory: the window would run unseen, with no way to close it.
    static const char* NoScreen() {
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        // A driver named explicitly in SDL_VIDEODRIVER is accepted, even one that shows nothing.
        if (!driver || (asked && *asked)) return nullptr;
        const std::string d = driver;
        if (d != "offscreen" && d != "dummy" && d != "evdev") return nullptr;
        return "there is no screen to open the window on (DISPLAY and WAYLAND_DISPLAY are not set); "
               "run under xvfb-run, or with --headless";
    }

    // Must run straight after the failing SDL call, since SDL_GetError holds the latest error.
    // Returning false lets callers fail in one statement.
    static bool Fail(std::string* error, const std::string& what) {
        if (error) *error = "display: " + what + ": " + SDL_GetError();
        return false;
    }

    // A zero size is ignored, so the last usable size stays in force, and screen_state hears only
    // of real changes.
    void UpdateSize() {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        if (w > 0 && h > 0 && (w != w_ || h != h_)) {
            w_ = w;
            h_ = h;
            screen_state::SetWindowSize(w, h);
#ifdef __EMSCRIPTEN__
            screen_state::SetNativeSize(w, h);
#endif
        }
    }

    void SetFullScreen(bool on) {
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        UpdateSize();
    }

    // Keeps a copy of the back buffer before the swap: after a swap its
    // content is undefined, and the screenshot is asked for later.
    void Capture() {
        // Storage is remade only on a size change. captureW_ starts at zero, so the first frame
        // also lands here, and the two names are generated once.
        if (captureW_ != w_ || captureH_ != h_) {
            if (!captureFbo_) {
                glGenFramebuffers(1, &captureFbo_);
                glGenRenderbuffers(1, &captureColor_);
            }
            glBindRenderbuffer(GL_RENDERBUFFER, captureColor_);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w_, h_);
            glBindFramebuffer(GL_FRAMEBUFFER, captureFbo_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, captureColor_);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            captureW_ = w_;
            captureH_ = h_;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, captureFbo_);
        // The scissor test clips a blit as well, so it must be off by now.
        glBlitFramebuffer(0, 0, w_, h_, 0, 0, w_, h_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    int w_ = 0, h_ = 0;
    bool open_ = true;
    bool keepLastFrame_ = true;
    GLuint captureFbo_ = 0, captureColor_ = 0;
    int captureW_ = 0, captureH_ = 0;
};

}  // namespace

std::unique_ptr<Display> Display::Create(const DisplayOptions& options, std::string* error, bool* noScreen) {
    if (options.headless) {
        // Open does this for a window; without one the size has to be set here.
        screen_state::Reset(options.width, options.height);
        return std::make_unique<HeadlessDisplay>(options);
    }
    auto d = std::make_unique<SdlDisplay>();
    if (!d->Open(options, error, noScreen)) return nullptr;
    return d;
}

}  // namespace tt
