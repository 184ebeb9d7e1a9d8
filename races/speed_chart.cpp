#include "races/speed_chart.h"

#include <algorithm>
#include <cmath>

namespace tt {

namespace {
struct Canvas {
    int w, h;
    std::vector<std::uint8_t>& px;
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

PictureRef PaintSpeedChart(const std::vector<SpeedSample>& samples, const std::vector<ShiftMark>& shifts, int width,
                           int height) {
    auto pic = std::make_shared<Picture>();
    pic->name = "Drag Speed Chart";
    pic->width = width;
    pic->height = height;
    pic->rgba.assign((std::size_t)width * height * 4, 0);
    Canvas c{width, height, pic->rgba};
    const std::uint8_t grid[4] = {255, 255, 255, 40}, player[4] = {255, 138, 31, 255}, rival[4] = {140, 170, 220, 255};
    const std::uint8_t ratingColor[3][4] = {{229, 72, 77, 255}, {60, 120, 255, 255}, {45, 190, 108, 255}};
    const std::uint8_t white[4] = {255, 255, 255, 255};
    float maxT = 1, maxV = 50;
    for (const SpeedSample& s : samples) {
        maxT = std::max(maxT, s.timeS);
        maxV = std::max({maxV, s.playerKmh, s.opponentKmh});
    }
    maxV = std::ceil(maxV / 50) * 50;
    const float pad = 8;
    auto X = [&](float t) { return pad + t / maxT * (width - 2 * pad); };
    auto Y = [&](float v) { return height - pad - v / maxV * (height - 2 * pad); };
    for (float v = 50; v <= maxV; v += 50) c.Line(pad, Y(v), width - pad, Y(v), 0.6f, grid);
    for (float t = 5; t < maxT; t += 5) c.Line(X(t), pad, X(t), height - pad, 0.6f, grid);
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const SpeedSample &a = samples[i - 1], &b = samples[i];
        c.Line(X(a.timeS), Y(a.opponentKmh), X(b.timeS), Y(b.opponentKmh), 2.0f, rival);
        c.Line(X(a.timeS), Y(a.playerKmh), X(b.timeS), Y(b.playerKmh), 2.6f, player);
    }
    for (const ShiftMark& m : shifts) {
        float x = X(m.timeS), y = Y(m.kmh);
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

}  // namespace tt
