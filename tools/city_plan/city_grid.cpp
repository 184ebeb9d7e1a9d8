/*
 * Holds the seeded dice and the grid measurements shared by the plan generator, with 2-D vectors
 * taken as x and z. Road and pavement widths depend on whether a street is the north-south avenue,
 * and stop distances are built on those widths.
 */
#include "tools/city_plan/city_grid.h"

#include <cmath>

namespace tt::cityplan {

std::uint32_t Dice::Next() {
    // xorshift32: the same numbers everywhere, unlike the standard distributions.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// Needs hi >= lo: Range(12, 24) takes the draw modulo 13 and adds 12.
int Dice::Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint32_t>(hi - lo + 1)); }
float Dice::Unit() { return static_cast<float>(Next() % 10001u) / 10000.0f; }

Vec2 ArmDirection(int arm) {
    switch (arm) {
        case North: return {0, 1};
        case East: return {1, 0};
        case South: return {0, -1};
        default: return {-1, 0};
    }
}

float YawOf(Vec2 d) {
    float yaw = std::atan2(d.x, d.y) * kRad2Deg;
    if (yaw < 0) yaw += 360;
    return std::round(yaw * 100) / 100;
}

int LanesEachWay(bool northSouth, int index) { return northSouth && index == kAvenueColumn ? 2 : 1; }
float HalfRoadWidth(bool northSouth, int index) { return LanesEachWay(northSouth, index) * kLaneWidthM; }
float PavementWidth(bool northSouth, int index) { return northSouth && index == kAvenueColumn ? 4.0f : 3.0f; }

// At the avenue the north arm gives 3.5 + 6 = 9.5 m and the east arm 7 + 6 = 13 m.
float StopDistance(int column, int row, int arm) {
    bool alongNorthSouth = arm == North || arm == South;
    // Lanes along a north-south street stop before the east-west road, and the other way round.
    float crossing = alongNorthSouth ? HalfRoadWidth(false, row) : HalfRoadWidth(true, column);
    return crossing + 6.0f;
}

}  // namespace tt::cityplan
