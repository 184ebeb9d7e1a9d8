/*
 * Draws a planned frame with GL: the shadow map, then cameras that render to textures, then the
 * window's cameras, then the interface on top. Init compiles the programs and must succeed before
 * Render is called. EnsureMainTargets decides whether the 3D view goes straight to the window or
 * through an offscreen target, and PresentView brings that target to the window by a blit or the
 * edge filter. Lit shader variants are cached by feature mask and built at the start, on first
 * use, or one per frame. A current GL context is needed throughout, destruction included.
 */
#include "platform/render/gl_backend.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/quality.h"

namespace tt::gl {

namespace {

// Between them these variants compile every branch of the lit shader, so a
// fault in its source still stops the start; the others are built on first
// use or in the warm-up that follows each frame.
constexpr unsigned kCoveringVariants[] = {
    LitFeatures::kSoftShadows | LitFeatures::kLights | LitFeatures::kTextured,
    LitFeatures::kHardShadows | LitFeatures::kSimple,
    LitFeatures::kUnlit,
};

}  // namespace

// Marks the variant as tried before building it, so LitProgram does not repeat a failed build. The
// mask is the index into both arrays.
bool Backend::BuildLit(unsigned features, std::string* error) {
    litTried_[features] = true;
    return lit_[features].Build("lit " + std::to_string(features), Shaders::LitVertex(features).c_str(),
                                Shaders::LitFragment(features).c_str(), error);
}

Program& Backend::LitProgram(unsigned features) {
    if (!litTried_[features]) {
        std::string why;
        // The covering variants compiled at the start, so this only fails on a
        // driver fault: that variant's draws are skipped, said once.
        if (!BuildLit(features, &why)) Log::Error("renderer: " + why);
    }
    return lit_[features];
}

void Backend::WarmUpOneVariant() {
    // The position is kept between calls, so each frame resumes the search where the last one
    // stopped, and once past kAll the call costs one comparison.
    for (; warmUpNext_ <= LitFeatures::kAll; ++warmUpNext_) {
        unsigned f = warmUpNext_;
        // A mask that Normalise changes stands for another variant, so it needs no program of its
        // own.
        if (LitFeatures::Normalise(f) != f || litTried_[f]) continue;
        LitProgram(f);
        ++warmUpNext_;
        return;
    }
}

bool Backend::Init(std::string* error) {
    for (unsigned f : kCoveringVariants)
        if (!BuildLit(LitFeatures::Normalise(f), error)) return false;
    if (!depth_.Build("depth", Shaders::DepthVertex(), Shaders::DepthFragment(), error) ||
        !sky_.Build("sky", Shaders::SkyVertex(), Shaders::SkyFragment(), error) ||
        !flare_.Build("flare", Shaders::FlareVertex(), Shaders::FlareFragment(), error) ||
        !ui_.Build("interface", Shaders::UiVertex(), Shaders::UiFragment(), error) ||
        !edgeFilter_.Build("edge filter", Shaders::EdgeFilterVertex(), Shaders::EdgeFilterFragment(), error))
        return false;
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    QualitySettings::SetSoftwareRenderer(QualitySettings::IsSoftwareRendererName(renderer ? renderer : ""));
    res_ = std::make_unique<Resources>();
    // A core profile refuses to draw without a bound vertex array, even when, as in the edge
    // filter, no attribute is supplied.
    glGenVertexArrays(1, &emptyVao_);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    return true;
}

Backend::~Backend() {
    res_.reset();
    DeleteTarget(main_);
    DeleteTarget(resolve_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    GLuint vaos[] = {emptyVao_, flareVao_, uiVao_};
    // GL ignores the name 0, so arrays and buffers that were never created need no test.
    glDeleteVertexArrays(3, vaos);
    GLuint bufs[] = {flareVbo_, uiVbo_, uiIbo_};
    glDeleteBuffers(3, bufs);
}

void Backend::EnsureMainTargets(int sceneW, int sceneH, int windowW, int windowH) {
    int samples = std::min(QualitySettings::multisamples(), maxSamples_);
    bool edge = QualitySettings::antiAliasingMethod() == AntialiasingMethod::EdgeFilter;
    // A 960 by 540 scene in a 1280 by 720 window counts as scaled and needs a target even without
    // antialiasing.
    bool scaled = sceneW != windowW || sceneH != windowH;
    bool need = samples > 0 || scaled || edge;
    if (!need) {
        DeleteTarget(main_);
        DeleteTarget(resolve_);
        mainSamples_ = 0;
        return;
    }
    if (main_.fbo && main_.width == sceneW && main_.height == sceneH && mainSamples_ == samples) return;
    const int wanted[3] = {sceneW, sceneH, samples};
    if (std::equal(wanted, wanted + 3, failed_)) return;  // said so once; draw without the target
    DeleteTarget(main_);
    DeleteTarget(resolve_);
    // A single-sampled view is a texture, so the edge filter can read it.
    if (!MakeTarget(main_, sceneW, sceneH, samples, samples == 0)) {
        std::copy(wanted, wanted + 3, failed_);
        mainSamples_ = 0;
        return;
    }
    mainSamples_ = samples;
    // GLES resolves samples only into a buffer of the same size and format,
    // and the window's has none of its own alpha: resolve first there too.
    if (samples > 0 && (scaled || kGles)) MakeTarget(resolve_, sceneW, sceneH, 0, false);
}

void Backend::PresentView(int sceneW, int sceneH, int windowW, int windowH) {
    // A multisampled main_ is not a texture, so it takes the blit path below even when the filter
    // is selected.
    if (main_.colorIsTexture && QualitySettings::antiAliasingMethod() == AntialiasingMethod::EdgeFilter) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, windowW, windowH);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        edgeFilter_.Use();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, main_.color);
        glUniform1i(edgeFilter_.Loc("uScene"), 0);
        glUniform2f(edgeFilter_.Loc("uTexel"), 1.0f / sceneW, 1.0f / sceneH);
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glEnable(GL_DEPTH_TEST);
        currentLit_ = nullptr;  // another program is bound now
        return;
    }
    GLuint from = main_.fbo;
    if (resolve_.fbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, main_.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_.fbo);
        // GL cannot stretch a multisampled buffer: a resolve needs rectangles of equal size, so
        // scaling waits for the second blit.
        glBlitFramebuffer(0, 0, sceneW, sceneH, 0, 0, sceneW, sceneH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        from = resolve_.fbo;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    bool same = sceneW == windowW && sceneH == windowH;
    glBlitFramebuffer(0, 0, sceneW, sceneH, 0, 0, windowW, windowH, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Instances are uploaded before the passes that draw them, and the shadow map is drawn before the
// views. Only the interface's draw calls are returned; the plan already counts the 3D ones.
int Backend::Render(const FramePlan& plan, const UiDrawList* ui, int windowW, int windowH, int sceneW, int sceneH) {
    res_->FreeReleased();
    res_->FreeDeadTargets();
    AnisotropicFiltering af = QualitySettings::anisotropicFiltering();
    res_->SetAnisotropy(af == AnisotropicFiltering::ForceEnable ? 16.0f : af == AnisotropicFiltering::Enable ? 4.0f : 1.0f);
    res_->UploadInstances(plan.instances);
    RenderShadow(plan);

    // Texture cameras come first so that their pictures are finished before the interface, or a
    // window view, shows them.
    for (const ViewPlan& v : plan.views) {
        if (!v.camera->targetTexture) continue;
        const RenderTexture& rt = *v.camera->targetTexture;
        if (Target* t = res_->TargetFor(rt.id(), rt.width(), rt.height())) RenderView(plan, v, t->fbo);
    }

    EnsureMainTargets(sceneW, sceneH, windowW, windowH);
    GLuint sceneFbo = main_.fbo;
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    // glClear obeys the scissor box and the depth mask, so state left by an earlier pass could
    // leave part of the target uncleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, sceneFbo ? sceneW : windowW, sceneFbo ? sceneH : windowH);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const ViewPlan& v : plan.views)
        if (!v.camera->targetTexture) RenderView(plan, v, sceneFbo);

    if (sceneFbo) PresentView(sceneW, sceneH, windowW, windowH);
    int uiDraws = ui ? DrawUi(*ui, windowW, windowH) : 0;
    // One more variant a frame until all are built: no later frame waits on the compiler.
    WarmUpOneVariant();
    return uiDraws;
}

int Backend::DrawUi(const UiDrawList& ui, int w, int h) {
    if (ui.commands.empty() || ui.vertices.empty()) return 0;
    if (!uiVao_) {
        glGenVertexArrays(1, &uiVao_);
        glGenBuffers(1, &uiVbo_);
        glGenBuffers(1, &uiIbo_);
        glBindVertexArray(uiVao_);
        // The attribute pointers below remember the array buffer bound now, and the vertex array
        // remembers the index buffer, so both are bound first.
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
        const GLsizei s = sizeof(UiVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, s, (void*)offsetof(UiVertex, x));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, s, (void*)offsetof(UiVertex, u));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, s, (void*)offsetof(UiVertex, r));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses factor ONE so an opaque window stays opaque: 0.5 over 1 gives 0.5 + 1 × 0.5 = 1,
    // where SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, ui.vertices.size() * sizeof(UiVertex), ui.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, ui.indices.size() * 4, ui.indices.data(), GL_STREAM_DRAW);
    ui_.Use();
    glUniform2f(ui_.Loc("uScreen"), float(w), float(h));
    glUniform1i(ui_.Loc("uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    int draws = 0;
    for (const UiDrawCommand& c : ui.commands) {
        if (c.indexCount == 0 || std::size_t(c.firstIndex) + c.indexCount > ui.indices.size()) continue;
        // Stays in place when the command names no picture, and also when its render texture is
        // gone or has no target.
        GLuint tex = res_->white();
        bool flip = false;
        if (c.renderTexture) {
            RenderTexture* rt = RenderTexture::FromId(c.renderTexture);
            Target* t = rt ? res_->TargetFor(rt->id(), rt->width(), rt->height()) : nullptr;
            if (t) tex = t->color, flip = true;  // GL rows start at the bottom
        } else if (c.picture) {
            tex = res_->TextureFor(c.picture, false);
        }
        glBindTexture(GL_TEXTURE_2D, tex);
        glUniform1i(ui_.Loc("uFlipV"), flip ? 1 : 0);
        if (c.clipW > 0) {
            glEnable(GL_SCISSOR_TEST);
            // GL counts the scissor box from the bottom: in a window 720 pixels high, clipY 100
            // with clipH 50 starts at 570. A negative height would be a GL error, so it becomes 0
            // and hides everything.
            glScissor(c.clipX, h - (c.clipY + c.clipH), c.clipW, std::max(c.clipH, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawElements(GL_TRIANGLES, c.indexCount, GL_UNSIGNED_INT, (void*)(std::size_t(c.firstIndex) * 4));
        ++draws;
    }
    // Left off for what follows: the display's capture blit obeys the scissor box too.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    return draws;
}

}  // namespace tt::gl
