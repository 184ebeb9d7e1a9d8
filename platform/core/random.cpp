/*
 * Draws from one shared generator, seeded by the system on first use; after Seed, the same order
 * of calls repeats the same numbers.
 */
#include "platform/core/random.h"

#include <random>

namespace tt::Random {

namespace {
std::mt19937& Engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}
}  // namespace

void Seed(std::uint32_t seed) { Engine().seed(seed); }

int Range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(Engine());
}

float Range(float min, float max) {
    if (max <= min) return min;
    // 24-bit mantissa draw over a closed interval.
    std::uint32_t bits = Engine()() >> 8;
    // The largest draw, 16777215, gives exactly 1.
    float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * t;
}

float Value() { return Range(0.0f, 1.0f); }

}  // namespace tt::Random
