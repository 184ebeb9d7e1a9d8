/*
 * Paints flags into a draw list without a window and looks up which colour ends up at chosen
 * points. PaintFlag fills the list through a UiPainter, ColorAt searches its triangles, and Near
 * compares the result with the colour wanted. The last test checks the fitting arithmetic alone,
 * with no painting.
 */
#include "shell/flag_view.h"

#include <gtest/gtest.h>

#include "platform/core/paths.h"

using namespace tt;

namespace {

// The colour of the draw-list triangle that covers a screen point last
// (the one drawn on top), or none.
std::optional<Color> ColorAt(const UiDrawList& l, float x, float yFromTop) {
    std::optional<Color> out;
    // Indices are read in threes, and the k + 2 bound also copes with an empty list.
    for (std::size_t k = 0; k + 2 < l.indices.size(); k += 3) {
        const UiVertex& a = l.vertices[l.indices[k]];
        const UiVertex& b = l.vertices[l.indices[k + 1]];
        const UiVertex& c = l.vertices[l.indices[k + 2]];
        // The sign tells on which side of the line from p to q the point lies.
        auto edge = [&](const UiVertex& p, const UiVertex& q) { return (q.x - p.x) * (yFromTop - p.y) - (q.y - p.y) * (x - p.x); };
        float e0 = edge(a, b), e1 = edge(b, c), e2 = edge(c, a);
        // Three equal signs mean inside. Both signs are accepted because triangles may wind either
        // way, and zero counts, so a point on a shared edge is not lost. The first corner's colour
        // stands for the whole triangle.
        if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0))
            out = Color(a.r / 255.0f, a.g / 255.0f, a.b / 255.0f, a.a / 255.0f);
    }
    return out;
}

// No colour at all counts as a mismatch. Alpha is not compared, and 0.01 leaves room for rounding
// to 8 bits, where one step is about 0.004.
bool Near(std::optional<Color> c, Color want) {
    return c && std::abs(c->r - want.r) < 0.01f && std::abs(c->g - want.g) < 0.01f && std::abs(c->b - want.b) < 0.01f;
}

TEST(FlagView, ShippedFlagsPaintTheirLayersInPlace) {
    LanguageSet set;
    ASSERT_EQ(LoadLanguageSet(Paths::ContentDir() / "languages", set), "");
    const Color red = Color::FromHex(0xAA151B), yellow = Color::FromHex(0xF1BF00);
    const Color green = Color::FromHex(0x009C3B), gold = Color::FromHex(0xFFDF00), blue = Color::FromHex(0x002776);
    const Color navy = Color::FromHex(0x3C3B6E), stripeRed = Color::FromHex(0xB22234);
    struct Probe {
        int language;
        float x, y;  // flag space: 0 … 1 from the top left
        Color want;
    };
    const Probe probes[] = {
        {2, 0.5f, 0.1f, red}, {2, 0.5f, 0.3f, yellow}, {2, 0.5f, 0.7f, yellow}, {2, 0.5f, 0.9f, red},
        {1, 0.03f, 0.5f, green}, {1, 0.2f, 0.5f, gold}, {1, 0.5f, 0.5f, blue}, {1, 0.5f, 0.05f, green},
        {0, 0.1f, 0.02f, navy}, {0, 0.8f, 0.02f, stripeRed}, {0, 0.8f, 0.98f, stripeRed},
    };
    for (const Probe& p : probes) {
        UiDrawList list;
        UiPainter painter(list, 400);
        const Rect r{100, 100, 300, 200};  // bottom-left origin, screen height 400
        PaintFlag(painter, set.infos[p.language].flag, r);
        // Turns flag space into screen space measured from the top. The rectangle's upper edge is
        // at 300 from the bottom, so 100 from the top, and the probe (0.2, 0.5) lands at x = 160,
        // y = 200.
        float sx = r.x + p.x * r.width, syTop = (400 - r.yMax()) + p.y * r.height;
        EXPECT_TRUE(Near(ColorAt(list, sx, syTop), p.want)) << set.infos[p.language].name << " at " << p.x << "," << p.y;
    }
}

TEST(FlagView, FitKeepsTheFlagsProportionsCentred) {
    FlagDescription f;
    f.aspect = 2;
    // The height limits here: 100 high at aspect 2 is 200 wide, and the 200 left over is split
    // into 100 on each side.
    Rect wide = FitFlag(f, {0, 0, 400, 100});
    EXPECT_FLOAT_EQ(wide.width, 200);
    EXPECT_FLOAT_EQ(wide.x, 100);
    // Now the width limits: 100 / 2 = 50 high, placed at (400 - 50) / 2 = 175.
    Rect tall = FitFlag(f, {0, 0, 100, 400});
    EXPECT_FLOAT_EQ(tall.height, 50);
    EXPECT_FLOAT_EQ(tall.y, 175);
}

}  // namespace
