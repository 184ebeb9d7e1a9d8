// The showroom: every car's display model in a row on a lit floor, each with
// its stored tuning, and a camera that orbits (drag, wheel to zoom) and steps
// from car to car (left and right keys, a tap at either screen edge, or the
// number keys). For looking at the cars as a player would.
#pragma once

namespace tt {

// Registers the scene "Showroom".
void RegisterShowroomScene();

}  // namespace tt
