// Low-poly pieces the race tracks are built from. Every piece is static, so
// the pieces of one material draw together.
#pragma once

#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace tt::track {

MaterialRef Mat(const std::string& name, Color c, float gloss = 0.2f, float metallic = 0, Color emission = {0, 0, 0, 1});

// A static mesh object (optionally with a box collider of the mesh's size).
GameObject& Static(Scene& scene, const std::string& name, MeshRef mesh, MaterialRef mat, const Vec3& at = {0, 0, 0},
                   float yawDeg = 0, bool collide = false, GameObject* parent = nullptr);
// Flat ground with a collider reaching `sizeM` across, in `mat`.
void Ground(Scene& scene, float sizeM, MaterialRef mat, const Vec3& center = {0, 0, 0});
// A flat road ribbon along a centre line (x, z), at height y.
MeshRef Ribbon(const std::vector<Vec2>& path, float width, float y, bool closed = false);
// Seven-segment digits of `text` on a board (X right, Y up), each `h` tall.
void AddDigits(MeshBuilder& mb, const std::string& text, float h, const Mat4& at);
// The sun, sky colour and fog of an outdoor track.
void Daylight(Scene& scene, float yawDeg = 35);
// The side direction of a path at point i (to the right of travel), and the
// path moved sideways by `by` metres (negative: to the left).
Vec2 Side(const std::vector<Vec2>& path, int i);
std::vector<Vec2> Offset(const std::vector<Vec2>& path, float by);
// Points of a path sampled every `stepM` (for scenery and the minimal distance test).
float DistanceToPath(const std::vector<Vec2>& path, Vec2 p);

}  // namespace tt::track
