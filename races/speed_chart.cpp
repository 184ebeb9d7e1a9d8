/*
 * Paints a run's two speed curves into an RGBA byte buffer with a small software rasteriser, then
 * sets canvas texts beside the picture as its scales. Build comes first and creates a fixed pool
 * of number labels; Show repaints the picture for a run and moves or hides those labels.
 * PaintSpeedChart and Show both take their range from ScaleOf and use the same margin, but each
 * has its own mapping to a position, so a change to one must be made in the other or the numbers
 * leave their grid lines.
 */
#include "races/speed_chart.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/builder.h"
#include "shell/text_format.h"

namespace tt {

namespace {
// Draws into a buffer it does not own, which must already hold w * h * 4 bytes. Row 0 is the top
// of the picture.
struct PixelCanvas {
    int w, h;
    std::vector<std::uint8_t>& px;
    // Drops points outside the picture, so the shapes need no clipping of their own. Colour is
    // blended by the source's alpha, while the stored alpha keeps the larger value: overlapping
    // stamps of a faint grid line strengthen its colour but leave its alpha at 40.
    void Put(int x, int y, const std::uint8_t c[4]) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        std::uint8_t* p = &px[(y * w + x) * 4];
        float a = c[3] / 255.0f;
        for (int i = 0; i < 3; ++i) p[i] = (std::uint8_t)(p[i] * (1 - a) + c[i] * a);
        p[3] = std::max(p[3], c[3]);
    }
    void Disk(float cx, float cy, float r, const std::uint8_t c[4]) {
        for (int y = (int)(cy - r); y <= (int)(cy + r); ++y)
            for (int x = (int)(cx - r); x <= (int)(cx + r); ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) Put(x, y, c);
    }
    // Stamps disks half a radius apart, at least half a pixel, so that they overlap into a solid
    // stroke. A radius of 2 over 10 pixels gives 10 steps and 11 disks. The minimum of one step
    // keeps a line of no length from dividing by zero.
    void Line(float x0, float y0, float x1, float y1, float r, const std::uint8_t c[4]) {
        int steps = std::max(1, (int)(std::hypot(x1 - x0, y1 - y0) / std::max(0.5f, r * 0.5f)));
        for (int i = 0; i <= steps; ++i) {
            float t = (float)i / steps;
            Disk(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, r, c);
        }
    }
    void Triangle(float cx, float cy, float r, const std::uint8_t c[4]) {
        for (int y = (int)(cy - r); y <= (int)(cy + r); ++y) {
            float k = (y - (cy - r)) / (2 * r);  // 0 at the apex (top), 1 at the base
            for (int x = (int)(cx - r * k); x <= (int)(cx + r * k); ++x) Put(x, y, c);
        }
    }
};
}  // namespace

// Starts from the defaults of 1 s and 50 km/h, so an empty list or a car that never moved still
// gives ranges that can be divided by.
ChartScale ScaleOf(const std::vector<SpeedSample>& samples) {
    ChartScale s;
    for (const SpeedSample& x : samples) {
        s.maxTimeS = std::max(s.maxTimeS, x.timeS);
        s.maxKmh = std::max({s.maxKmh, x.playerKmh, x.opponentKmh});
    }
    // A top speed of 212 becomes 250, while exactly 200 stays 200.
    s.maxKmh = std::ceil(s.maxKmh / kChartSpeedStepKmh) * kChartSpeedStepKmh;
    return s;
}

PictureRef PaintSpeedChart(const std::vector<SpeedSample>& samples, const std::vector<ShiftMark>& shifts, int width,
                           int height) {
    auto pic = std::make_shared<Picture>();
    pic->name = "Drag Speed Chart";
    pic->width = width;
    pic->height = height;
    // All zero means fully transparent, so the panel behind shows between the lines. The cast
    // comes first so that the product is computed in size_t.
    pic->rgba.assign((std::size_t)width * height * 4, 0);
    PixelCanvas c{width, height, pic->rgba};
    const std::uint8_t grid[4] = {255, 255, 255, 40}, player[4] = {255, 138, 31, 255}, rival[4] = {140, 170, 220, 255};
    // Indexed by the shift's rating: bad, good, great.
    const std::uint8_t ratingColor[3][4] = {{229, 72, 77, 255}, {60, 120, 255, 255}, {45, 190, 108, 255}};
    const std::uint8_t white[4] = {255, 255, 255, 255};
    const ChartScale scale = ScaleOf(samples);
    const float maxT = scale.maxTimeS, maxV = scale.maxKmh, pad = kChartPad;
    auto X = [&](float t) { return pad + t / maxT * (width - 2 * pad); };
    // Turned over, because rows count downwards. In a picture 186 high with a top of 250 km/h, 0
    // lands on row 178, 100 on row 110 and 250 on row 8.
    auto Y = [&](float v) { return height - pad - v / maxV * (height - 2 * pad); };
    // The top speed is a multiple of the step, so its line is included; the run's length usually
    // is not, so the time lines below stop before the right edge.
    for (float v = kChartSpeedStepKmh; v <= maxV; v += kChartSpeedStepKmh) c.Line(pad, Y(v), width - pad, Y(v), 0.6f, grid);
    for (float t = kChartTimeStepS; t < maxT; t += kChartTimeStepS) c.Line(X(t), pad, X(t), height - pad, 0.6f, grid);
    // Joins neighbouring samples, which must be in time order; fewer than two draw no curve. In
    // each piece the player's thicker line goes on last and covers the rival's where they meet.
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const SpeedSample &a = samples[i - 1], &b = samples[i];
        c.Line(X(a.timeS), Y(a.opponentKmh), X(b.timeS), Y(b.opponentKmh), 2.0f, rival);
        c.Line(X(a.timeS), Y(a.playerKmh), X(b.timeS), Y(b.playerKmh), 2.6f, player);
    }
    for (const ShiftMark& m : shifts) {
        float x = X(m.timeS), y = Y(m.kmh);
        // Keeps an unexpected rating inside the three colours.
        int r = std::clamp(m.rating, 0, 2);
        c.Disk(x, y, 11, white);
        if (r == 2) c.Triangle(x, y - 1, 8, ratingColor[2]);  // great: a triangle pointing up
        else if (r == 1) c.Disk(x, y, 7, ratingColor[1]);     // good: a dot
        else {                                                // bad: a cross
            c.Line(x - 6, y - 6, x + 6, y + 6, 2, ratingColor[0]);
            c.Line(x - 6, y + 6, x + 6, y - 6, 2, ratingColor[0]);
        }
    }
    return pic;
}

namespace {
// Room beside the picture for the scales: numbers on the left and below, the
// speed title above.
constexpr float kScaleLeft = 70, kScaleBottom = 34, kScaleRight = 130, kScaleTop = 30;
// Counting from 0, twelve labels reach 55 s at 5 s steps and eight reach 350 km/h at 50 km/h
// steps; beyond that Ticks widens the step.
constexpr int kMaxTimeTicks = 12, kMaxSpeedTicks = 8;

Text& ScaleText(GameObject& area, Vec2 size, TextAlign align, const std::string& name) {
    return ui::MakeText(area, "", ui::BottomLeft(size), {.size = 24, .align = align, .color = ui::theme().textDim, .shadow = true},
                        name);
}

void Place(Text& t, Vec2 size, Vec2 centre) {
    if (auto* rt = t.gameObject().GetComponent<RectTransform>())
        ui::Apply(*rt, ui::BottomLeft(size, centre - size * 0.5f));
}
// Numbers on the grid lines from 0 to `max`: every `step` while they fit in
// the labels there are, else every second line and so on, so they never run together.
template <class At>
void Ticks(const std::vector<Text*>& ticks, float step, float max, Vec2 size, At at) {
    while (max / step > (float)ticks.size() - 1) step *= 2;
    // The step has now been doubled until the labels suffice, which needs at least two of them. A
    // 60 s run would take 13 labels at 5 s, so with twelve it goes to 10 s and shows 0 to 60.
    // Labels past the end are hidden, which also clears numbers left from a longer run.
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        float value = step * (float)i;
        bool shown = value <= max;
        ticks[i]->gameObject().SetActive(shown);
        if (!shown) continue;
        ticks[i]->text = std::to_string((int)value);
        Place(*ticks[i], size, at(value));
    }
}
}  // namespace

SpeedChartView SpeedChartView::Build(GameObject& area, Vec2 size) {
    SpeedChartView v;
    // What the scales leave of the area: 860 by 250 gives 660 by 186. The image below uses the
    // same insets, so one painted pixel covers one canvas unit.
    v.pictureSize = {size.x - kScaleLeft - kScaleRight, size.y - kScaleBottom - kScaleTop};
    v.image = &ui::MakeRawImage(area, ui::Fill(kScaleLeft, kScaleBottom, kScaleRight, kScaleTop), 0, "SpeedChart");
    for (int i = 0; i < kMaxTimeTicks; ++i)
        v.timeTicks.push_back(&ScaleText(area, {60, 30}, TextAlign::MiddleCenter, "SpeedChartTime" + std::to_string(i)));
    for (int i = 0; i < kMaxSpeedTicks; ++i)
        v.speedTicks.push_back(&ScaleText(area, {64, 30}, TextAlign::MiddleRight, "SpeedChartSpeed" + std::to_string(i)));
    v.timeTitle = &ui::MakeText(area, "", ui::BottomRight({kScaleRight - 8, 30}, {0, kScaleBottom * 0.5f - 15}),
                                {.size = 24, .bold = true, .align = TextAlign::MiddleLeft, .color = ui::theme().textDim, .shadow = true,
                                 .wrap = false},
                                "SpeedChartTimeTitle");
    v.speedTitle = &ui::MakeText(area, "", ui::TopLeft({320, kScaleTop}, {kScaleLeft + 4, 0}),
                                 {.size = 24, .bold = true, .align = TextAlign::MiddleLeft, .color = ui::theme().textDim, .shadow = true},
                                 "SpeedChartSpeedTitle");
    // The legend at the chart's top right, each word in its line's colour.
    const struct {
        Text** slot;
        Color color;
        float x;
        const char* name;
    } legend[] = {{&v.playerLegend, Color::FromHex(0xFF8A1F), 180, "SpeedChartPlayer"},
                  {&v.rivalLegend, Color::FromHex(0x8CAADC), 20, "SpeedChartRival"}};
    // The colours repeat the player and rival colours of PaintSpeedChart and must change with
    // them. Each word is 150 wide, so insets of 20 and 180 leave 10 between the two.
    for (const auto& l : legend)
        *l.slot = &ui::MakeText(area, "", ui::TopRight({150, kScaleTop}, {kScaleRight + l.x, 0}),
                                {.size = 24, .bold = true, .align = TextAlign::MiddleRight, .color = l.color, .shadow = true},
                                l.name);
    return v;
}

void SpeedChartView::Legend(const std::string& playerWord, const std::string& rivalWord) {
    if (playerLegend) playerLegend->text = playerWord;
    if (rivalLegend) rivalLegend->text = rivalWord;
}

void SpeedChartView::Show(const std::vector<SpeedSample>& samples, const std::vector<ShiftMark>& shifts,
                          const std::string& timeWord, const std::string& speedWord) {
    if (!image) return;
    const int w = (int)pictureSize.x, h = (int)pictureSize.y;
    image->picture = PaintSpeedChart(samples, shifts, w, h);
    const ChartScale scale = ScaleOf(samples);
    // Canvas point of a time and a speed, as the picture paints them.
    auto X = [&](float t) { return kScaleLeft + kChartPad + t / scale.maxTimeS * (w - 2 * kChartPad); };
    // Not turned over as in the painter, because the labels are placed from the bottom left: 100
    // of 250 km/h at a height of 186 gives 34 + 8 + 68 = 110, level with its painted line.
    auto Y = [&](float kmh) { return kScaleBottom + kChartPad + kmh / scale.maxKmh * (h - 2 * kChartPad); };
    Ticks(timeTicks, kChartTimeStepS, scale.maxTimeS, {60, 30}, [&](float t) { return Vec2(X(t), kScaleBottom * 0.5f); });
    Ticks(speedTicks, kChartSpeedStepKmh, scale.maxKmh, {64, 30}, [&](float v) { return Vec2(kScaleLeft - 38, Y(v)); });
    if (timeTitle) timeTitle->text = timeWord + " (s)";
    if (speedTitle) speedTitle->text = speedWord + " (km/h)";
}

}  // namespace tt
