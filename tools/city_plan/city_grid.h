// The street grid the generator lays the city on, and the small helpers every
// step of the generator shares (the fixed-seed dice, directions, lane offsets).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "world/city/plan.h"

namespace tt::cityplan {

// North-south streets stand at these x, east-west streets at these z.
inline constexpr std::array<float, 5> kStreetX{-240, -120, 0, 120, 240};
inline constexpr std::array<float, 4> kStreetZ{-180, -60, 60, 180};
inline constexpr int kAvenueColumn = 2;  // x = 0 is the four-lane avenue
inline constexpr float kLaneWidthM = 3.5f;
inline constexpr float kWaterEdgeZ = -200;  // the harbour begins south of the quay

// Integer dice with a fixed sequence on every machine and compiler.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    std::uint32_t Next();
    int Range(int lo, int hi);  // lo … hi, both included
    float Unit();               // 0 … 1

private:
    std::uint32_t state_;
};

enum Arm { North, East, South, West };  // the order lights give green
Vec2 ArmDirection(int arm);           // away from the node
// Right of travel direction d (x, z) for right-hand traffic.
inline Vec2 RightOf(Vec2 d) { return {d.y, -d.x}; }
float YawOf(Vec2 d);  // degrees, 0 along +Z, +90 along +X

int LanesEachWay(bool northSouth, int index);
float HalfRoadWidth(bool northSouth, int index);  // kerb to centre line
float PavementWidth(bool northSouth, int index);

// The stop-line distance from a node's centre along each arm: the crossing
// road's half width plus room for the zebra crossing.
float StopDistance(int column, int row, int arm);

// What the road network hands on to the places: lane ids by street piece.
struct LaneIndex {
    struct Piece {
        int lane = -1;
        Vec2 from{0}, to{0};  // the lane's ends
        int street = -1;
    };
    std::vector<Piece> pieces;  // every straight lane between two nodes
};

}  // namespace tt::cityplan
