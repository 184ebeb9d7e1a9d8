// SDL's events as the window delivers them, through the input layer.
#include <SDL.h>

#include "tests/platform/ui/ui_fixture.h"

namespace tt::testing {
namespace {

// Builds a mouse event as SDL would send it, with y counted from the top. The which field names
// the mouse; SDL_TOUCH_MOUSEID there marks a click that SDL made from a touch.
SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1 with y downwards, not in
// pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL's y is turned over using the screen height: 720 - 20 = 700. The later move to 10 from the
// top gives 710, hence a delta of +10.
TEST_F(UiTest, LeftMouseButtonIsTouchZeroWithYUp) {
    ui.SetScreenSize(1280, 720);
    SDL_Event down = MouseButton(true, 100, 20);
    Input::HandleSdlEvent(&down);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(100, 700));  // 20 from the top
    // The button state in this event stays zero, so the drag depends on the press handled earlier.
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 130;
    move.motion.y = 10;
    Input::HandleSdlEvent(&move);
    Step();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(30, 10));  // moved up: positive y
    SDL_Event up = MouseButton(false, 130, 10);
    SDL_Event right = MouseButton(true, 5, 5, SDL_BUTTON_RIGHT);
    SDL_Event touchMouse = MouseButton(true, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);  // echo of a finger
    for (SDL_Event* e : {&up, &right, &touchMouse}) Input::HandleSdlEvent(e);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // SDL numbers the right button 3; here it is index 1.
    EXPECT_TRUE(Input::GetMouseButton(1));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);  // neither the right button nor the echo is a touch
}

// SDL's finger ids can be any number, so each new finger gets the lowest free small id instead:
// 9001 becomes 0 and 42 becomes 1. Positions scale to the screen with y turned over, so a finger
// at y = 0.0 lands at 500.
TEST_F(UiTest, FingersGetSmallIdsAndAKeyMapsToOurs) {
    ui.SetScreenSize(1000, 500);
    SDL_Event a = Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f);
    SDL_Event b = Finger(SDL_FINGERDOWN, 42, 0.75f, 0.0f);
    Input::HandleSdlEvent(&a);
    Input::HandleSdlEvent(&b);
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(250, 250));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, Vec2(750, 500));
    // The release carries its own position, 0.3 * 1000 = 300, and no move event comes before it.
    SDL_Event upA = Finger(SDL_FINGERUP, 9001, 0.3f, 0.5f);
    Input::HandleSdlEvent(&upA);
    Step();
    EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(Input::FindTouch(0)->position, Vec2(300, 250));  // where it left the glass
    // The ended touch leaves the list in this frame, before the next finger goes down. Finger 42
    // is still held and keeps id 1, so 0 is the free one.
    Step();
    SDL_Event c = Finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f);
    Input::HandleSdlEvent(&c);
    Step();
    ASSERT_NE(Input::FindTouch(0), nullptr);  // the freed id is used again
    EXPECT_NE(Input::FindTouch(1), nullptr);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    Input::HandleSdlEvent(&key);
    // The same event is sent again as a repeat, within the frame of the real press.
    key.key.repeat = 1;  // auto-repeat is not a new press
    Input::HandleSdlEvent(&key);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    key.type = SDL_KEYUP;
    key.key.repeat = 0;
    Input::HandleSdlEvent(&key);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    Input::HandleSdlEvent(nullptr);  // ignored
}

}  // namespace
}  // namespace tt::testing
