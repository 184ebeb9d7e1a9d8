/*
 * Enters lights and flares in their render registries while they are enabled, and builds a
 * ready-aimed light object from a description.
 */
#include "platform/render/light.h"

#include "platform/core/engine.h"
#include "platform/render/render_registry.h"

namespace tt {

void Light::OnEnable() { RenderRegistry<Light>::Add(this); }
void Light::OnDisable() { RenderRegistry<Light>::Remove(this); }
void Light::OnDestroy() { RenderRegistry<Light>::Remove(this); }
void LensFlare::OnEnable() { RenderRegistry<LensFlare>::Add(this); }
void LensFlare::OnDisable() { RenderRegistry<LensFlare>::Remove(this); }
void LensFlare::OnDestroy() { RenderRegistry<LensFlare>::Remove(this); }

Light& AddStudioLight(Scene& scene, const StudioLightDesc& d) {
    GameObject& o = scene.CreateObject(d.name);
    // Set before aiming, because the direction to a lookAt point depends on where the light
    // stands.
    o.transform().localPosition = d.position;
    if (d.lookAt)
        o.transform().LookAt(*d.lookAt);
    else
        o.transform().localRotation = Euler(d.eulerDeg);
    auto& l = o.AddComponent<Light>();
    l.type = d.type;
    l.color = d.color;
    l.intensity = d.intensity;
    l.range = d.rangeM;
    l.spotAngle = d.spotAngleDeg;
    // An explicit choice wins, even None for a directional light; left unset, a spot gets None.
    l.shadows = d.shadows.value_or(d.type == LightType::Directional ? LightShadows::Soft : LightShadows::None);
    return l;
}

}  // namespace tt
