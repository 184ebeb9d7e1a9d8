// Lights and lens flares. A light shines along its transform's forward (+Z);
// the first directional light is the sun unless RenderSettings::sun names one.
// Only the sun casts shadows; point and spot lights (head lights, street
// lamps) are picked nearest to the camera first, up to the quality level's count.
#pragma once

#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tt {

class Scene;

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

// One light of a lit set (a showroom, the menu's stand, a test pad): the sun
// and the studio lamps around it. Aimed by Euler angles or at a point; only
// the sun casts shadows unless said otherwise.
struct StudioLightDesc {
    std::string name = "Sun";
    LightType type = LightType::Directional;
    Vec3 position{0, 10, 0};
    Vec3 eulerDeg{50, 0, 0};
    std::optional<Vec3> lookAt;  // overrides eulerDeg
    Color color{1, 0.97f, 0.92f, 1};
    float intensity = 1.1f;
    float rangeM = 20;
    float spotAngleDeg = 40;
    std::optional<LightShadows> shadows;  // default: soft for the sun, none for lamps
};
Light& AddStudioLight(Scene& scene, const StudioLightDesc& d);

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
