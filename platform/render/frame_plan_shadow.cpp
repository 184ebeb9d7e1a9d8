// The sun's shadow map: where it lies and what casts into it.
#include <cmath>

#include "platform/core/object.h"
#include "platform/render/frame_plan_internal.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality.h"
#include "platform/render/static_batch.h"

namespace tt {
namespace {

// Moving things smaller than this (cars, props, people) cast only where their
// shadow can be seen: in front of the camera and short of the shadow's fade.
constexpr float kSmallCasterRadius = 3.0f;  // metres, of the bounding sphere
constexpr float kSmallCasterBehindM = 8.0f; // a short shadow behind the camera may still fall into view
constexpr float kSmallCasterShare = 0.9f;   // of the shadow distance: by then the shadow is half faded

bool SmallCasterShows(const Vec3& centre, float radius, const Vec3& camPos, const Vec3& fwd, float dist) {
    Vec3 to = centre - camPos;
    if (glm::dot(to, fwd) < -(radius + kSmallCasterBehindM)) return false;
    return glm::length(to) - radius < dist * kSmallCasterShare;
}

struct Run {
    int subMesh;
    std::uint32_t first, count;
};

// Neighbouring opaque sub-meshes as index ranges; glass does not cast.
std::vector<Run> OpaqueRuns(const MeshRenderer& r) {
    std::vector<Run> runs;
    for (int s = 0; s < r.mesh->subMeshCount(); ++s) {
        MaterialRef m = r.MaterialForSubMesh(s);
        SubMesh sm = r.mesh->subMesh(s);
        if (!m || m->transparent || sm.indexCount == 0) continue;
        if (!runs.empty() && runs.back().first + runs.back().count == sm.firstIndex)
            runs.back().count += sm.indexCount;
        else
            runs.push_back({s, sm.firstIndex, sm.indexCount});
    }
    return runs;
}

}  // namespace

void PlanShadow(FramePlan& plan, const Light* sun, const std::vector<Live>& live, const StaticBatches& statics,
                const std::vector<InstanceData>& cache) {
    ShadowPlan& sp = plan.shadow;
    ShadowQuality q = QualitySettings::shadows();
    Camera* cam = Camera::main();
    if (!sun || !cam || sun->shadows == LightShadows::None || q == ShadowQuality::Disable) return;
    if (sun->shadows == LightShadows::Hard) q = ShadowQuality::HardOnly;
    float dist = std::min(QualitySettings::shadowDistance(), cam->farClipPlane);
    if (dist <= 0) return;
    sp.enabled = true;
    sp.mode = q;
    sp.resolution = QualitySettings::shadowResolution();
    sp.strength = Clamp01(sun->shadowStrength);

    // A sphere around the near part of the view; shadows beyond it fade out.
    Vec3 camPos = cam->transform().position(), fwd = cam->transform().forward();
    float radius = dist * 0.6f;
    Vec3 centre = camPos + fwd * (dist * 0.4f);
    Vec3 dir = plan.sunDirection;
    Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    Quat rot = glm::quatLookAtLH(dir, up);
    // Snap the centre to whole shadow texels so edges do not crawl as the camera moves.
    float texel = 2 * radius / sp.resolution;
    Vec3 local = glm::inverse(rot) * centre;
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    centre = rot * local;
    float depthRange = radius + 150.0f;  // tall buildings behind the sphere still cast
    Vec3 eye = centre - dir * depthRange;
    Mat4 view = glm::inverse(glm::translate(Mat4(1), eye) * glm::mat4_cast(rot));
    Mat4 proj = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, depthRange + radius);
    sp.lightViewProj = proj * view;
    Frustum f = Frustum::FromMatrix(sp.lightViewProj);

    std::vector<Pending> pend;
    for (const Live& l : live) {
        MeshRenderer* r = l.renderer;
        float size = glm::length(l.bounds.extents);
        // Casters under a shadow texel leave no visible mark: skip their draws.
        if (!l.casts || !r->castShadows || size < texel * 0.5f || !f.Intersects(l.bounds)) continue;
        if (size < kSmallCasterRadius && !SmallCasterShows(l.bounds.center, size, camPos, fwd, dist)) continue;
        // Materials do not matter for depth: one draw for each run of opaque sub-meshes.
        for (const Run& run : OpaqueRuns(*r))
            pend.push_back({r->mesh.get(), run.subMesh, run.first, run.count, nullptr, false, 0, l.instance});
    }
    Flatten(pend, cache, plan, sp.casters);
    for (auto& c : statics.chunks())
        if (c.castShadows && !c.material->transparent && f.Intersects(c.bounds)) {
            SubMesh all = c.mesh->subMesh(0);
            sp.casters.push_back({c.mesh.get(), 0, nullptr, false, 0, 1, 0, all.firstIndex, all.indexCount});
        }
}


}  // namespace tt
