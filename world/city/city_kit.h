// The city's drawing kit: its few shared materials (every piece is vertex
// coloured, so a block is drawn in one call per material), a palette, and a
// mesh builder with the shapes the city is made of.
#pragma once

#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace tt::city {

// Material slots of every city mesh.
enum Slot { kMatte = 0, kGlass = 1, kLamp = 2, kWater = 3, kFoliage = 4, kSlotCount = 5 };

// Shared for the whole run, in slot order.
const std::vector<MaterialRef>& CityMaterials();

Color Hex(unsigned rgb);
// A colour from `palette` picked by `seed`, so a lot keeps its look.
Color Pick(const std::vector<unsigned>& palette, int seed);

class Kit {
public:
    MeshBuilder builder;

    void Use(int slot, Color c) {
        builder.SetSubMesh(slot);
        builder.SetColor(c);
    }
    // Everything below is added in this frame (a lot's centre and yaw on the ground).
    void Place(Vec2 centre, float yawDeg, float y = 0);
    void Box(Vec3 centre, Vec3 size);
    // An upward quad centred on `centre` (local), sized along local x and z.
    void Flat(Vec3 centre, Vec2 size);
    // A quad on a wall: `o` the wall's base point, `u` along the wall, `n` outward.
    void OnWall(Vec3 o, Vec3 u, Vec3 n, float a, float b, float y0, float y1, float lift = 0.03f);
    // A roof ridge along local x: gable of width `depth` and height `rise` on top of y.
    void Gable(float width, float depth, float y, float rise);

private:
    Mat4 frame_{1};
};

// The four walls of a w x d footprint: base point, direction along, outward.
struct Wall {
    Vec3 o, u, n;
    float length;
};
std::vector<Wall> WallsOf(float w, float d);

}  // namespace tt::city
