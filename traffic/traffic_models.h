// The traffic's vehicles, modelled in code like the catalogue cars but far
// cheaper: one mesh per kind with two slots (the paint, and every other
// surface in vertex colours), plus one wheel mesh shared by all kinds. Every
// vehicle of a kind shares its meshes, so the traffic draws in a few batches.
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace tt::traffic {

enum class Kind { Hatchback, Sedan, Taxi, Van, Pickup, Bus, Truck };

struct KindDesc {
    Kind kind = Kind::Sedan;
    const char* name = "sedan";
    Vec3 sizeM{1.8f, 1.45f, 4.6f};  // width, height, length
    float wheelRadiusM = 0.32f;
    float wheelbaseM = 2.7f;
    int maxVelocityKmh = 50;
    bool randomPaint = true;
    Color fixedPaint{1, 1, 1, 1};  // the paint of kinds that do not draw one
    float enginePitch = 1.0f;      // running sound
    int poolShare = 1;             // vehicles of this kind in a pool of `sum of shares`
};

const std::vector<KindDesc>& Kinds();
const KindDesc& KindOf(Kind kind);

struct KindMeshes {
    MeshRef body;   // slot 0 paint, slot 1 details
    MeshRef cargo;  // optional load (pickup bed), null otherwise
};
const KindMeshes& MeshesOf(Kind kind);
MeshRef WheelMesh();

MaterialRef PaintMaterial();   // "TrafficPaint": white, coloured per instance
MaterialRef DetailMaterial();  // "TrafficDetail": vertex colours

}  // namespace tt::traffic
