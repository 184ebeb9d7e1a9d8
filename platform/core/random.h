// The game's one random source, seedable from the command line (--seed).
#pragma once

#include <cstdint>

namespace tt::Random {

void Seed(std::uint32_t seed);
// Integer range: min inclusive, max exclusive (returns min when max <= min).
int Range(int min, int max);
// Float range: both ends inclusive.
float Range(float min, float max);
// Uniform in [0, 1].
float Value();

}  // namespace tt::Random
