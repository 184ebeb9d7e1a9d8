// What the durability writer does at step n of a round, so the test can say
// what must be in the store after the writer was killed.
#pragma once

#include <string>

namespace tt::testing::durability {

enum class Kind { Int, Float, Vector, Purchase };

inline Kind KindOf(int n) { return static_cast<Kind>(n % 4); }
// Built by appending: GCC 12 warns wrongly about "literal" + std::string.
inline std::string Key(int round, int n) {
    std::string key = "r";
    return key.append(std::to_string(round)).append("k").append(std::to_string(n));
}
inline std::string MoneyKey(int round) {
    std::string key = "r";
    return key.append(std::to_string(round)).append("Money");
}
inline int IntValue(int n) { return n * 7919 - 500000; }
inline float FloatValue(int n) { return static_cast<float>(n) * -0.37f + 1e-3f; }
// The balance after every purchase up to and including step n.
inline int MoneyAfter(int n) { return 1000000 - 25 * (n / 4 + 1); }

}  // namespace tt::testing::durability
