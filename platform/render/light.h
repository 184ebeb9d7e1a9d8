// Lights and lens flares. A light shines along its transform's forward (+Z);
// the first directional light is the sun unless RenderSettings::sun names one.
// Only the sun casts shadows; point and spot lights (head lights, street
// lamps) are picked nearest to the camera first, up to the quality level's count.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tt {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;       // metres, point and spot
    float spotAngle = 30;   // full cone in degrees
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.85f;  // 0 … 1

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

// A glow sprite facing the camera: head lights, brake lights, lamps.
class LensFlare : public Component {
public:
    Color color{1, 1, 1, 1};
    float brightness = 1;  // scales size and strength
    float size = 0.6f;     // metres across at brightness 1

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace tt
