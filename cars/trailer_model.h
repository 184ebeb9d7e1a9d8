// The two trailers of the city, built in code: a flat-bed with a plank deck
// and a closed box trailer, both on one axle with an A-frame drawbar and a
// jockey stand; and the hitch that cars with a tow bar carry.
#pragma once

#include "platform/core/object.h"

namespace tt {

class Hitch;
class Trailer;

enum class TrailerKind { Flat, Box };

struct TrailerDesc {
    TrailerKind kind = TrailerKind::Flat;
    float massKg = 550;          // the box trailer adds its walls
    float deckHeightM = 0.75f;   // top of the deck above the ground
    float bedLengthM = 5.2f;
    float bedWidthM = 2.1f;
    float boxHeightM = 2.4f;     // box trailer: walls above the deck
    float couplingAheadM = 4.6f; // coupling point ahead of the root
    float couplingHeightM = 0.55f;
    float wheelRadiusM = 0.33f;
    float axleZM = -0.9f;        // behind the root, so the drawbar carries some weight
    Color bodyColour{0.85f, 0.87f, 0.9f, 1};
};

// On `root`, whose origin is on the ground under the trailer's middle, facing
// the way it would be pulled (+Z).
Trailer& BuildTrailer(GameObject& root, const TrailerDesc& desc);

// A tow bar and the hitch volume behind a car: `rearZM` is the car's rear
// bumper in the car's local space.
Hitch& AddHitch(GameObject& car, float rearZM, float heightM = 0.55f);

// The tow bar behind a car whose catalogue record says it has one (its rear
// from the car's body box); other cars get nothing.
void AddHitchIfFitted(GameObject& car, int carId);

}  // namespace tt
