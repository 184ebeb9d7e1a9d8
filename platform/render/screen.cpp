#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/render/quality.h"
#include "platform/render/screen_state.h"

namespace tt {
namespace {

struct State {
    int windowW = 1280, windowH = 720;
    // The requested size and the size it is a share of (the display's
    // native size, or the window's where the display does not tell): the
    // view takes that share of whatever window it is drawn in.
    int requestW = 0, requestH = 0;
    int requestBaseW = 0, requestBaseH = 0;
    bool fullscreen = false;
    int nativeW = 0, nativeH = 0;
    bool autoScale = false;
    float autoFactor = 1;  // the scale the renderer chose, while autoScale is on
    std::function<void(bool)> fullscreenHook;
};

State& S() {
    static State s;
    return s;
}

Resolution Scaled(const State& s, double k) {
    return {std::max(1, int(std::lround(s.windowW * k))), std::max(1, int(std::lround(s.windowH * k)))};
}

Resolution RenderSize() {
    State& s = S();
    if (s.autoScale) return Scaled(s, std::clamp(double(s.autoFactor), 0.05, 1.0));
    if (s.requestW <= 0 || s.requestH <= 0) return {s.windowW, s.windowH};
    // In a window of the base's own size (the phone, full screen) a request
    // of its shape (to the pixel the truncated division loses) is exact.
    bool sameShape = std::abs(s.requestW * s.windowH - s.requestH * s.windowW) <= std::max(s.windowW, s.windowH);
    if (s.windowW == s.requestBaseW && s.windowH == s.requestBaseH && s.requestW <= s.windowW &&
        s.requestH <= s.windowH && sameShape)
        return {s.requestW, s.requestH};
    // Elsewhere one share for both sides, so the view keeps the window's
    // shape (a wider display's step would stretch it), never above the
    // window's own size.
    double sx = double(s.requestW) / std::max(1, s.requestBaseW);
    double sy = double(s.requestH) / std::max(1, s.requestBaseH);
    return Scaled(s, std::min({1.0, sx, sy}));
}

}  // namespace

int Screen::width() { return RenderSize().width; }
int Screen::height() { return RenderSize().height; }
Resolution Screen::currentResolution() { return {S().windowW, S().windowH}; }
bool Screen::fullScreen() { return S().fullscreen; }
Resolution Screen::nativeResolution() {
    const State& s = S();
    if (s.nativeW > 0 && s.nativeH > 0) return {s.nativeW, s.nativeH};
    return {s.windowW, s.windowH};
}

void Screen::SetResolution(int width, int height, bool fullscreen) {
    State& s = S();
    if (width <= 0 || height <= 0) {
        Log::Warn("screen: ignored resolution " + std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    // Textures beyond this size fail on phones; keep the request drawable.
    s.requestW = std::min(width, 8192);
    s.requestH = std::min(height, 8192);
    Resolution base = nativeResolution();
    s.requestBaseW = base.width;
    s.requestBaseH = base.height;
    SetFullScreen(fullscreen);
}

void Screen::SetAutoResolution(bool on) {
    if (S().autoScale == on) return;  // the menu applies it again at each visit: the scale reached stays
    S().autoScale = on;
    S().autoFactor = 1;  // from the window's own size; the renderer steps down from there
}

bool Screen::autoResolution() { return S().autoScale; }

void Screen::SetFullScreen(bool fullscreen) {
    State& s = S();
    if (s.fullscreen == fullscreen) return;
    // Set before the hook runs, so code the hook calls already sees the new mode.
    s.fullscreen = fullscreen;
    if (s.fullscreenHook) s.fullscreenHook(fullscreen);
}

namespace screen_state {

void SetWindowSize(int w, int h) {
    // Unusable sizes are dropped and the last good one stays.
    if (w <= 0 || h <= 0) return;
    S().windowW = w;
    S().windowH = h;
}

void SetNativeSize(int w, int h) {
    if (w <= 0 || h <= 0) return;
    S().nativeW = w;
    S().nativeH = h;
}

void SetAutoScale(float scale) { S().autoFactor = scale; }

void SetFullScreenHook(std::function<void(bool)> hook) { S().fullscreenHook = std::move(hook); }
// Leaves the hook alone, since the display has already switched by itself.
void SetFullScreenFlag(bool on) { S().fullscreen = on; }

void Reset(int windowW, int windowH) {
    State& s = S();
    // Saved because assigning a fresh State would drop the hook.
    auto hook = std::move(s.fullscreenHook);
    s = State{};
    s.windowW = windowW;
    s.windowH = windowH;
    s.fullscreenHook = std::move(hook);
}

}  // namespace screen_state
}  // namespace tt
