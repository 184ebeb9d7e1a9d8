// The chart after a drag run: speed over time for both cars, the player's
// upshifts marked by their rating (a star for great, a dot for good, a cross
// for bad, each in its colour too).
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/picture.h"

namespace tt {

class GameObject;
class RawImage;
class Text;

struct SpeedSample {
    float timeS, playerKmh, opponentKmh;
};
struct ShiftMark {
    float timeS, kmh;
    int rating;  // 0 bad, 1 good, 2 great
};

// The chart's reach: the run's length and its top speed rounded up to 50 km/h.
struct ChartScale {
    float maxTimeS = 1, maxKmh = 50;
};
ChartScale ScaleOf(const std::vector<SpeedSample>& samples);
// The painted margin inside the picture, in pixels.
inline constexpr float kChartPad = 8;
// Grid lines every 5 s and every 50 km/h.
inline constexpr float kChartTimeStepS = 5, kChartSpeedStepKmh = 50;

PictureRef PaintSpeedChart(const std::vector<SpeedSample>& samples, const std::vector<ShiftMark>& shifts, int width,
                           int height);

// The chart on the results panel with its scales: seconds under the time
// axis, km/h beside the speed axis, each axis titled.
struct SpeedChartView {
    RawImage* image = nullptr;
    Text *timeTitle = nullptr, *speedTitle = nullptr;
    Text *playerLegend = nullptr, *rivalLegend = nullptr;  // which line is whose, in the lines' colours
    std::vector<Text*> timeTicks, speedTicks;
    Vec2 pictureSize{0, 0};

    // Lays the chart out in `area`, a rect of `size` canvas units.
    static SpeedChartView Build(GameObject& area, Vec2 size);
    // Paints the run and places the scale numbers on its grid lines.
    void Show(const std::vector<SpeedSample>& samples, const std::vector<ShiftMark>& shifts,
              const std::string& timeWord, const std::string& speedWord);
    // Names the two lines ("You", "Rival").
    void Legend(const std::string& playerWord, const std::string& rivalWord);
};

}  // namespace tt
