/*
 * Draws the depth of the shadow casters, as seen by the light, into a square depth texture that is
 * kept between frames. Storage is specified again only when the resolution changes, and filters
 * are set only when the shadow mode changes; both are tracked in members. Each caster batch is
 * then one instanced draw with the depth program. The shadow framebuffer and viewport stay set on
 * return, and culling and the scissor test stay off, so later passes must set their own.
 */
#include "platform/render/gl_backend.h"

namespace tt::gl {

void Backend::RenderShadow(const FramePlan& plan) {
    const ShadowPlan& sp = plan.shadow;
    if (!sp.enabled) return;
    if (shadowSize_ != sp.resolution) {
        if (!shadowTex_) {
            glGenTextures(1, &shadowTex_);
            glGenFramebuffers(1, &shadowFbo_);
        }
        glBindTexture(GL_TEXTURE_2D, shadowTex_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, sp.resolution, sp.resolution, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Sampling returns the result of comparing a reference depth with the stored one, so
        // linear filtering blends lit and unlit results instead of depths.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        shadowSize_ = sp.resolution;
        // Forces the filter step below to run for a hard or soft mode. The default minifying
        // filter expects mipmaps, and this texture has only level 0.
        shadowFilter_ = ShadowQuality::Disable;
    }
    if (shadowFilter_ != sp.mode) {
        // Hard shadows: one unfiltered tap. Soft: filtered taps blend the edge.
        GLint f = sp.mode == ShadowQuality::HardOnly ? GL_NEAREST : GL_LINEAR;
        glBindTexture(GL_TEXTURE_2D, shadowTex_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
        shadowFilter_ = sp.mode;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    // Scissor and depth mask both limit glClear, so they are set before it; otherwise old depths
    // could survive.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Both faces cast, so single-sided panels and planes throw shadows too.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the light, more on steep slopes, so that lit surfaces don't
    // shadow themselves.
    glPolygonOffset(1.5f, 2.0f);
    depth_.Use();
    glUniformMatrix4fv(depth_.Loc("uViewProj"), 1, GL_FALSE, &sp.lightViewProj[0][0]);
    for (const tt::DrawBatch& b : sp.casters) {
        GpuMesh* g = res_->MeshFor(*b.mesh);
        if (!g) continue;
        glBindVertexArray(g->vao);
        res_->BindInstances(b.firstInstance);
        // The offset is in bytes: firstIndex 300 starts at byte 1200.
        glDrawElementsInstanced(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT, (void*)(std::size_t(b.firstIndex) * 4),
                                b.instanceCount);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
}

}  // namespace tt::gl
