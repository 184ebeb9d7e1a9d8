// One camera's view: clear, opaque batches, sky, glass, lens flares.
#include <cmath>

#include "platform/core/object.h"
#include "platform/render/camera.h"
#include "platform/render/gl_backend.h"
#include "platform/render/quality.h"
#include "platform/render/render_settings.h"

namespace tt::gl {
namespace {

void Uniform3(GLint loc, const Vec3& v) { glUniform3f(loc, v.x, v.y, v.z); }

// One corner of a flare's square. The six vertices of a flare share centre, color and size and
// differ in corner, which runs from -1 to 1.
struct FlareVertex {
    float centre[3];
    float corner[2];
    float color[4];
    float size;
};

}  // namespace

// Used by the lit programs and the sky alike, so both see the same sun and sky colours. The
// program must already be in use, because glUniform calls write to the current one.
void Backend::SetViewUniforms(Program& p, const FramePlan& plan, const ViewPlan& v) {
    Uniform3(p.Loc("uSkyZenith"), ToLinear(RenderSettings::look.skyZenith));
    Uniform3(p.Loc("uSkyHorizon"), ToLinear(RenderSettings::look.skyHorizon));
    Uniform3(p.Loc("uSkyGround"), ToLinear(RenderSettings::look.skyGround));
    // sunDirection is the way the light travels, so it is negated to point at the sun. Without a
    // sun the direction is straight up and the colour black, which keeps the vector at unit length
    // while adding no light.
    Uniform3(p.Loc("uToSun"), plan.hasSun ? -plan.sunDirection : Vec3(0, 1, 0));
    Uniform3(p.Loc("uSunColor"), plan.hasSun ? plan.sunColor : Vec3(0));
    Uniform3(p.Loc("uCamPos"), v.position);
}

// The texture a material draws with: a camera's target, a picture, or none.
Backend::MaterialTexture Backend::TextureOf(const Material& m) {
    // A render texture whose target could not be made falls through to the material's picture, or
    // to white if it has none.
    Target* rt = m.renderTexture ? res_->TargetFor(m.renderTexture->id(), m.renderTexture->width(),
                                                   m.renderTexture->height())
                                 : nullptr;
    if (rt && m.renderTexture->id() == drawingInto_) rt = nullptr;  // a camera cannot read what it writes
    if (rt) return {rt->color, true};
    return {res_->TextureFor(m.mainTexture.get(), true), false};
}

// Needs p in use, since it sets uniforms, and leaves texture unit 0 active.
void Backend::SetMaterial(Program& p, const Material& m, const MaterialTexture& t) {
    // The colour itself travels with each instance (InstanceData::color).
    Vec3 e{m.emission.r, m.emission.g, m.emission.b};
    // Emission above 1 is allowed (bright lamps); convert only the visible part's curve.
    Vec3 el{std::pow(std::max(e.x, 0.0f), 2.2f), std::pow(std::max(e.y, 0.0f), 2.2f), std::pow(std::max(e.z, 0.0f), 2.2f)};
    // The clamp at 0 keeps pow away from negative bases, which would give NaN; there is no upper
    // clamp, so an emission of 2 becomes about 4.6.
    Uniform3(p.Loc("uEmission"), el);
    glUniform1f(p.Loc("uMetallic"), m.metallic());
    glUniform1f(p.Loc("uGloss"), m.glossiness());
    glActiveTexture(GL_TEXTURE0);
    const Vec2 sc = m.mainTextureScale, of = m.mainTextureOffset;
    glBindTexture(GL_TEXTURE_2D, t.texture);
    // A render target already has its bottom row first and needs no flip. For a picture, scale 2
    // and offset 0.25 give -2 and 0.75 in v, which is 1 - (2v + 0.25), the same tiling seen upside
    // down.
    if (t.renderTarget)
        glUniform4f(p.Loc("uTexST"), sc.x, sc.y, of.x, of.y);
    else  // pictures keep their top row first: v = 0 at the bottom of a face reads the last row
        glUniform4f(p.Loc("uTexST"), sc.x, -sc.y, of.x, 1.0f - of.y);
    // Culling is state that stays set from draw to draw, so both cases must set it.
    if (m.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
}

// Starts from what the view offers: a batch can take shadows away but not add them, while shading
// and texture bits come from the batch and its material.
unsigned Backend::FeaturesFor(const tt::DrawBatch& b, const MaterialTexture& t) const {
    const Material& m = *b.material;
    unsigned f = viewFeatures_;
    if (!b.receiveShadows) f &= ~unsigned(LitFeatures::kHardShadows | LitFeatures::kSoftShadows);
    if (b.simpleShading) f |= LitFeatures::kSimple;
    if (m.unlit) f |= LitFeatures::kUnlit;
    // White is what TextureFor returns for a missing or unusable picture, so such materials get
    // the cheaper variant that reads no texture.
    if (t.texture != res_->white()) f |= LitFeatures::kTextured;
    return LitFeatures::Normalise(f);
}

// features must be normalised, as it indexes litViewStamp_ and selects the program; FeaturesFor
// sees to that.
Program& Backend::UseLit(unsigned features) {
    Program& p = LitProgram(features);
    if (&p != currentLit_) {
        p.Use();
        currentLit_ = &p;
        boundMaterial_ = nullptr;  // material uniforms belong to each program
    }
    // GL keeps uniform values per program, so a program needs the view's values once per view:
    // with draws that alternate between A, B and A, the second use of A sets nothing.
    if (litViewStamp_[features] != viewStamp_) {
        SetLitViewUniforms(p);
        litViewStamp_[features] = viewStamp_;
    }
    return p;
}

// Binds what differs from the previous batch, so neighbours with the same material and variant
// skip the uniform work. A mesh that cannot be drawn is passed over before any other state
// changes.
void Backend::DrawBatch(const tt::DrawBatch& b) {
    GpuMesh* g = res_->MeshFor(*b.mesh);
    if (!g) return;
    const MaterialTexture t = TextureOf(*b.material);
    Program& p = UseLit(FeaturesFor(b, t));
    if (!p.id()) return;  // its variant did not compile (logged)
    // Compares addresses, so a material must not change while a view is being drawn.
    if (boundMaterial_ != b.material) {
        SetMaterial(p, *b.material, t);
        boundMaterial_ = b.material;
    }
    // A mirroring transform reverses the winding on screen, so the front side is then the
    // counter-clockwise one.
    glFrontFace(b.mirrored ? GL_CCW : GL_CW);
    glBindVertexArray(g->vao);
    // Must follow the vertex array binding, because the instance pointers are stored in whichever
    // array is bound.
    res_->BindInstances(b.firstInstance);
    // GL takes the start as a byte offset into the index buffer: firstIndex 300 becomes 1200, at 4
    // bytes an index.
    glDrawElementsInstanced(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT, (void*)(std::size_t(b.firstIndex) * 4),
                            b.instanceCount);
}

// Reads plan_ and view_, so it works only after RenderView has set them, and with p in use, as
// UseLit arranges.
void Backend::SetLitViewUniforms(Program& p) {
    const FramePlan& plan = *plan_;
    const ViewPlan& v = *view_;
    SetViewUniforms(p, plan, v);
    glUniformMatrix4fv(p.Loc("uViewProj"), 1, GL_FALSE, &v.viewProj[0][0]);
    glUniformMatrix4fv(p.Loc("uShadowVP"), 1, GL_FALSE, &plan.shadow.lightViewProj[0][0]);
    const ShadowPlan& sp = plan.shadow;
    glUniform1f(p.Loc("uShadowTexel"), sp.enabled ? 1.0f / sp.resolution : 0.0f);
    glUniform1f(p.Loc("uShadowStrength"), sp.strength);
    float sd = QualitySettings::shadowDistance();
    // The fade covers the last fifth of the shadow distance: for a distance of 100 it runs from 80
    // to 100.
    glUniform2f(p.Loc("uShadowFade"), sd * 0.8f, sd);
    // World-space texel size of the map: offset lookups along the normal by about one.
    float texelWorld = sp.enabled ? (2.0f * sd * 0.6f / sp.resolution) : 0.0f;
    // With a shadow distance of 100 and a 2048 map, a texel is 2 * 100 * 0.6 / 2048, about 0.059
    // units, and the offset about 0.088.
    glUniform1f(p.Loc("uShadowNormalBias"), texelWorld * 1.5f);
    // Samplers take unit numbers: 0 is the unit SetMaterial binds to, 1 the one RenderView uses
    // for the shadow map.
    glUniform1i(p.Loc("uTex"), 0);
    glUniform1i(p.Loc("uShadowMap"), 1);
    const SceneLook& look = RenderSettings::look;
    Vec3 ambS = ToLinear(look.ambientSky) * look.ambientIntensity;
    Vec3 ambG = ToLinear(look.ambientGround) * look.ambientIntensity;
    Uniform3(p.Loc("uAmbSky"), ambS);
    Uniform3(p.Loc("uAmbGround"), ambG);
    glUniform1f(p.Loc("uReflect"), look.reflectionIntensity);
    // Fog is distance haze seen along the view: a top-down map has none.
    bool fog = look.fog && !v.camera->orthographic;
    glUniform4f(p.Loc("uFog"), look.fogStartDistance, look.fogEndDistance, fog ? 1.0f : 0.0f, 0);
    Uniform3(p.Loc("uFogColor"), ToLinear(look.fogColor));

    int n = static_cast<int>(v.lights.size());
    // These arrays set the limit: a view may carry at most eight lights.
    Vec4 pos[8], col[8], dir[8];
    float inner[8];
    for (int i = 0; i < n; ++i) {
        const LightData& l = v.lights[i];
        // The spare fourth components carry more data: the inverse range here (20 gives 0.05, and
        // 0 is not allowed), then a spot flag and the cosine of the outer cone.
        pos[i] = Vec4(l.position, 1.0f / l.range);
        col[i] = Vec4(l.color, l.type == LightType::Spot ? 1.0f : 0.0f);
        dir[i] = Vec4(l.direction, l.cosOuter);
        inner[i] = l.cosInner;
    }
    glUniform1i(p.Loc("uLightCount"), n);
    if (n) {
        glUniform4fv(p.Loc("uLightPos"), n, &pos[0][0]);
        glUniform4fv(p.Loc("uLightColor"), n, &col[0][0]);
        glUniform4fv(p.Loc("uLightDir"), n, &dir[0][0]);
        glUniform1fv(p.Loc("uLightInner"), n, inner);
    }
}

// Opaque batches go first so that their depth hides sky pixels behind them; glass must follow the
// sky, or it would have nothing to blend with there. Flares add light on top of the result.
void Backend::RenderView(const FramePlan& plan, const ViewPlan& v, GLuint fbo) {
    Camera& cam = *v.camera;
    drawingInto_ = cam.targetTexture ? cam.targetTexture->id() : 0;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(v.viewport[0], v.viewport[1], v.viewport[2], v.viewport[3]);
    glScissor(v.viewport[0], v.viewport[1], v.viewport[2], v.viewport[3]);
    // glClear ignores the viewport but obeys the scissor, so this keeps a view that covers part of
    // the target from wiping its neighbours.
    glEnable(GL_SCISSOR_TEST);
    // glClear obeys the write masks too, so they must be open before it runs.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    GLbitfield clear = 0;
    if (cam.clearFlags == CameraClearFlags::SolidColor) {
        const Color& b = cam.backgroundColor;
        glClearColor(b.r, b.g, b.b, 1);
        clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    } else if (cam.clearFlags == CameraClearFlags::Skybox) {
        clear = GL_DEPTH_BUFFER_BIT;  // the sky covers every pixel left over
    } else if (cam.clearFlags == CameraClearFlags::Depth) {
        clear = GL_DEPTH_BUFFER_BIT;
    }
    if (clear) glClear(clear);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // outward faces wind clockwise on screen in our left-handed view
    glDisable(GL_BLEND);

    plan_ = &plan;
    view_ = &v;
    // The new number outdates the stamps of all lit programs, so each reloads the view's uniforms
    // when it is first used below.
    ++viewStamp_;
    const ShadowPlan& sp = plan.shadow;
    viewFeatures_ = v.lights.empty() ? 0u : unsigned(LitFeatures::kLights);
    if (sp.enabled)
        viewFeatures_ |= sp.mode == ShadowQuality::HardOnly ? LitFeatures::kHardShadows : LitFeatures::kSoftShadows;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex_ && sp.enabled ? shadowTex_ : 0);
    // Other passes bind programs without updating these two, so what they remember cannot be
    // relied on at the start of a view.
    currentLit_ = nullptr;
    boundMaterial_ = nullptr;
    for (const tt::DrawBatch& b : v.opaque) DrawBatch(b);

    if (v.drawSky) {
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        sky_.Use();
        SetViewUniforms(sky_, plan, v);
        Mat4 inv = glm::inverse(v.viewProj);
        glUniformMatrix4fv(sky_.Loc("uInvViewProj"), 1, GL_FALSE, &inv[0][0]);
        // sunSize is an angle in degrees, sent as its cosine: 2 degrees gives about 0.9994.
        glUniform1f(sky_.Loc("uSunCos"), std::cos(glm::radians(RenderSettings::look.sunSize)));
        Vec3 below = ToLinear(RenderSettings::look.fogColor);
        glUniform4f(sky_.Loc("uBelow"), below.x, below.y, below.z, RenderSettings::look.fog ? 1.0f : 0.0f);
        glBindVertexArray(emptyVao_);
        // No vertex buffer feeds this triangle, yet core GL still demands a bound vertex array for
        // a draw.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
    }

    if (!v.transparent.empty()) {
        // The sky has bound its own program and switched culling off. Forgetting the lit program
        // makes UseLit bind again and drop the material, so SetMaterial restores culling.
        currentLit_ = nullptr;
        glEnable(GL_BLEND);
        // Colour blends; the target's alpha stays opaque so a render texture
        // shows no holes where glass is.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        // Glass is still tested against opaque depth but writes none, so one pane does not cut out
        // another; panes blend in list order, which should therefore run from far to near.
        glDepthMask(GL_FALSE);
        for (const tt::DrawBatch& b : v.transparent) DrawBatch(b);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // A mirrored batch may have left the winding reversed.
    glFrontFace(GL_CW);
    DrawFlares(v);
    glBindVertexArray(0);
    // The scissor would also clip later clears and blits.
    glDisable(GL_SCISSOR_TEST);
}

void Backend::DrawFlares(const ViewPlan& v) {
    if (v.flares.empty()) return;
    std::vector<FlareVertex> verts;
    verts.reserve(v.flares.size() * 6);
    static const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (LensFlare* f : v.flares) {
        Vec3 p = f->transform().position();
        // Alpha stops growing at brightness 1 while size does not: brightness 2 keeps the colour's
        // own alpha and doubles the size, and a negative brightness brings both to 0.
        float a = Clamp01(f->brightness) * f->color.a;
        float size = f->size * std::max(f->brightness, 0.0f);
        for (auto& c : corners)
            verts.push_back({{p.x, p.y, p.z}, {c[0], c[1]}, {f->color.r, f->color.g, f->color.b, a}, size});
    }
    // The vertex array remembers the layout and the buffer, so this is set up once and later calls
    // just replace the contents.
    if (!flareVao_) {
        glGenVertexArrays(1, &flareVao_);
        glGenBuffers(1, &flareVbo_);
        glBindVertexArray(flareVao_);
        glBindBuffer(GL_ARRAY_BUFFER, flareVbo_);
        const GLsizei s = sizeof(FlareVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, s, (void*)offsetof(FlareVertex, centre));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, s, (void*)offsetof(FlareVertex, corner));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, s, (void*)offsetof(FlareVertex, color));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, s, (void*)offsetof(FlareVertex, size));
    }
    glBindVertexArray(flareVao_);
    glBindBuffer(GL_ARRAY_BUFFER, flareVbo_);
    glBufferData(GL_ARRAY_BUFFER, verts.size() * sizeof(FlareVertex), verts.data(), GL_STREAM_DRAW);
    flare_.Use();
    glUniformMatrix4fv(flare_.Loc("uView"), 1, GL_FALSE, &v.view[0][0]);
    glUniformMatrix4fv(flare_.Loc("uProj"), 1, GL_FALSE, &v.proj[0][0]);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Pure addition gives the same result in any order, so flares need no sorting; the target's
    // alpha is left as it was.
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace tt::gl
