// The race tracks, authored in content/tracks/: the drag strip (distances on
// offer, each car's difficulty level), the drift pads, the time-race roads
// with their checkpoint gates and the parking lots. Checked when loaded: a fault names the
// file, the entry and what is wrong, and stops the start.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace tt {

struct DragStripDesc {
    std::vector<int> distancesM;  // a distance board for each; the first is the fallback
    float stripLengthM = 1250;    // start to the end of the run-off
    float laneOffsetM = 2.8f;     // each car's lane from the centre line
    std::vector<int> difficulty;  // per car ID; missing: 1
    int DifficultyOf(int carId) const;
};

struct DriftTrackDesc {
    std::string name;
    Vec2 padSizeM{200, 200};
    Vec3 start{0, 0, 0};  // x, z, heading in degrees
    struct Ring {
        Vec2 center;
        float radiusM;
        int cones;
    };
    std::vector<Ring> rings;                 // cones in a circle: drift around them
    std::vector<Vec4> barriers;              // x1, z1, x2, z2 walls of tyres
    std::vector<Vec2> cones;                 // single cones
};

struct TimeTrackDesc {
    std::string name;
    int defaultTime = 60;      // reference time, seconds
    bool city = false;         // buildings along the road, else open country
    float roadWidthM = 12;
    std::vector<Vec2> path;    // the road's centre line, x and z
    std::vector<int> gates;    // path points with a checkpoint; the last is the finish
    std::uint32_t layoutHash = 0;  // changes when the road or its gates change
};

// Trailer: a car with a tow bar pulls a trailer, and the whole rig ends in the bay.
enum class ParkingKind { Forward, Reverse, Parallel, Trailer };

// A marked bay: its middle, the heading the car must end with (degrees,
// 0 = +Z) and its width across and length along that heading.
struct BayDesc {
    Vec2 centerM{0, 0};
    float headingDeg = 0;
    Vec2 sizeM{3, 5.6f};
};

// A parking lot: where the car starts, the bay it must end in, the time
// limit and what stands in the way.
struct ParkingLayoutDesc {
    std::string name;
    ParkingKind kind = ParkingKind::Forward;
    int timeLimitS = 45;
    Vec2 lotSizeM{60, 60};    // the asphalt, walled all round
    Vec3 start{0, 0, 0};      // x, z, heading in degrees
    BayDesc bay;
    std::vector<Vec2> cones;  // x, z
    std::vector<Vec3> cars;   // parked cars: x, z, heading
    std::vector<Vec4> walls;  // x1, z1, x2, z2
};

// The text key that names a kind of bay ("parkForward" …).
const char* ParkingKindKey(ParkingKind kind);

struct TrackContent {
    DragStripDesc drag;
    std::vector<DriftTrackDesc> drift;
    std::vector<TimeTrackDesc> timeRace;
    std::vector<ParkingLayoutDesc> parking;  // layout number k is parking[k - 1]
};

// Reads the four files of `dir`; false with `error` (file, entry, reason) on a fault.
bool LoadTrackContent(const std::filesystem::path& dir, TrackContent& out, std::string& error);
// The tracks loaded at start (content/tracks/); LoadGameTracks fills them.
const TrackContent& Tracks();
std::string LoadGameTracks();  // empty when fine, else the error

}  // namespace tt
