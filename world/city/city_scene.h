// Puts a built city into a scene: the merged block meshes as static
// renderers, the props as instances of their few models, the solid boxes as
// static colliders, and the sun, sky and haze of a clear afternoon.
#pragma once

#include "world/city/city_pieces.h"

namespace tt {
class GameObject;
class Scene;
}  // namespace tt

namespace tt::city {

struct CitySceneDesc {
    float sunPitchDeg = 46, sunYawDeg = 32;
    float fogStartM = 140, fogEndM = 620;
};

// Returns the root "City" that holds everything it made.
GameObject& AddCityToScene(Scene& scene, const BuiltCity& city, const CitySceneDesc& desc = {});

}  // namespace tt::city
