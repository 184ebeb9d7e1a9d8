/*
 * Chooses a model's detail level from its size in the camera's view. UpdateLevel measures with
 * ScreenHeight, lets Choose apply the switch heights, and then lets a short distance override the
 * result. The stored level and placed_ feed the next choice, which is what makes the bands work.
 * Enabling, disabling, destroying and marking detail-only parts all raise one counter shared by
 * every group.
 */
#include "platform/render/lod_group.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_registry.h"

namespace tt {
namespace {
unsigned& Generation() {
    static unsigned g = 0;
    return g;
}
}  // namespace

unsigned LodGroup::generation() { return Generation(); }

// With the default 0.22 switch and 0.2 band, level 0 gives way below 0.198 and returns above
// 0.242. At 0.21 a placed group keeps level 0, while a new one takes level 1. The clamp covers a
// switch list shortened since the last choice.
int LodGroup::Choose(float h) const {
    const int n = static_cast<int>(switchHeights.size());
    int l = std::clamp(level_, 0, n);
    // A model seen for the first time takes the level its size gives: the
    // band only keeps a level it already shows.
    const float half = placed_ ? hysteresis * 0.5f : 0.0f;
    while (l < n && h < switchHeights[l] * (1 - half)) ++l;
    while (l > 0 && h > switchHeights[l - 1] * (1 + half)) --l;
    return l;
}

Vec3 LodGroup::WorldCentre() const { return Vec3(transform().WorldMatrix() * Vec4(localBounds.center, 1)); }

float LodGroup::ScreenHeight(const Camera& cam) const {
    Mat4 m = transform().WorldMatrix();
    Vec3 centre = WorldCentre();
    // The largest axis scale keeps the sphere around the model under uneven scaling.
    float scale = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
    float radius = glm::length(localBounds.extents) * scale;
    if (cam.orthographic) return radius / std::max(cam.orthographicSize, 1e-3f);
    float d = std::max(glm::distance(centre, cam.transform().position()), 1e-3f);
    float t = std::tan(glm::radians(std::clamp(cam.fieldOfView, 1.0f, 179.0f)) * 0.5f);
    // d * t is half the view's height at that distance, so radius over it equals diameter over
    // full height: radius 2 at 20 m with a 90 degree view gives 0.1.
    return radius / (d * t);
}

void LodGroup::UpdateLevel(const Camera* cam) {
    // Without a camera the last level stays.
    if (!cam) return;
    int level = Choose(ScreenHeight(*cam));
    if (fullDetailWithin > 0) {
        float d = glm::distance(WorldCentre(), cam->transform().position());
        // With 20 m and a 0.2 band, a group already at level 0 keeps it up to 22 m.
        float keep = fullDetailWithin * (placed_ && level_ == 0 ? 1 + hysteresis * 0.5f : 1.0f);
        if (d < keep) level = 0;
    }
    level_ = level;
    placed_ = true;
}

void LodGroup::Assign(MeshRenderer& r, std::uint8_t drawLevels, std::uint8_t castLevels) {
    r.lodAssigned_ = true;
    r.lodDraw_ = drawLevels;
    r.lodCast_ = castLevels;
}

void LodGroup::MarkDetailOnly(GameObject& subtree) {
    if (!IsDetailOnly(subtree)) detailOnly_.push_back(&subtree);
    ++Generation();  // renderers already under it pick it up
}

bool LodGroup::IsDetailOnly(const GameObject& o) const {
    return std::find(detailOnly_.begin(), detailOnly_.end(), &o) != detailOnly_.end();
}

void LodGroup::OnEnable() {
    placed_ = false;  // back in view after a while: no band to keep
    RenderRegistry<LodGroup>::Add(this);
    ++Generation();
}
void LodGroup::OnDisable() {
    RenderRegistry<LodGroup>::Remove(this);
    ++Generation();
}
void LodGroup::OnDestroy() {
    RenderRegistry<LodGroup>::Remove(this);
    ++Generation();
}

}  // namespace tt
