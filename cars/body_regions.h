// The regions the body mesh is built from, one file each; BuildBodyMesh
// calls them in a fixed order (the order is the mesh's vertex order).
#pragma once

#include "cars/body_shape.h"
#include "platform/render/mesh.h"

namespace tt::cars {

// The underside of the body's sides, just above the ground.
inline float BodyBottom(const BodyShape& s) { return s.clearance + 0.02f; }

// The lower body from its side outline, with the shoulder crease along it (body_sides.cpp).
void AddLowerBody(MeshBuilder& b, const BodyShape& s);
// The arch lips and the sills between the arches (body_sides.cpp).
void AddFenders(MeshBuilder& b, const BodyShape& s);
void AddSills(MeshBuilder& b, const BodyShape& s);
// Glass, roof, a van's cargo box, pillars and seals (body_cabin.cpp).
void AddCabin(MeshBuilder& b, const BodyShape& s);
// Grille, intakes, head lamps, indicators, plate and bumper (body_front.cpp).
void AddFrontDetails(MeshBuilder& b, const BodyShape& s);
// A pickup's load bed (body_rear.cpp).
void AddBed(MeshBuilder& b, const BodyShape& s);
// Tail lamps, plate and bumper (body_rear.cpp).
void AddRearDetails(MeshBuilder& b, const BodyShape& s);
// A style's own lines: hood bulge, engine intakes, roof rails, stripes (body_style.cpp).
void AddStyleDetails(MeshBuilder& b, const BodyShape& s);

}  // namespace tt::cars
