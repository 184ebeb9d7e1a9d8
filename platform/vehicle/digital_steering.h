// Steering from keys and touch buttons, which ask for all or nothing. The
// wheel ramps towards the ask, comes back faster than it goes out, and a
// held key turns it less and more slowly the faster the car goes (the usual
// speed-sensitive curve), so a second's press at town speed bends the path
// within the road instead of throwing the car onto the verge. Analogue
// sources (stick, wheel, joystick, tilt) follow the player's hand instead.
// A driver who lets the rear go (the handbrake, a slide under way) gets the
// full lock at its full pace back, to flick the car and to catch it.
#pragma once

namespace tt {

struct DigitalSteeringDesc {
    float rampPerS = 4;        // full travel per second at a standstill (the button sensitivity)
    float returnFactor = 2.5f; // towards the centre this many times faster
    float halfLockKmh = 25;    // a held key gives half the lock at this speed
    float minLock = 0.05f;     // and never less than this share of it
    float halfRampKmh = 90;    // the ramp takes twice as long at this speed
};

// The share of full lock a held key asks for at this speed (1 at a
// standstill); `loose` (0 … 1) is how far the driver lets the rear go.
float DigitalLock(float speedKmh, const DigitalSteeringDesc& desc, float loose = 0);
// One step of the steering from `current` towards the key's `target` (−1, 0 or 1).
float DigitalSteer(float current, float target, float speedKmh, float dt, const DigitalSteeringDesc& desc,
                   float loose = 0);
// How far a driver lets the rear go: the handbrake pulled (0 … 1) or the
// slide under way (none below 5°, all from 20°).
float LooseRear(float handbrake, float slideRad);

}  // namespace tt
