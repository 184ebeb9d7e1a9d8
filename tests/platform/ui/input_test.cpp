// The frame's view of touches, keys and pads.
#include "tests/platform/ui/ui_fixture.h"

namespace tt::testing {
namespace {

// Injected events become visible at the next Step. A touch is measured against where it stood in
// the previous frame, and an ended touch stays readable for one frame, so its release can be seen
// before it leaves the list.
TEST_F(UiTest, TouchPhasesAndDeltasPerFrame) {
    Input::InjectTouchDown(3, {100, 100});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // Two moves land before one Step. The frame reports their sum from (100, 100), which is (30,
    // -10), and not the last hop of (20, -5).
    Input::InjectTouchMove(3, {110, 95});
    Input::InjectTouchMove(3, {130, 90});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(30, -10));  // both moves of the frame
    EXPECT_EQ(Input::GetTouch(0).startPosition, Vec2(100, 100));
    Input::InjectTouchUp(3);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::FindTouch(3), nullptr);
}

// Press and release arrive before the same Step, so they are spread over two frames: the first
// shows the press, the second the release. Until then the key reads as held, although its release
// has already been injected.
TEST_F(UiTest, ATapBetweenTwoFramesIsNotLost) {
    Input::InjectTouchDown(0, {50, 50});
    Input::InjectTouchUp(0);
    Input::InjectKey(Key::Space, true);
    Input::InjectKey(Key::Space, false);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_FALSE(Input::GetKeyUp(Key::Space));
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::Space));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKeyUp(Key::Space));
}

TEST_F(UiTest, KeysAndGamepadHeldPressedReleased) {
    Input::InjectKey(Key::W, true);
    Input::InjectButton(GamepadButton::A, true);
    // The stick value is limited to -1..1, so -2 reads as -1.
    Input::InjectAxis(GamepadAxis::LeftX, -2.0f);  // clamped
    Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::W));
    EXPECT_TRUE(Input::GetButtonDown(GamepadButton::A));
    EXPECT_FLOAT_EQ(Input::GetAxis(GamepadAxis::LeftX), -1);
    EXPECT_EQ(Input::gamepadCount(), 1);
    Step();
    EXPECT_TRUE(Input::GetKey(Key::W));
    EXPECT_FALSE(Input::GetKeyDown(Key::W));
    EXPECT_TRUE(Input::GetButton(GamepadButton::A));
    // Without an index the query above finds the injected button; pad 3 received nothing, so its
    // button reads as up.
    EXPECT_FALSE(Input::GetButton(GamepadButton::A, 3));  // another pad
    Input::InjectKey(Key::W, false);
    Input::InjectButton(GamepadButton::A, false);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(Key::W));
    EXPECT_TRUE(Input::GetButtonUp(GamepadButton::A));
    EXPECT_FALSE(Input::GetKey(Key::W));
    EXPECT_FALSE(Input::GetKey(static_cast<Key>(9999)));  // out of range is simply up

    // The accelerometer counts as missing until a first sample arrives, so this check has to come
    // before the injection. The sample can be read at once, with no Step between.
    EXPECT_FALSE(Input::hasAccelerometer());
    Input::InjectAcceleration({0.3f, -0.9f, 0});
    EXPECT_TRUE(Input::hasAccelerometer());
    EXPECT_FLOAT_EQ(Input::acceleration().x, 0.3f);
}

}  // namespace
}  // namespace tt::testing
