/*
 * Copies a scene's look into shared static state and its sun values into the given light, whose
 * pointer is kept without ownership until Reset clears it.
 */
#include "platform/render/render_settings.h"

#include "platform/core/object.h"

namespace tt {

void RenderSettings::Apply(const SceneLook& sceneLook, Light& sunLight) {
    look = sceneLook;
    sun = &sunLight;
    const SunLook& s = sceneLook.sun;
    sunLight.type = LightType::Directional;
    sunLight.transform().localRotation = s.rotation;
    sunLight.color = s.color;
    sunLight.intensity = s.intensity;
    sunLight.shadows = s.shadows;
    sunLight.shadowStrength = s.shadowStrength;
}

void RenderSettings::Reset() {
    look = SceneLook{};
    sun = nullptr;
}

}  // namespace tt
