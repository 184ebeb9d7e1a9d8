// The modelled interior: seats, dashboard, steering wheel and gauge needles.
#pragma once

#include "cars/body_shape.h"
#include "platform/render/mesh.h"

namespace tt::cars {

MeshRef BuildInteriorMesh(const BodyShape& s);
MeshRef BuildSteeringWheelMesh();
MeshRef BuildNeedleMesh();
// Driver's seat line, gauges and eyes, in car space.
float DriverX(const BodyShape& s);
Vec3 SteeringWheelPosition(const BodyShape& s);
Vec3 GaugePosition(const BodyShape& s, int which);  // 0 speed, 1 engine speed
Vec3 DriverEyes(const BodyShape& s);

}  // namespace tt::cars
