// The automatic render scale steps down while frames run long and back up
// while they run short, and holds still inside the band between.
#include <gtest/gtest.h>

#include "platform/render/auto_render_scale.h"

using namespace tt;

namespace {

// A view whose frames cost `fixedMs` plus `pixelMs` at the window's full size.
struct View {
    float fixedMs, pixelMs;
    float At(float scale) const { return fixedMs + pixelMs * scale * scale; }
};

// Runs `frames` frames of the view and returns the scale it settled on.
float Drive(AutoRenderScale& a, const View& v, int frames, int* changes = nullptr) {
    for (int i = 0; i < frames; ++i)
        if (a.AddFrame(v.At(a.scale())) && changes) ++*changes;
    return a.scale();
}

TEST(AutoRenderScale, SettlesOnTheLargestScaleThatKeepsTheBudget) {
    struct Case {
        const char* what;
        View view;
        float want;
    } cases[] = {
        {"a light view stays at the window's size", {2, 20}, 1.0f},
        {"inside the band it keeps the window's size", {2, 36}, 1.0f},
        {"twice the budget: the pixels come down to fit", {2, 60}, 0.7f},
        {"a heavy view goes down to where more would hardly pay", {2, 800}, 0.3f},
    };
    for (const Case& c : cases) {
        AutoRenderScale a;
        int changes = 0;
        EXPECT_FLOAT_EQ(Drive(a, c.view, 600, &changes), c.want) << c.what;
        EXPECT_LE(changes, 4) << c.what << ": it must not flicker";
    }
}

TEST(AutoRenderScale, ComesBackUpWhenTheViewGetsLighterButNotAtTheBandsEdge) {
    AutoRenderScale a;
    Drive(a, {2, 64}, 300);
    ASSERT_LT(a.scale(), 1.0f);
    float low = a.scale();
    int changes = 0;
    // Frames a little under budget at this scale: the next step up would pass it.
    Drive(a, {2, 64}, 600, &changes);
    EXPECT_EQ(changes, 0) << "the band holds it";
    EXPECT_FLOAT_EQ(a.scale(), low);
    Drive(a, {2, 12}, 900);
    EXPECT_FLOAT_EQ(a.scale(), 1.0f);
}

TEST(AutoRenderScale, CostThatIsNotInThePixelsDoesNotPullTheScaleDown) {
    struct Case {
        const char* what;
        View view;
        float want;
    } cases[] = {
        {"60 ms of physics or building a frame: fewer pixels would not help", {60, 6}, 1.0f},
        // 50 ms that stay, 40 of drawing: no step fits; 0.6 (64 ms) is within a quarter of the lowest (52 ms).
        {"no step fits: as far down as still pays", {50, 40}, 0.6f},
    };
    for (const Case& c : cases) {
        AutoRenderScale a;
        EXPECT_FLOAT_EQ(Drive(a, c.view, 900), c.want) << c.what;
    }
}

// A busy machine: the city's frames, 35 ms that stay and 55 ms of pixels at
// full size, each frame up to a quarter off either way.
TEST(AutoRenderScale, NoisyFramesDoNotMakeItFlicker) {
    AutoRenderScale a;
    const View city{35, 55};
    unsigned seed = 7;
    auto noisy = [&](float ms) {
        seed = seed * 1103515245u + 12345u;
        return ms * (0.75f + 0.5f * float((seed >> 16) & 0x7fff) / 32767.0f);
    };
    for (int i = 0; i < 1200; ++i) a.AddFrame(noisy(city.At(a.scale())));
    int changes = 0;
    for (int i = 0; i < 3000; ++i) changes += a.AddFrame(noisy(city.At(a.scale())));
    EXPECT_LE(changes, 2) << "settled at " << a.scale();
    EXPECT_LT(a.scale(), 1.0f) << "the pixels are worth giving up here";
    EXPECT_GE(a.scale(), 0.4f) << "but not down to a smear";
}

TEST(AutoRenderScale, DecidesOnTheMedianSoSingleHitchesDoNotCount) {
    AutoRenderScale a;
    for (int i = 0; i < 600; ++i) a.AddFrame(i % 10 == 0 ? 400.0f : 10.0f);
    EXPECT_FLOAT_EQ(a.scale(), 1.0f);
}

}  // namespace
