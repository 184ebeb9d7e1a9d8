// Which widget a touch reaches, and when it becomes a click or a drag.
#include "tests/platform/ui/ui_fixture.h"

namespace tt::testing {
namespace {

using namespace tt::ui;

TEST_F(UiTest, TapClicksOnceAndReleaseOutsideCancels) {
    auto& canvas = MakeCanvas(scene());
    auto& button = MakeButton(canvas, "Play", Center({400, 140}));
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    Tap(button);
    EXPECT_EQ(clicks, 1);

    // Down on the button, up far away: no click, and the pressed look goes.
    Drag(CenterOf(button), {10, 10});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.isPressed());
}

TEST_F(UiTest, NonInteractableButtonIgnoresTapsAndBlocksWhatIsBeneath) {
    auto& canvas = MakeCanvas(scene());
    auto& below = MakeButton(canvas, "Below", Center({400, 140}));
    auto& top = MakeButton(canvas, "Top", Center({400, 140}));
    int belowClicks = 0, topClicks = 0;
    below.onClick.AddListener([&] { ++belowClicks; });
    top.onClick.AddListener([&] { ++topClicks; });
    top.interactable = false;

    Tap(top);
    EXPECT_EQ(topClicks, 0);
    EXPECT_EQ(belowClicks, 0);
    top.Press();  // what a script would call: still refused
    EXPECT_EQ(topClicks, 0);

    top.interactable = true;
    Tap(top);
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(belowClicks, 0);  // the topmost widget wins
}

TEST_F(UiTest, HigherSortOrderWinsAndHiddenObjectsTakeNothing) {
    auto& front = MakeCanvas(scene(), "Front", 10);
    auto& back = MakeCanvas(scene(), "Back", 0);  // made later, drawn first
    auto& a = MakeButton(front, "A", Center({300, 300}));
    auto& b = MakeButton(back, "B", Center({300, 300}));
    int aClicks = 0, bClicks = 0;
    a.onClick.AddListener([&] { ++aClicks; });
    b.onClick.AddListener([&] { ++bClicks; });

    Tap(b);
    EXPECT_EQ(aClicks, 1);
    EXPECT_EQ(bClicks, 0);

    a.gameObject().SetActive(false);
    Tap(b);
    EXPECT_EQ(bClicks, 1);

    // A group that lets touches through passes them to the canvas below.
    a.gameObject().SetActive(true);
    front.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    Tap(b);
    EXPECT_EQ(bClicks, 2);
    EXPECT_EQ(aClicks, 1);
}

TEST_F(UiTest, ClickHandlersCanBeClearedAndReplacedFromInsideAHandler) {
    auto& canvas = MakeCanvas(scene());
    auto& button = MakeButton(canvas, "Enter", Center({300, 120}));
    std::vector<std::string> calls;
    button.onClick.AddListener([&] { calls.push_back("first"); });
    button.onClick.AddListener([&] {
        calls.push_back("second");
        // The house panel rebinds the enter button like this.
        button.onClick.RemoveAllListeners();
        button.onClick.AddListener([&] { calls.push_back("new"); });
    });
    Tap(button);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    Tap(button);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "new"}));
    button.onClick.RemoveAllListeners();
    Tap(button);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(UiTest, DragAreaReportsDeltasAndTakesTheDragFromAButtonOnIt) {
    auto& canvas = MakeCanvas(scene());
    auto& area = MakeDragArea(canvas, Fill());
    auto& button = MakeButton(area, "On the area", Center({300, 120}));
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Vec2 total{0, 0};
    int begins = 0, ends = 0;
    area.onBeginDrag.AddListener([&](const PointerEvent&) { ++begins; });
    area.onDrag.AddListener([&](const PointerEvent& e) { total += e.delta; });
    area.onEndDrag.AddListener([&](const PointerEvent&) { ++ends; });

    Drag({100, 100}, {160, 60});
    EXPECT_FLOAT_EQ(total.x, 60);
    EXPECT_FLOAT_EQ(total.y, -40);
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);

    // Starting on the button and dragging: the area pans, the button does not click.
    total = {0, 0};
    Vec2 c = CenterOf(button);
    Drag(c, c + Vec2(0, 100));
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(total.y, 100);
    // A short wobble under the drag threshold is still a click.
    Drag(c, c + Vec2(2, 1), 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, PinchReportsFingerDistances) {
    auto& canvas = MakeCanvas(scene());
    auto& area = MakeDragArea(canvas, Fill());
    std::vector<PinchEvent> pinches;
    area.onPinch.AddListener([&](const PinchEvent& p) { pinches.push_back(p); });
    Input::InjectTouchDown(0, {500, 300});
    Input::InjectTouchDown(1, {700, 300});
    Step();
    Input::InjectTouchMove(0, {450, 300});
    Input::InjectTouchMove(1, {750, 300});
    Step();
    ASSERT_EQ(pinches.size(), 1u);
    EXPECT_FLOAT_EQ(pinches[0].previousDistance, 200);
    EXPECT_FLOAT_EQ(pinches[0].currentDistance, 300);
    Input::InjectScroll(2);
    Input::InjectTouchUp(0);
    Input::InjectTouchUp(1);
    Step();
    ASSERT_EQ(pinches.size(), 2u);  // the wheel, at the mouse
    EXPECT_FLOAT_EQ(pinches[1].scrollDelta, 2);
}

TEST_F(UiTest, PointerOverInterfaceFollowsRaycastTargets) {
    auto& canvas = MakeCanvas(scene());
    auto& panel = MakePanel(canvas, TopLeft({400, 300}));
    auto& label = MakeText(canvas, "Just a caption", BottomRight({400, 200}));
    Vec2 onPanel = CenterOf(panel), onLabel = CenterOf(label), empty{640, 360};

    Input::InjectTouchDown(0, onPanel);
    Input::InjectTouchDown(1, onLabel);
    Input::InjectTouchDown(2, empty);
    Step();
    EXPECT_TRUE(Input::IsPointerOverUI(0));
    EXPECT_FALSE(Input::IsPointerOverUI(1));  // texts do not take touches
    EXPECT_FALSE(Input::IsPointerOverUI(2));
    EXPECT_FALSE(Input::IsPointerOverUI(7));  // no such finger

    panel.gameObject().SetActive(false);  // seen from the next frame on
    Step();
    EXPECT_FALSE(Input::IsPointerOverUI(0));
}

TEST_F(UiTest, ADesktopMouseHoveringAButtonGrowsIt) {
    auto& canvas = MakeCanvas(scene());
    auto& button = MakeButton(canvas, "Garage", Center({400, 140}));
    auto& off = MakeButton(canvas, "Locked", TopLeft({400, 140}));
    off.interactable = false;
    Step();
    EXPECT_FALSE(button.isHovered());  // a touch screen has no pointer to hover
    Input::InjectMouseMove(CenterOf(button));
    Step();
    EXPECT_TRUE(button.isHovered());
    Input::InjectMouseMove(CenterOf(off));
    Step();
    EXPECT_FALSE(button.isHovered());
    EXPECT_FALSE(off.isHovered());  // greyed controls do not react
    Input::InjectMouseMove(CenterOf(button));
    Step();
    button.gameObject().SetActive(false);
    Input::InjectMouseMove({5, 5});
    Step();
    button.gameObject().SetActive(true);
    EXPECT_FALSE(button.isHovered());
}

TEST_F(UiTest, DestroyingAPressedWidgetMidTouchIsHarmless) {
    auto& canvas = MakeCanvas(scene());
    auto& button = MakeButton(canvas, "Gone", Center({300, 120}));
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Input::InjectTouchDown(0, CenterOf(button));
    Step();
    Destroy(&button.gameObject());
    Step();
    Input::InjectTouchUp(0);
    Step();
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace tt::testing
