// Paints the loading screen's background pictures: three moods of the city
// and its roads, each with a car in the foreground.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "canvas.h"

namespace {

constexpr int W = 1920, H = 1080;
// The loading screen draws its progress bar and figure in the bottom 180 px
// (shell/loading_scene.cpp); the cars stand clear above that band.
constexpr float kBarBandPx = 200;

// A small random generator: the same seed gives the same sequence, so a picture's layout can be
// repeated. The product wraps round in unsigned arithmetic, and the top 24 bits divided by 2^24
// give a value from 0 up to but not including 1, which a float holds exactly.
struct Lcg {
    unsigned s;
    float Next() {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / 16777216.0f;
    }
};

// Walks from just left of the picture to past its right edge, one building at a time. All choices
// come from one random sequence, so an added or removed call to Next changes every building after
// it.
void Skyline(Canvas& c, float baseY, Rgb body, Rgb window, float lit, unsigned seed, float maxH) {
    Lcg rnd{seed};
    float x = -20;
    while (x < W) {
        float w = 60 + rnd.Next() * 110, h = maxH * (0.3f + rnd.Next() * 0.7f);
        c.Rect(x, baseY - h, x + w, baseY, body);
        if (rnd.Next() < 0.3f) c.Rect(x + w * 0.4f, baseY - h - 30, x + w * 0.45f, baseY - h, body);  // antenna
        // Windows sit on a grid of 18 by 22 px, with margins that keep them off the walls; lit is
        // the chance that one shines.
        for (float wy = baseY - h + 14; wy < baseY - 12; wy += 22)
            for (float wx = x + 10; wx < x + w - 14; wx += 18)
                if (rnd.Next() < lit) c.Rect(wx, wy, wx + 8, wy + 11, window, 0.55f + rnd.Next() * 0.45f);
        x += w + 4 + rnd.Next() * 16;
    }
}

void Road(Canvas& c, float horizonY, Rgb asphalt, Rgb line) {
    // The road is 6% of the picture's width at the horizon and 130% at the bottom, where Blend
    // clips what lies outside.
    c.Polygon({W * 0.47f, horizonY, W * 0.53f, horizonY, W * 1.15f, float(H), -W * 0.15f, float(H)}, asphalt);
    // Lane dashes grow towards the viewer.
    for (int i = 0; i < 14; ++i) {
        // Squaring packs the dashes together near the horizon: dash 7 of 14 starts a quarter of
        // the way down, not half, and ends at about 0.283.
        float t0 = std::pow(i / 14.0f, 2.0f), t1 = std::pow((i + 0.45f) / 14.0f, 2.0f);
        float y0 = horizonY + (H - horizonY) * t0, y1 = horizonY + (H - horizonY) * t1;
        float hw0 = 2 + 10 * t0, hw1 = 2 + 10 * t1;
        c.Polygon({W / 2.0f - hw0, y0, W / 2.0f + hw0, y0, W / 2.0f + hw1, y1, W / 2.0f - hw1, y1}, line, 0.9f);
    }
}

// A low sports car seen from the side; x is the rear bumper, its tyres
// touch the ground just above the bar's band.
void SportsCar(Canvas& c, float x, float s, Rgb body, Rgb glass, Rgb lightFront, Rgb lightRear) {
    // With s = 2.5 the ground line is at 860. The wheel centres lie 40 px above it and the tyre
    // radius is 60, so the tyres end at 880, the top of the band.
    const float y = H - kBarBandPx - 8 * s;  // the tyres reach 8 units under the ground line
    // Turns car units into pixels. In car units y counts upwards from the ground line, while on
    // the canvas it counts downwards.
    auto P = [&](std::vector<float> pts) {
        for (size_t i = 0; i < pts.size(); i += 2) {
            pts[i] = x + pts[i] * s;
            pts[i + 1] = y - pts[i + 1] * s;
        }
        return pts;
    };
    c.Polygon(P({0, 18, 4, 42, 40, 50, 95, 78, 175, 80, 230, 56, 300, 46, 312, 30, 310, 16, 0, 16}), body);
    c.Polygon(P({102, 74, 172, 76, 214, 56, 112, 54}), glass);
    c.Polygon(P({60, 52, 98, 72, 108, 54}), glass, 0.8f);
    // The rear light is at the small x, so the car faces right.
    c.Rect(x + 2 * s, y - 40 * s, x + 14 * s, y - 30 * s, lightRear);
    c.Glow(x + 6 * s, y - 35 * s, 60 * s, lightRear, 0.5f);
    c.Glow(x + 306 * s, y - 38 * s, 90 * s, lightFront, 0.6f);
    for (float wx : {62.0f, 248.0f}) {
        // Tyre, rim and hub are discs laid over one another, so they must go from largest to
        // smallest, and after the body they cover.
        c.Circle(x + wx * s, y - 16 * s, 24 * s, {0.03f, 0.03f, 0.04f});
        c.Circle(x + wx * s, y - 16 * s, 14 * s, {0.55f, 0.56f, 0.6f});
        c.Circle(x + wx * s, y - 16 * s, 5 * s, {0.2f, 0.2f, 0.22f});
    }
    c.Rect(x, y - 2 * s, x + 312 * s, y + 3 * s, {0, 0, 0}, 0.35f);  // contact shadow
}

void PalmTree(Canvas& c, float x, float groundY, float h, Rgb col) {
    c.Polygon({x - 6, groundY, x + 6, groundY, x + 18, groundY - h, x + 10, groundY - h}, col);
    for (int i = 0; i < 7; ++i) {
        // The leaves fan out from -2.9 to 0.1 radians. Canvas y grows downwards, so negative
        // angles point up, and the added quarter of len below makes the tips droop.
        float a = -2.9f + i * 0.5f, len = h * 0.45f;
        float tx = x + 14 + std::cos(a) * len, ty = groundY - h + std::sin(a) * len * 0.6f + len * 0.25f;
        c.Polygon({x + 14, groundY - h - 4, tx, ty, x + 14 + std::cos(a) * len * 0.5f, groundY - h + 10}, col);
    }
}

// The scenes paint from back to front: sky, lights, skyline, road, then the car. The vignette
// comes last so that it darkens everything.
void SunsetBoulevard(Canvas& c) {
    float horizon = H * 0.58f;
    c.VerticalGradient(0, int(horizon), {0.24f, 0.12f, 0.38f}, {0.98f, 0.55f, 0.25f});
    c.VerticalGradient(int(horizon), H, {0.20f, 0.10f, 0.22f}, {0.08f, 0.05f, 0.10f});
    c.Glow(W * 0.5f, horizon - 60, 520, {1.0f, 0.75f, 0.35f}, 0.55f);
    c.Circle(W * 0.5f, horizon - 70, 130, {1.0f, 0.86f, 0.5f});
    // Bars 8 px high, one every 22 px from the sun's centre down, cut its lower part into bands.
    // They have the colour of the sky at the horizon and must change along with it.
    for (int i = 0; i < 5; ++i) c.Rect(W * 0.5f - 140, horizon - 70 + i * 22, W * 0.5f + 140, horizon - 62 + i * 22, {0.98f, 0.55f, 0.25f});
    Skyline(c, horizon, {0.16f, 0.08f, 0.22f}, {1.0f, 0.8f, 0.45f}, 0.12f, 7, 260);
    Road(c, horizon, {0.12f, 0.08f, 0.14f}, {0.95f, 0.8f, 0.5f});
    for (float px : {120.0f, 330.0f, 1600.0f, 1800.0f}) PalmTree(c, px, H * 0.74f, 330, {0.07f, 0.03f, 0.08f});
    SportsCar(c, W * 0.18f, 2.6f, {0.85f, 0.12f, 0.18f}, {0.15f, 0.1f, 0.2f}, {1, 0.95f, 0.8f}, {1, 0.15f, 0.1f});
    c.Vignette(0.6f);
}

void NeonNight(Canvas& c) {
    float horizon = H * 0.55f;
    c.VerticalGradient(0, int(horizon), {0.02f, 0.02f, 0.07f}, {0.12f, 0.05f, 0.22f});
    Lcg rnd{99};
    // Stars keep to the upper 70% of the sky, with radii from 0.6 to 1.8 px.
    for (int i = 0; i < 220; ++i) c.Circle(rnd.Next() * W, rnd.Next() * horizon * 0.7f, 0.6f + rnd.Next() * 1.2f, {1, 1, 1}, 0.4f + rnd.Next() * 0.5f);
    Skyline(c, horizon, {0.05f, 0.04f, 0.1f}, {0.3f, 0.9f, 1.0f}, 0.35f, 21, 360);
    // The nearer row stands 20 px lower and is darker and less tall, so the far row shows above
    // it. The ground and road below start at that lower base.
    Skyline(c, horizon + 20, {0.03f, 0.02f, 0.06f}, {1.0f, 0.3f, 0.8f}, 0.25f, 5, 200);
    c.VerticalGradient(int(horizon + 20), H, {0.05f, 0.03f, 0.1f}, {0.02f, 0.02f, 0.04f});
    Road(c, horizon + 20, {0.06f, 0.05f, 0.1f}, {0.3f, 0.9f, 1.0f});
    // Wet asphalt: smeared reflections of the signs.
    for (int i = 0; i < 16; ++i) {
        float x = rnd.Next() * W;
        Rgb col = rnd.Next() < 0.5f ? Rgb{0.3f, 0.9f, 1.0f} : Rgb{1.0f, 0.3f, 0.8f};
        // The streaks are 6 to 16 px wide and very faint. They come before the car, which
        // therefore covers them.
        c.Rect(x, horizon + 40, x + 6 + rnd.Next() * 10, H * (0.7f + rnd.Next() * 0.25f), col, 0.12f);
    }
    SportsCar(c, W * 0.55f, 2.3f, {0.1f, 0.35f, 0.95f}, {0.05f, 0.05f, 0.1f}, {0.8f, 0.95f, 1.0f}, {1, 0.1f, 0.3f});
    c.Vignette(0.7f);
}

void DesertDawn(Canvas& c) {
    float horizon = H * 0.6f;
    c.VerticalGradient(0, int(horizon), {0.45f, 0.62f, 0.85f}, {1.0f, 0.8f, 0.62f});
    c.Glow(W * 0.8f, horizon - 20, 400, {1.0f, 0.9f, 0.7f}, 0.6f);
    c.Polygon({0, horizon, 150, horizon - 180, 420, horizon - 190, 520, horizon}, {0.62f, 0.36f, 0.26f});
    c.Polygon({1150, horizon, 1260, horizon - 120, 1500, horizon - 130, 1580, horizon}, {0.7f, 0.42f, 0.3f});
    c.Polygon({1580, horizon, 1640, horizon - 70, 1800, horizon - 75, 1900, horizon}, {0.66f, 0.4f, 0.3f});
    c.VerticalGradient(int(horizon), H, {0.86f, 0.66f, 0.46f}, {0.72f, 0.5f, 0.34f});
    Road(c, horizon, {0.25f, 0.23f, 0.24f}, {1.0f, 0.95f, 0.85f});
    Lcg rnd{3};
    // Dust behind the car: the centres run from x = 324 to the left in steps of 40 px while the
    // radius grows from 90 to 198. The rear bumper is at about 422, so the first puff ends just
    // short of it.
    for (int i = 0; i < 10; ++i) c.Glow(W * 0.2f - 60 - i * 40, H - kBarBandPx - 40 - rnd.Next() * 60, 90 + i * 12, {0.9f, 0.8f, 0.65f}, 0.35f);
    SportsCar(c, W * 0.22f, 2.5f, {0.98f, 0.78f, 0.1f}, {0.1f, 0.12f, 0.16f}, {1, 1, 0.9f}, {0.9f, 0.1f, 0.1f});
    c.Vignette(0.45f);
}

}  // namespace

// Returns 2 for a wrong call and 1 at the first picture that can't be written; pictures saved
// before that stay in the folder.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    struct Job {
        const char* file;
        void (*paint)(Canvas&);
    } jobs[] = {{"1_sunset_boulevard.png", SunsetBoulevard}, {"2_neon_night.png", NeonNight}, {"3_desert_dawn.png", DesertDawn}};
    for (auto& j : jobs) {
        // A new canvas starts black, so nothing from one picture shows in the next.
        Canvas c(W, H);
        j.paint(c);
        if (!c.SavePng((dir / j.file).string())) {
            std::fprintf(stderr, "cannot write %s\n", (dir / j.file).c_str());
            return 1;
        }
    }
    return 0;
}
