// Fill amounts and slices as they reach the draw list.
#include <cmath>

#include "tests/platform/ui/ui_fixture.h"

namespace tt::testing {
namespace {

using namespace tt::ui;

struct Bounds {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

Bounds BoundsOf(const UiDrawList& l) {
    Bounds b;
    for (auto& v : l.vertices) {
        b.x0 = std::min(b.x0, v.x), b.x1 = std::max(b.x1, v.x);
        b.y0 = std::min(b.y0, v.y), b.y1 = std::max(b.y1, v.y);
    }
    return b;
}

// Area covered by the list's triangles, in pixels.
float AreaOf(const UiDrawList& l) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < l.indices.size(); i += 3) {
        const UiVertex &a = l.vertices[l.indices[i]], &b = l.vertices[l.indices[i + 1]], &c = l.vertices[l.indices[i + 2]];
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

class FillTest : public UiTest {
protected:
    Image& Bar(FillMethod method, FillOrigin origin, float amount) {
        ui.SetScreenSize(1920, 1080);  // one pixel per unit
        auto& canvas = MakeCanvas(scene());
        auto& img = MakeImage(canvas, BottomLeft({400, 200}), nullptr);
        img.type = ImageType::Filled;
        img.fillMethod = method;
        img.fillOrigin = origin;
        img.fillAmount = amount;
        Step();
        return img;
    }
};

TEST_F(FillTest, HorizontalFromTheLeftAndTheRight) {
    auto& img = Bar(FillMethod::Horizontal, FillOrigin::Left, 0.25f);
    Bounds b = BoundsOf(ui.drawList());
    EXPECT_FLOAT_EQ(b.x0, 0);
    EXPECT_FLOAT_EQ(b.x1, 100);
    img.fillOrigin = FillOrigin::Right;
    ui.Rebuild();
    b = BoundsOf(ui.drawList());
    EXPECT_FLOAT_EQ(b.x0, 300);
    EXPECT_FLOAT_EQ(b.x1, 400);
    EXPECT_NEAR(ui.drawList().vertices[0].u, 0.75f, 1e-5f);  // the picture is cut, not squeezed
}

TEST_F(FillTest, VerticalFromTheBottom) {
    Bar(FillMethod::Vertical, FillOrigin::Bottom, 0.5f);
    Bounds b = BoundsOf(ui.drawList());
    EXPECT_FLOAT_EQ(b.y1, 1080);        // the bottom edge (top-left pixels)
    EXPECT_FLOAT_EQ(b.y0, 1080 - 100);
}

TEST_F(FillTest, RadialCoversItsShareOfTheRectangle) {
    auto& img = Bar(FillMethod::Radial360, FillOrigin::RadialTop, 0.5f);
    for (float amount : {0.125f, 0.3f, 0.5f, 0.8f, 1.0f}) {
        img.fillAmount = amount;
        ui.Rebuild();
        // A rectangle's area is not linear in the angle, except at the halves and the whole.
        if (amount == 0.5f || amount == 1.0f) EXPECT_NEAR(AreaOf(ui.drawList()), 80000 * amount, 1) << amount;
        else EXPECT_GT(AreaOf(ui.drawList()), 0) << amount;
    }
    // An eighth from the top, clockwise, of a square is a triangle of an eighth of the area.
    img.gameObject().GetComponent<RectTransform>()->sizeDelta = {200, 200};
    img.fillAmount = 0.125f;
    ui.Rebuild();
    EXPECT_NEAR(AreaOf(ui.drawList()), 40000 * 0.125f, 1);
    Bounds b = BoundsOf(ui.drawList());
    EXPECT_NEAR(b.x0, 100, 0.01f);  // starts at the top centre, turns right
    EXPECT_NEAR(b.x1, 200, 0.01f);
}

TEST_F(FillTest, NothingAtZeroAndClampedAboveOne) {
    auto& img = Bar(FillMethod::Horizontal, FillOrigin::Left, 0);
    EXPECT_TRUE(ui.drawList().indices.empty());
    img.fillAmount = 3;
    ui.Rebuild();
    EXPECT_FLOAT_EQ(BoundsOf(ui.drawList()).x1, 400);
}

TEST_F(UiTest, FillBarKeepsRoundedEndsAndSlicedPanelsKeepCorners) {
    ui.SetScreenSize(1920, 1080);
    auto& canvas = MakeCanvas(scene());
    auto& fill = MakeFillBar(canvas, BottomLeft({600, 40}), 0.5f);
    Step();
    // Track and fill are both nine-sliced (16 corners each), the fill half as wide;
    // a bar as thin as its corners has no middle row.
    ASSERT_EQ(ui.drawList().vertices.size(), 32u);
    EXPECT_EQ(ui.drawList().indices.size(), 2u * 6 * 6);
    float fillRight = 0;
    for (std::size_t i = 16; i < 32; ++i) fillRight = std::max(fillRight, ui.drawList().vertices[i].x);
    EXPECT_FLOAT_EQ(fillRight, 300);
    EXPECT_EQ(fill.picture, RoundedRect(32));  // shared, made once
}

}  // namespace
}  // namespace tt::testing
