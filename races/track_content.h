// The race tracks, authored in content/tracks/: the drag strip (distances on
// offer, each car's difficulty level), the drift pads and the time-race
// roads with their checkpoint gates. Checked when loaded: a fault names the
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

struct TrackContent {
    DragStripDesc drag;
    std::vector<DriftTrackDesc> drift;
    std::vector<TimeTrackDesc> timeRace;
};

// Reads the three files of `dir`; false with `error` (file, entry, reason) on a fault.
bool LoadTrackContent(const std::filesystem::path& dir, TrackContent& out, std::string& error);
// The tracks loaded at start (content/tracks/); LoadGameTracks fills them.
const TrackContent& Tracks();
std::string LoadGameTracks();  // empty when fine, else the error

}  // namespace tt
