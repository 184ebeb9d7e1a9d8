// The map layer: what the map camera sees instead of the city. Flat street
// shapes, the blocks coloured by district, an icon for every marked place, car
// markers and the GPS route, each built as one mesh with vertex colours, so a
// map view costs a handful of draw calls. The city's own cameras leave the
// layer out.
#pragma once

#include <vector>

#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "world/city/plan.h"

namespace tt {

inline constexpr int kMapLayer = 8;

namespace map {

// Heights of the layers of the map, so they draw in order under a camera looking down.
inline constexpr float kGroundY = -40.0f;
inline constexpr float kStreetY = -39.5f;
inline constexpr float kRouteY = -39.0f;
inline constexpr float kIconY = -38.5f;

MaterialRef MapMaterial();     // unlit, vertex colours
MaterialRef MarkerMaterial();  // unlit, the player's car markers
MeshRef CarArrowMesh();        // an arrow pointing along +Z, 14 m long

// The colour of a place's icon; transparent for places without one.
Color PlaceColor(const city::PlaceDesc& place);
bool HasIcon(const city::PlaceDesc& place);
// A house the player owns (green on the map) rather than one for sale (blue).
bool HouseOwned(const city::PlaceDesc& place);

MeshRef BuildGroundMesh(const city::CityPlan& plan);  // blocks and streets
MeshRef BuildIconMesh(const city::CityPlan& plan);    // the marked places
// A ribbon along the points, `widthM` wide; null for fewer than two points.
MeshRef BuildRouteMesh(const std::vector<Vec3>& points, float widthM);

// The layer's objects under one root of the scene.
GameObject& BuildMapLayer(Scene& scene, const city::CityPlan& plan);

}  // namespace map
}  // namespace tt
