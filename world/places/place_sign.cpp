#include "world/places/place_sign.h"

#include "platform/core/object.h"

namespace tt::places {

PlaceSign* TieCitySign(Scene& scene, GameObject& owner, const city::PlaceDesc& sign) {
    const std::string name = "Sign " + sign.textKey;
    for (const auto& o : scene.objects()) {
        if (o->name != name) continue;
        Vec3 at = o->transform().position();
        if (std::abs(at.x - sign.positionM.x) > 0.5f || std::abs(at.z - sign.positionM.z) > 0.5f) continue;
        auto& tie = owner.AddComponent<PlaceSign>();
        tie.sign = o.get();
        // The owner may already be hidden (a race zone waiting for its draw).
        o->SetActive(owner.activeInHierarchy());
        return &tie;
    }
    return nullptr;
}

}  // namespace tt::places
