// The look of the current scene: sky gradient with the sun disc, the sun's
// light and shadow, ambient light, distance fog. Each scene builder declares
// its look as one value and applies it in one call; an unloaded scene leaves
// the defaults behind.
#pragma once

#include "platform/core/math.h"
#include "platform/render/light.h"

namespace tt {

// The sun: which way it shines, its light and the shadow it casts. The
// player's shadow setting still decides whether and how shadows are drawn.
struct SunLook {
    Quat rotation = Euler(50, 0, 0);  // the light shines along its forward (+Z)
    Color color{1, 0.97f, 0.92f, 1};
    float intensity = 1.15f;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.85f;  // 0 … 1

    bool operator==(const SunLook&) const = default;
};

// A sun shining from `from` towards the origin, aimed as Transform::LookAt aims.
inline Quat SunShiningFrom(const Vec3& from) { return glm::normalize(LookAlong(-from)); }

// A scene's whole look. The defaults are open-air daylight.
struct SceneLook {
    Color skyZenith{0.28f, 0.50f, 0.86f, 1};
    Color skyHorizon{0.78f, 0.86f, 0.95f, 1};
    Color skyGround{0.42f, 0.40f, 0.37f, 1};
    float sunSize = 1.2f;  // disc radius in degrees; 0: no disc
    SunLook sun;
    Color ambientSky{0.50f, 0.58f, 0.70f, 1};
    Color ambientGround{0.30f, 0.27f, 0.24f, 1};
    float ambientIntensity = 1;
    float reflectionIntensity = 1;
    bool fog = true;
    Color fogColor{0.78f, 0.86f, 0.95f, 1};
    float fogStartDistance = 80;  // metres
    float fogEndDistance = 600;
    float exposure = 1;

    bool operator==(const SceneLook&) const = default;
};

// The races and the test track: daylight as the defaults give it (each turns
// the sun to suit its ground).
inline const SceneLook kDaylightLook{};

struct RenderSettings {
    static inline SceneLook look;
    static inline Light* sun = nullptr;  // null: the first directional light

    // The whole look at once, so nothing of the scene before stays: the
    // scene's sun light is made the sun and set from the look.
    static void Apply(const SceneLook& sceneLook, Light& sunLight);
    static void Reset();
};

}  // namespace tt
