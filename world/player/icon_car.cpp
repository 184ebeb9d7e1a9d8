/*
 * Keeps a map arrow over an object through a two-way link: the marker holds the target's
 * Transform, and an IconFocus on the target lists its markers. Whichever side is destroyed first
 * clears the other's pointer to it, so neither is left dangling. Follow sets up both ends, and
 * LateUpdate then copies position and heading.
 */
#include "world/player/icon_car.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "world/player/map_layer.h"

namespace tt {

void IconFocus::OnDestroy() {
    for (IconCar* icon : icons) icon->focus = nullptr;
    icons.clear();
}

void IconCar::Follow(Transform& target) {
    focus = &target;
    GameObject& o = target.gameObject();
    IconFocus* link = o.GetComponent<IconFocus>();
    if (!link) link = &o.AddComponent<IconFocus>();
    link->icons.push_back(this);
    LateUpdate();
}

void IconCar::LateUpdate() {
    if (!focus) {
        Destroy(&gameObject());
        return;
    }
    Vec3 p = focus->position();
    transform().SetPosition({p.x, static_cast<float>(height), p.z});
    Vec3 f = focus->forward();
    // atan2(x, z) gives the heading about Y: a forward of (1, 0, 0) yields 90 degrees. Pitch and
    // roll are dropped so the arrow stays flat.
    transform().SetRotation(Euler({0, std::atan2(f.x, f.z) * kRad2Deg, 0}));
}

void IconCar::OnDestroy() {
    if (!focus) return;
    if (auto* link = focus->gameObject().GetComponent<IconFocus>()) std::erase(link->icons, this);
}

TemplateRef IconCarTemplate() {
    static TemplateRef tpl = Templates::Register("map/IconCar", [](GameObject& root) {
        root.layer = kMapLayer;
        root.AddComponent<IconCar>();
        auto& r = root.AddComponent<MeshRenderer>(map::CarArrowMesh(), map::MarkerMaterial());
        r.castShadows = false;
        r.receiveShadows = false;
    });
    return tpl;
}

}  // namespace tt
