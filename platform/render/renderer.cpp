/*
 * Runs the drawing step of each engine frame: it settles the render size, plans the 3D passes,
 * fetches the interface's draw list, hands both to the GL backend if there is one, and records the
 * counts. Without a backend the plan is still made and the same counters are filled. The static
 * batches and the scale measurements carry over between frames and are dropped or restarted when a
 * scene unloads.
 */
#include "platform/render/renderer.h"

#include <chrono>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/render/auto_render_scale.h"
#include "platform/render/frame_stats.h"
#include "platform/render/gl_backend.h"
#include "platform/render/quality.h"
#include "platform/render/render_settings.h"
#include "platform/render/screen_state.h"
#include "platform/render/static_batch.h"

namespace tt {

struct Renderer::Impl {
    Engine* engine = nullptr;
    Display* display = nullptr;
    std::unique_ptr<gl::Backend> backend;  // null when headless
    std::function<const UiDrawList&()> overlay;
    StaticBatches statics;
    int drawCalls = 0, batches = 0, instances = 0;
    PassStats shadowPass, mainPass;
    AutoRenderScale autoScale;
    std::chrono::steady_clock::time_point lastFrame{};
    bool autoWasOn = false;

    void StepAutoScale();
};

// Measures the time from one drawn frame to the next (what a player feels)
// while the automatic render scale is on; headless nothing is drawn, so
// nothing is measured.
void Renderer::Impl::StepAutoScale() {
    auto now = std::chrono::steady_clock::now();
    float ms = std::chrono::duration<float, std::milli>(now - lastFrame).count();
    // A zero time point means no frame has been timed yet; the milliseconds above then count from
    // the clock's epoch and must not reach AddFrame.
    bool first = lastFrame == std::chrono::steady_clock::time_point{};
    // Updated even while the automatic scale is off, so switching it on later does not measure the
    // whole pause as one frame.
    lastFrame = now;
    bool on = backend && Screen::autoResolution();
    if (on && !autoWasOn) autoScale = AutoRenderScale{};  // switched on: from the window's own size
    autoWasOn = on;
    if (!on) return;
    bool changed = !first && autoScale.AddFrame(ms);
    // Sent every frame, not just on a change, because SetAutoResolution puts the screen's factor
    // back to 1.
    screen_state::SetAutoScale(autoScale.scale());  // this frame's size, whoever switched it on
    if (!changed) return;
    char line[160];
    std::snprintf(line, sizeof line, "render scale %.2f (%d x %d): frames took %.1f ms", autoScale.scale(),
                  Screen::width(), Screen::height(), autoScale.lastMedianMs());
    Log::Info(line);
}

std::unique_ptr<Renderer> Renderer::Create(Engine& engine, Display& display, std::string* error) {
    auto impl = std::make_unique<Impl>();
    impl->engine = &engine;
    impl->display = &display;
    if (!display.headless()) {
        impl->backend = std::make_unique<gl::Backend>();
        std::string why;
        // Failing here drops impl before the constructor has joined the engine, so the engine
        // never sees a half-started renderer.
        if (!impl->backend->Init(&why)) {
            if (error) *error = "renderer: " + why;
            return nullptr;
        }
    }
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

// The engine is held by plain pointer and used again in the destructor, so it must outlive the
// renderer.
Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) { impl_->engine->AddSystem(this); }
Renderer::~Renderer() { impl_->engine->RemoveSystem(this); }

void Renderer::SetOverlay(std::function<const UiDrawList&()> overlay) { impl_->overlay = std::move(overlay); }
int Renderer::drawCallsLastFrame() const { return impl_->drawCalls; }
int Renderer::batchesLastFrame() const { return impl_->batches; }
int Renderer::staticChunks() const { return static_cast<int>(impl_->statics.chunks().size()); }
int Renderer::instancesLastFrame() const { return impl_->instances; }
PassStats Renderer::shadowPassLastFrame() const { return impl_->shadowPass; }
PassStats Renderer::mainPassLastFrame() const { return impl_->mainPass; }

void Renderer::OnRender() {
    Impl& m = *impl_;
    // Comes before planning because it can change Screen::width() and height(), which the plan and
    // the backend both use.
    m.StepAutoScale();
    FramePlan plan = PlanFrame(m.statics, Screen::width(), Screen::height());
    m.batches = plan.drawCalls;
    m.instances = static_cast<int>(plan.instances.size());
    m.shadowPass = plan.shadowPass;
    m.mainPass = plan.mainPass;
    // Points at a list the callback owns, which must stay valid until the draws below are counted;
    // null when no overlay is set.
    const UiDrawList* ui = m.overlay ? &m.overlay() : nullptr;
    int uiDraws = 0;
    // Without a backend each interface command counts as one draw: 40 planned draws and 12
    // commands are recorded as 52.
    if (m.backend)
        uiDraws = m.backend->Render(plan, ui, m.display->width(), m.display->height(), Screen::width(), Screen::height());
    else if (ui)
        uiDraws = static_cast<int>(ui->commands.size());
    m.drawCalls = plan.drawCalls + uiDraws;
    FrameStats::RecordDrawCalls(m.drawCalls);
    FrameStats::RecordRenderSize(Screen::width(), Screen::height());
    FrameStats::RecordPasses(plan.shadowPass.drawCalls, plan.shadowPass.triangles, plan.mainPass.drawCalls,
                             plan.mainPass.triangles);
}

void Renderer::OnSceneUnloaded() {
    impl_->autoScale.Restart();  // the next scene's frames cost what they cost
    impl_->statics.Clear();
    RenderSettings::Reset();
    if (impl_->backend) impl_->backend->OnSceneUnloaded();
}

}  // namespace tt
