// The chart after a drag run: speed over time for both cars, the player's
// upshifts marked by their rating (a star for great, a dot for good, a cross
// for bad, each in its colour too).
#pragma once

#include <vector>

#include "platform/render/picture.h"

namespace tt {

struct SpeedSample {
    float timeS, playerKmh, opponentKmh;
};
struct ShiftMark {
    float timeS, kmh;
    int rating;  // 0 bad, 1 good, 2 great
};

PictureRef PaintSpeedChart(const std::vector<SpeedSample>& samples, const std::vector<ShiftMark>& shifts, int width,
                           int height);

}  // namespace tt
