// The procedural designs of every part the workshop sells, by model name.
// Each builds in car space (the part root's), so it fits the body it is for.
#pragma once

#include <string>

#include "cars/body_shape.h"
#include "platform/render/mesh.h"

namespace tt::cars {

struct PartLook {
    bool blockDoor = false;  // would hit opened doors (a wide body kit)
    bool painted = true;     // has a body-paint slot an opponent's colour goes to
};

using PartDesign = void (*)(MeshBuilder& b, const BodyShape& s, PartLook& look);

// The design of a model name; null when there is none.
PartDesign FindPartDesign(const std::string& model);
// Each family adds its designs to the table.
void AddBodyPartDesigns();
void AddLowerPartDesigns();
void AddExtraDesigns();
void AddSoundDesigns();
void RegisterPartDesign(const char* model, PartDesign design);

// Frames that parts are built in.
float Bottom(const BodyShape& s);
// Along the hood: origin mid-hood on its surface, z along the slope.
Mat4 HoodFrame(const BodyShape& s, float* length = nullptr);
// Where a rear wing stands: the trunk's rear edge, or the roof's on a hatch.
Vec3 SpoilerMount(const BodyShape& s);
// A tube along Z of radius r from z0 to z1 at (x, y).
void AddTubeZ(MeshBuilder& b, float x, float y, float z0, float z1, float r, int seg = 14);
void AddTubeBetween(MeshBuilder& b, const Vec3& a, const Vec3& c, float r, int seg = 10);

}  // namespace tt::cars
