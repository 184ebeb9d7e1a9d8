// The meshes of a car's body and its opening parts, built from its BodyShape.
// Each opening leaf is built around its hinge, which is the leaf object's origin.
#pragma once

#include <vector>

#include "cars/body_shape.h"
#include "platform/render/mesh.h"

namespace tt::cars {

// Lower body with arches, cabin glass, roof, pillars, bumpers, grille, lamps, plates.
MeshRef BuildBodyMesh(const BodyShape& s);

struct Leaf {
    std::string name;
    Vec3 hinge{0, 0, 0};   // in car space
    Vec3 openEuler{0, 0, 0};
    Vec3 openOffset{0, 0, 0};
    MeshRef mesh;
    int side = 0;          // -1 left, +1 right, 0 middle
    bool front = true;     // a front door (carries the side mirror)
};
std::vector<Leaf> BuildDoorLeaves(const BodyShape& s);
// The trunk lid, tailgate or front lid; empty mesh when the body has none.
Leaf BuildTrunkLeaf(const BodyShape& s);
// The van's sliding side door; empty mesh on other bodies.
Leaf BuildSlidingDoor(const BodyShape& s);
// The lower body's side outline (z, y), arches cut out, nose to tail and back.
std::vector<Vec2> LowerProfile(const BodyShape& s);
// A mirror housing on its stalk, for the door's front corner; side ±1.
MeshRef BuildMirrorMesh(const BodyShape& s, int side);
Vec3 MirrorPosition(const BodyShape& s, int side);

// A beam of `section` (width, height) from a to b.
void AddBeam(MeshBuilder& b, const Vec3& a, const Vec3& c, Vec2 section);

}  // namespace tt::cars
