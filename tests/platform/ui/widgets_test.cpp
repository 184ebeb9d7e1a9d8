// The controls the menus are made of, driven the way a player drives them.
#include <functional>

#include "platform/ui/drag_widget.h"
#include "platform/ui/key_navigation.h"
#include "tests/platform/ui/ui_fixture.h"

namespace tt::testing {
namespace {

using namespace tt::ui;

TEST_F(UiTest, ToggleNotifiesOnTapAndNotOnSilentSet) {
    auto& canvas = MakeCanvas(scene());
    auto& toggle = MakeToggle(canvas, "Traffic", Center({700, 110}), true);
    std::vector<bool> seen;
    toggle.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });

    toggle.SetIsOnWithoutNotify(false);  // restoring a stored setting
    EXPECT_FALSE(toggle.isOn());
    EXPECT_TRUE(seen.empty());
    toggle.SetIsOn(false);  // no change, no event
    EXPECT_TRUE(seen.empty());

    Tap(toggle);
    EXPECT_TRUE(toggle.isOn());
    // The label is part of the row: a tap on it toggles too.
    Tap(*toggle.label);
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));

    toggle.interactable = false;
    Tap(toggle);
    EXPECT_FALSE(toggle.isOn());
}

TEST_F(UiTest, DropdownOpensChoosesAndClosesFromOutside) {
    auto& canvas = MakeCanvas(scene());
    auto& dd = MakeDropdown(canvas, Center({500, 100}, {0, 300}), {"Low", "Medium", "High", "Ultra"}, 1);
    std::vector<int> seen;
    dd.onValueChanged.AddListener([&](int v) { seen.push_back(v); });
    EXPECT_EQ(dd.captionText(), "Medium");

    dd.SetValueWithoutNotify(3);
    EXPECT_EQ(dd.value(), 3);
    dd.SetValueWithoutNotify(99);  // clamped into the options
    EXPECT_EQ(dd.value(), 3);
    EXPECT_TRUE(seen.empty());

    Tap(dd);
    ASSERT_TRUE(dd.isOpen());
    GameObject* item = dd.listObject()->Find("Panel/Viewport/Content/Item 0");
    ASSERT_NE(item, nullptr);
    Tap(*item->GetComponent<Button>());
    EXPECT_FALSE(dd.isOpen());
    EXPECT_EQ(dd.value(), 0);
    EXPECT_EQ(seen, (std::vector<int>{0}));

    // A tap beside the list closes it and changes nothing; widgets under the blocker get nothing.
    auto& under = MakeButton(canvas, "Under", BottomLeft({200, 100}, {10, 10}));
    int underClicks = 0;
    under.onClick.AddListener([&] { ++underClicks; });
    Tap(dd);
    ASSERT_TRUE(dd.isOpen());
    Tap(under);
    EXPECT_FALSE(dd.isOpen());
    EXPECT_EQ(underClicks, 0);
    EXPECT_EQ(seen.size(), 1u);

    // Choosing the option already chosen closes without an event.
    Tap(dd);
    Tap(*dd.listObject()->Find("Panel/Viewport/Content/Item 0")->GetComponent<Button>());
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(UiTest, LongDropdownListScrollsWithoutChoosingAndThenChooses) {
    auto& canvas = MakeCanvas(scene());
    std::vector<std::string> tracks;
    for (int i = 0; i < 12; ++i) tracks.push_back("Faixa " + std::to_string(i + 1));
    auto& dd = MakeDropdown(canvas, TopLeft({500, 100}, {100, 100}), tracks, 0);
    dd.maxVisibleItems = 4;
    Tap(dd);
    ASSERT_TRUE(dd.isOpen());
    GameObject* content = dd.listObject()->Find("Panel/Viewport/Content");
    ASSERT_NE(content, nullptr);
    GameObject* last = content->Find("Item 11");
    Rect view = RectOf(*dd.listObject()->Find("Panel/Viewport")).worldRect();
    EXPECT_LT(RectOf(*last).worldRect().yMax(), view.y);  // below the fold

    // Swiping up over the items scrolls; the item under the finger is not chosen.
    Vec2 start = RectOf(*content->Find("Item 3")).worldRect().center();
    Drag(start, start + Vec2(0, 2000), 5);
    EXPECT_TRUE(dd.isOpen());
    EXPECT_EQ(dd.value(), 0);
    Rect lastRect = RectOf(*last).worldRect();
    EXPECT_NEAR(lastRect.y, view.y, 1.0f);  // scrolled to the end, no further
    Tap(lastRect.center());
    EXPECT_EQ(dd.value(), 11);
    EXPECT_FALSE(dd.isOpen());
}

TEST_F(UiTest, SliderDragsInWholeNumbersWithinItsRange) {
    ui.SetScreenSize(1920, 1080);
    auto& canvas = MakeCanvas(scene());
    auto& slider = MakeSlider(canvas, BottomLeft({1000, 80}, {100, 100}), 1, 10, 4, true);
    std::vector<float> seen;
    slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    slider.SetValue(6.4f);
    EXPECT_FLOAT_EQ(slider.value(), 6);
    slider.SetValueWithoutNotify(42);
    EXPECT_FLOAT_EQ(slider.value(), 10);

    Rect r = RectOf(slider.gameObject()).worldRect();
    Drag({r.x + r.width * 0.5f, r.center().y}, {r.x - 500, r.center().y});  // past the left end
    EXPECT_FLOAT_EQ(slider.value(), 1);
    for (float v : seen) EXPECT_EQ(v, std::round(v)) << "every reported value is whole";
    EXPECT_EQ(seen.back(), 1);

    slider.wholeNumbers = false;
    slider.minValue = 0;
    slider.maxValue = 1;
    Tap({r.xMax() + 50, r.center().y});  // beside it: nothing
    EXPECT_FLOAT_EQ(slider.value(), 1);
    Tap({r.x + 40 + (r.width - 80) * 0.25f, r.center().y});  // a quarter along the handle's travel
    EXPECT_NEAR(slider.value(), 0.25f, 0.01f);
}

TEST_F(UiTest, JoystickStaysInRangeAndSpringsBack) {
    auto& canvas = MakeCanvas(scene());
    auto& stick = MakeJoystick(canvas, BottomLeft({360, 360}, {80, 80}));
    Vec2 c = CenterOf(stick);
    Input::InjectTouchDown(0, c);
    Step();
    EXPECT_EQ(stick.Direction(), Vec2(0, 0));
    Input::InjectTouchMove(0, c + Vec2(2000, 0));  // far past the rim
    Step();
    EXPECT_NEAR(stick.Horizontal(), 1, 1e-5f);
    EXPECT_NEAR(stick.Vertical(), 0, 1e-5f);
    Input::InjectTouchMove(0, c + Vec2(-300, 300));
    Step();
    EXPECT_LE(glm::length(stick.Direction()), 1.0001f);
    EXPECT_LT(stick.Horizontal(), 0);
    EXPECT_GT(stick.Vertical(), 0);  // up is positive
    Input::InjectTouchMove(0, c + Vec2(1, 1));  // inside the dead zone
    Step();
    EXPECT_EQ(stick.Direction(), Vec2(0, 0));
    Input::InjectTouchMove(0, c + Vec2(0, -1000));
    Step();
    EXPECT_NEAR(stick.Vertical(), -1, 1e-5f);
    Input::InjectTouchUp(0);
    Step();
    EXPECT_EQ(stick.Direction(), Vec2(0, 0));
    EXPECT_FALSE(stick.isHeld());
    // Touching outside the round base does not grab it.
    Rect r = RectOf(stick.gameObject()).worldRect();
    Input::InjectTouchDown(0, {r.x + 2, r.y + 2});
    Step();
    EXPECT_FALSE(stick.isHeld());
}

// One finger holds a slider or a stick: a second finger on it changes
// nothing, and hiding the widget lets go of it.
TEST_F(UiTest, AHeldSliderOrStickFollowsOnlyTheFingerThatTookIt) {
    ui.SetScreenSize(1920, 1080);
    auto& canvas = MakeCanvas(scene());
    auto& slider = MakeSlider(canvas, BottomLeft({1000, 80}, {100, 100}), 0, 1, 0.5f, false);
    auto& stick = MakeJoystick(canvas, BottomLeft({360, 360}, {100, 400}));
    Rect sr = RectOf(slider.gameObject()).worldRect();
    Vec2 sc = CenterOf(stick);
    struct Case {
        DragWidget* widget;
        std::function<float()> reading;
        Vec2 grab, other;
    } cases[] = {
        {&slider, [&] { return slider.value(); }, {sr.x + sr.width * 0.3f, sr.center().y}, {sr.xMax() - 5, sr.center().y}},
        {&stick, [&] { return stick.Horizontal(); }, sc + Vec2(120, 0), sc + Vec2(-60, 0)},
    };
    for (const Case& c : cases) {
        Input::InjectTouchDown(0, c.grab);
        Step();
        ASSERT_TRUE(c.widget->isHeld());
        float held = c.reading();
        Input::InjectTouchDown(1, c.other);
        Step();
        Input::InjectTouchMove(1, c.other + Vec2(-2000, 0));
        Step();
        EXPECT_FLOAT_EQ(c.reading(), held) << "a second finger moved it";
        Input::InjectTouchUp(1);
        Input::InjectTouchUp(0);
        Step();
        EXPECT_FALSE(c.widget->isHeld());
        Input::InjectTouchDown(0, c.grab);
        Step();
        c.widget->gameObject().SetActive(false);
        EXPECT_FALSE(c.widget->isHeld());
        c.widget->gameObject().SetActive(true);
        Input::InjectTouchUp(0);
        Step();
    }
}

TEST_F(UiTest, ColorPickerReportsDragsAndIsSettableSilently) {
    auto& canvas = MakeCanvas(scene());
    auto& picker = MakeColorPicker(canvas, Center({600, 600}), {0, 0, 1, 1});
    std::vector<Color> seen;
    picker.onValueChanged.AddListener([&](Color c) { seen.push_back(c); });
    EXPECT_NEAR(picker.hue(), 2.0f / 3.0f, 1e-4f);

    picker.SetColor({1, 0.5f, 0, 1});
    EXPECT_TRUE(seen.empty());
    Color back = picker.GetColor();
    EXPECT_NEAR(back.r, 1, 1e-4f);
    EXPECT_NEAR(back.g, 0.5f, 1e-4f);
    EXPECT_NEAR(back.b, 0, 1e-4f);

    // The square's top-right corner is full saturation and value; its bottom is black.
    ColorPicker::Geometry g = picker.Measure(RectOf(picker.gameObject()).worldRect());
    Drag(g.square.center(), g.square.max() + Vec2(50, 50), 3);
    ASSERT_GE(seen.size(), 3u);  // every move reports
    EXPECT_NEAR(picker.saturation(), 1, 1e-4f);
    EXPECT_NEAR(picker.brightness(), 1, 1e-4f);
    Drag(g.square.center(), {g.square.center().x, g.square.y - 40}, 2);
    EXPECT_NEAR(picker.brightness(), 0, 1e-4f);

    // On the ring: the right side is red (hue 0), the top a quarter of the way round.
    Tap(g.center + Vec2((g.inner + g.outer) * 0.5f, 0));
    EXPECT_NEAR(picker.hue(), 0, 1e-3f);
    Tap(g.center + Vec2(0, (g.inner + g.outer) * 0.5f));
    EXPECT_NEAR(picker.hue(), 0.25f, 1e-3f);
}

TEST_F(UiTest, SlidePanelReportsTheEndOfEachRunEvenWhilePaused) {
    auto& canvas = MakeCanvas(scene());
    auto& panel = MakeSlidePanel(canvas, Right({600, 900}, 0), {600, 0});
    int opened = 0, closed = 0;
    panel.onOpened.AddListener([&] { ++opened; });
    panel.onClosed.AddListener([&] { ++closed; });
    auto& rt = RectOf(panel.gameObject());
    EXPECT_EQ(rt.anchoredPosition, Vec2(600, 0));  // starts closed, off screen

    engine.SetTimeScale(0);  // the pause menu
    panel.SetBool("Open", true);
    Step(5);
    EXPECT_TRUE(panel.isMoving());
    EXPECT_EQ(opened, 0);
    Step(30);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(rt.anchoredPosition, Vec2(0, 0));
    Step(10);
    EXPECT_EQ(opened, 1);  // once

    panel.SetBool("Open", false);
    Step(30);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rt.anchoredPosition, Vec2(600, 0));
    panel.SetBool("Open", false);  // already closed: nothing runs, nothing reported
    Step(30);
    EXPECT_EQ(closed, 1);
}

TEST_F(UiTest, HingeSwingsToItsAuthoredAngleAndBack) {
    GameObject& door = scene().CreateObject("Door");
    door.transform().localRotation = Euler(0, 10, 0);
    auto& hinge = door.AddComponent<HingeAnimator>();
    hinge.axis = {0, 1, 0};
    hinge.openAngle = -70;
    int opened = 0;
    hinge.onOpened.AddListener([&] { ++opened; });
    hinge.SetBool("Open", !hinge.GetBool("Open"));
    Step(10);
    float mid = door.transform().localEulerAngles().y;
    EXPECT_TRUE((mid < 10 && mid > 0) || mid > 300) << mid;  // on its way
    Step(60);
    EXPECT_EQ(opened, 1);
    EXPECT_NEAR(glm::dot(door.transform().localRotation, Euler(0, -60, 0)), 1, 1e-4f);
    hinge.SetBool("Open", !hinge.GetBool("Open"));  // pressed twice: back to the first state
    Step(60);
    EXPECT_NEAR(std::abs(glm::dot(door.transform().localRotation, Euler(0, 10, 0))), 1, 1e-4f);
}

}  // namespace
}  // namespace tt::testing

namespace tt::testing {
namespace {

using namespace tt::ui;

// The keys' focus ring follows the button's shape: a ring round a round button,
// a frame round a square one.
TEST_F(UiTest, TheFocusRingFollowsTheShapeOfTheButton) {
    ui.SetScreenSize(1920, 1080);
    auto& canvas = MakeCanvas(scene());
    Button& disc = MakeButton(canvas, "", Left({130, 130}, 200), ButtonStyle::Round, nullptr, "disc");
    Button& plate = MakeButton(canvas, "Go", Right({400, 130}, 200), ButtonStyle::Secondary, nullptr, "plate");
    auto& nav = canvas.gameObject().AddComponent<KeyNavigation>();
    Step();
    auto ringDrawn = [&]() -> const UiDrawCommand* {
        for (const UiDrawCommand& c : ui.drawList().commands)
            if (c.picture && c.picture->name.rfind("ui.ring.", 0) == 0) return &c;
        return nullptr;
    };
    nav.Focus(&disc);
    Step();
    const UiDrawCommand* ring = ringDrawn();
    ASSERT_NE(ring, nullptr) << "a round button gets a ring";
    // Square around the disc, a little outside it.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (std::uint32_t i = 0; i < ring->indexCount; ++i) {
        const auto& v = ui.drawList().vertices[ui.drawList().indices[ring->firstIndex + i]];
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    Rect d = RectOf(disc.gameObject()).worldRect();
    EXPECT_NEAR(x1 - x0, y1 - y0, 0.5f);
    EXPECT_GT(x1 - x0, d.width);
    EXPECT_NEAR((x0 + x1) * 0.5f, d.center().x, 0.5f);
    nav.Focus(&plate);
    Step();
    EXPECT_EQ(ringDrawn(), nullptr) << "a square button keeps the square frame";
}

}  // namespace
}  // namespace tt::testing
