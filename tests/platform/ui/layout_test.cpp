// Where widgets land on the screen at the sizes the game runs at.
#include <cmath>

#include "tests/platform/ui/ui_fixture.h"

namespace tt::testing {
namespace {

using namespace tt::ui;

// One screen size with the scale the canvas should choose for it.
struct Screen {
    int w, h;
    float scale;  // pixels per canvas unit
};

class LayoutTest : public UiTest, public ::testing::WithParamInterface<Screen> {};

// Compares a rectangle in screen pixels, where x and y are its lower left corner and y grows
// upwards. The tolerance absorbs float rounding from the scaled expectations.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.width, w, 0.01f);
    EXPECT_NEAR(r.height, h, 0.01f);
}

// Runs once for each screen in the list below. Positions are expected in terms of the canvas's own
// factor k, not the table's rounded scale: 1.0667 in place of 1.066667 would shift an edge 1000
// units away by about 0.03 pixels, more than ExpectRect allows.
TEST_P(LayoutTest, AnchorsPlaceWidgetsOnEveryScreen) {
    const Screen s = GetParam();
    ui.SetScreenSize(s.w, s.h);
    auto& canvas = MakeCanvas(scene());
    EXPECT_NEAR(canvas.scaleFactor(), s.scale, 1e-3f);
    const float k = canvas.scaleFactor();
    const float W = static_cast<float>(s.w), H = static_cast<float>(s.h);

    // Margins count inwards from the anchored corner. The left edge lies 200 + 20 units from the
    // right side of the screen, and the lower edge 100 + 30 units below the top.
    auto& topRight = MakeRect(canvas, TopRight({200, 100}, {20, 30}));
    ExpectRect(RectOf(topRight).worldRect(), W - 220 * k, H - 130 * k, 200 * k, 100 * k);

    auto& bottomLeft = MakeRect(canvas, BottomLeft({300, 120}, {40, 40}));
    ExpectRect(RectOf(bottomLeft).worldRect(), 40 * k, 40 * k, 300 * k, 120 * k);

    // The insets are left, bottom, right and top, so the width loses 10 + 30 units and the height
    // 20 + 40.
    auto& filled = MakeRect(canvas, Fill(10, 20, 30, 40));
    ExpectRect(RectOf(filled).worldRect(), 10 * k, 20 * k, W - 40 * k, H - 60 * k);

    // The strip's width follows the screen itself and is not scaled; its height of 150 is in
    // canvas units.
    auto& strip = MakeRect(canvas, TopStrip(150));
    ExpectRect(RectOf(strip).worldRect(), 0, H - 150 * k, W, 150 * k);

    // Nested: a centred panel and its children follow the panel.
    auto& panel = MakeRect(canvas, Center({1000, 600}, {0, 50}));
    Rect pr = RectOf(panel).worldRect();
    // Half the height is 300 units, and the offset lifts the panel by 50, so its lower edge is 250
    // units below the middle.
    ExpectRect(pr, W / 2 - 500 * k, H / 2 - 250 * k, 1000 * k, 600 * k);
    auto& inner = MakeRect(panel, Bottom({400, 100}, 20));
    ExpectRect(RectOf(inner).worldRect(), pr.center().x - 200 * k, pr.y + 20 * k, 400 * k, 100 * k);

    // Equal cells with spacing and padding add up to the parent.
    float x = pr.x + 10 * k;
    // Three cells share 1000 units less 2 * 10 of padding and 2 * 20 of spacing: 940 / 3, about
    // 313.3 each. The height loses just the padding, 600 - 20 = 580. Each expected x builds on the
    // measured width of the cell before it.
    for (int i = 0; i < 3; ++i) {
        Rect cell = RectOf(MakeRect(panel, RowCell(i, 3, 20, 10))).worldRect();
        EXPECT_NEAR(cell.x, x, 0.01f) << "cell " << i;
        EXPECT_NEAR(cell.width, (1000 - 20 - 40) / 3.0f * k, 0.01f);
        EXPECT_NEAR(cell.height, 580 * k, 0.01f);
        x += cell.width + 20 * k;
    }
    // Two cells with a gap of 20 share 600 units, so each is 290 high, and index 0 touches the
    // panel's top edge.
    Rect firstRow = RectOf(MakeRect(panel, ColumnCell(0, 2, 20))).worldRect();
    EXPECT_NEAR(firstRow.yMax(), pr.yMax(), 0.01f);  // columns run top to bottom
    EXPECT_NEAR(firstRow.height, 290 * k, 0.01f);
}

// The scale is the smaller of width / 1920 and height / 1080, so the reference area always fits.
// For 2048 x 1536 that is min(1.067, 1.422), which leaves spare units in the height.
INSTANTIATE_TEST_SUITE_P(Screens, LayoutTest,
                         ::testing::Values(Screen{1280, 720, 2.0f / 3.0f},
                                           Screen{2400, 1080, 1.0f},    // wider: more units across
                                           Screen{2048, 1536, 1.0667f},  // 4:3: more units down
                                           Screen{1920, 1080, 1.0f}));

// The width ratio is 2400 / 1920 = 1.25 and the height ratio 1. Halfway between them in logarithms
// is sqrt(1.25), about 1.118; a plain average would give 1.125 and fail the tolerance. At 0 the
// width alone decides.
TEST_F(UiTest, CanvasCanMatchWidthAndHeightInstead) {
    ui.SetScreenSize(2400, 1080);
    auto& canvas = MakeCanvas(scene());
    canvas.scaleMode = Canvas::ScaleMode::MatchWidthOrHeight;
    canvas.matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(canvas.scaleFactor(), std::sqrt(1.25f), 1e-4f);  // log-average of 1.25 and 1
    canvas.matchWidthOrHeight = 0;
    EXPECT_NEAR(canvas.scaleFactor(), 1.25f, 1e-4f);
}

// An inactive child takes up neither its width nor a gap: c starts at 10 + 200 + 20 = 230 units,
// as if b were not there. No screen size is set here, so the expectations scale by the canvas's
// own factor.
TEST_F(UiTest, LayoutGroupPlacesActiveChildrenInOrder) {
    auto& canvas = MakeCanvas(scene());
    auto& row = MakeRow(canvas, BottomLeft({1000, 100}), 20);
    row.padding = {10, 0, 10, 0};
    auto& a = MakeRect(row, Sized({200, 50}));
    auto& b = MakeRect(row, Sized({300, 50}));
    auto& c = MakeRect(row, Sized({100, 50}));
    b.SetActive(false);
    Step();
    float k = canvas.scaleFactor();
    EXPECT_NEAR(RectOf(a).worldRect().x, 10 * k, 0.01f);
    EXPECT_NEAR(RectOf(c).worldRect().x, (10 + 200 + 20) * k, 0.01f);
    EXPECT_NEAR(RectOf(c).worldRect().height, 100 * k, 0.01f);  // stretched across

    auto& column = MakeColumn(canvas, TopLeft({400, 900}), 10);
    // Equal sizing ignores the children's own size of zero and divides the column: (900 - 10) / 2
    // = 445 units each.
    column.equalSize = true;
    auto& first = MakeRect(column, Sized({0, 0}));
    auto& second = MakeRect(column, Sized({0, 0}));
    Step();
    Rect r1 = RectOf(first).worldRect(), r2 = RectOf(second).worldRect();
    EXPECT_NEAR(r1.height, 445 * k, 0.01f);
    EXPECT_NEAR(r1.y - r2.yMax(), 10 * k, 0.01f);  // first on top
}

// Layout counts y upwards from the bottom, while the draw list counts it downwards from the top.
// An image resting on the bottom edge therefore has its largest y at the screen height.
TEST_F(UiTest, DrawListIsInTopLeftPixels) {
    ui.SetScreenSize(1280, 720);
    auto& canvas = MakeCanvas(scene());
    auto& img = MakeImage(canvas, BottomLeft({150, 150}), nullptr, {1, 0, 0, 1});
    Step();
    const UiDrawList& list = ui.drawList();
    ASSERT_EQ(list.commands.size(), 1u);
    // An image without a picture is one plain quad, two triangles of three indices.
    EXPECT_EQ(list.commands[0].indexCount, 6u);
    float minY = 1e9f, maxY = -1e9f;
    for (auto& v : list.vertices) minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    EXPECT_NEAR(maxY, 720, 0.01f);         // the bottom edge of the screen
    EXPECT_NEAR(minY, 720 - 100, 0.01f);   // 150 units at 2/3 pixel each
    EXPECT_EQ(list.vertices[0].r, 255);
    EXPECT_EQ(list.vertices[0].g, 0);

    img.gameObject().SetActive(false);
    Step();
    EXPECT_TRUE(ui.drawList().commands.empty());
}

// The looks the interface adds: greyed subtrees, pressed controls, faded groups.
TEST_F(UiTest, GreyedPressedAndFadedLooksReachTheDrawList) {
    ui.SetScreenSize(1920, 1080);
    auto& canvas = MakeCanvas(scene());
    auto& button = MakeButton(canvas, "Buy", Center({400, 120}), ButtonStyle::Success);
    button.label->color = {1, 1, 1, 1};
    // The label is drawn after its button's plate, so the last vertex in the list belongs to the
    // label's text.
    auto alphaOfLastVertex = [&] { return ui.drawList().vertices.back().a; };
    // Reads vertices by fixed position, so it holds only while the button is the first thing drawn
    // on the canvas and its shadow takes the first 16 vertices.
    auto widthDrawn = [&] {
        float x0 = 1e9f, x1 = -1e9f;
        // The plate is the first command's nine-slice after its shadow: its outer corners.
        for (std::size_t i = 16; i < 32; ++i) x0 = std::min(x0, ui.drawList().vertices[i].x), x1 = std::max(x1, ui.drawList().vertices[i].x);
        return x1 - x0;
    };
    Step();
    const std::uint8_t labelWhite = ui.drawList().vertices.back().r;
    EXPECT_EQ(labelWhite, 255);
    EXPECT_NEAR(widthDrawn(), 400, 0.01f);

    button.interactable = false;  // the label greys with its button
    ui.Rebuild();
    EXPECT_LT(ui.drawList().vertices.back().r, 200);
    EXPECT_LT(alphaOfLastVertex(), 255);

    button.interactable = true;
    Input::InjectTouchDown(0, CenterOf(button));
    Step();
    EXPECT_NEAR(widthDrawn(), 400 * button.pressedScale, 0.01f);
    Input::InjectTouchUp(0);
    Step();

    // The group sits on the canvas and fades what is below it. An opaque label becomes 255 * 0.5 =
    // 127.5, rounded to 128. The button has to be interactable again by now, because greying
    // lowers the label's alpha as well.
    canvas.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    ui.Rebuild();
    EXPECT_EQ(alphaOfLastVertex(), 128);
}

}  // namespace
}  // namespace tt::testing
