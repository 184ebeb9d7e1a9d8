// "TestTrack": flat ground, a ramp, cones and one car built from primitives,
// with the driving camera and controls: `torquetown --scene TestTrack`.
#pragma once

namespace tt {

void RegisterTestTrackScene();

}  // namespace tt
