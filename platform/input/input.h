// Player input: touches, keys, gamepads and tilt, read per frame.
//
// Screen positions are pixels with the origin at the bottom left and y up
// (dragging a finger upwards gives a positive delta.y), the same space as the
// interface's rectangles. On the desktop the left mouse button is touch 0.
//
// Events arrive between frames through HandleSdlEvent; the frame's view is
// fixed at the start of each frame (InputSystem::OnFrameStart), so every
// component sees the same touches and keys during a frame. A touch that goes
// down and up between two frames is still seen as Began, then Ended a frame
// later, so quick taps are never lost.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace tt {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};       // pixels, bottom-left origin
    Vec2 deltaPosition{0, 0};  // since the previous frame
    Vec2 startPosition{0, 0};  // where it went down
    TouchPhase phase = TouchPhase::Began;
};

// Keys of our own, independent of SDL's numbering.
enum class Key : int {
    Unknown = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Enter, Escape, Backspace, Tab,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, Comma, Period, PageUp, PageDown, Home, End, Delete, Insert,
    Count
};

enum class GamepadAxis : int { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };
enum class GamepadButton : int {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight, Count
};

class Input {
public:
    // ---- touches (mouse as touch 0 on the desktop) ----
    static int touchCount();
    static const Touch& GetTouch(int index);          // 0 … touchCount()-1
    static const Touch* FindTouch(int fingerId);      // null when that finger is not down
    static const std::vector<Touch>& touches();
    // "Is this touch over an interface element" (a raycast-target widget),
    // as the interface was laid out at the start of this frame.
    static bool IsPointerOverUI(int fingerId = 0);
    // The mouse pointer (also when no button is held) and the wheel this frame.
    // hasMouse: a real mouse has moved over the window (touch screens have none).
    static bool hasMouse();
    static Vec2 mousePosition();
    static float mouseScrollDelta();  // notches, positive away from the player
    static bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle

    // ---- keyboard ----
    static bool GetKey(Key key);      // held
    static bool GetKeyDown(Key key);  // went down this frame
    static bool GetKeyUp(Key key);    // went up this frame
    // Unicode text typed this frame (UTF-8).
    static const std::string& textInput();

    // ---- gamepads (SDL game controllers) ----
    static int gamepadCount();
    static float GetAxis(GamepadAxis axis, int pad = 0);  // sticks -1 … 1 (y up positive), triggers 0 … 1
    static bool GetButton(GamepadButton button, int pad = 0);
    static bool GetButtonDown(GamepadButton button, int pad = 0);
    static bool GetButtonUp(GamepadButton button, int pad = 0);

    // ---- tilt ----
    static bool hasAccelerometer();
    // In g, device held in landscape: x to the right, y up, z towards the player.
    static Vec3 acceleration();

    // ---- the program ----
    // Translates one SDL event (SDL_Event*). Safe to call with any event.
    static void HandleSdlEvent(const void* sdlEvent);
    // The window's drawable size, for flipping SDL's y-down coordinates.
    static void SetScreenSize(int width, int height);
    // Fixes the frame's view; idempotent within a frame (called with the
    // engine's frame count by InputSystem and by the interface).
    static void BeginFrame(std::uint64_t frame);
    // Forgets every touch, key and axis (scene tests start clean).
    static void Reset();
    // Installed by the interface layer to answer IsPointerOverUI.
    static void SetPointerOverUIQuery(std::function<bool(Vec2 position)> query);

    // ---- test injection (headless tests of every scene) ----
    // Positions in pixels, bottom-left origin; applied at the next frame start.
    static void InjectTouchDown(int fingerId, Vec2 position);
    static void InjectTouchMove(int fingerId, Vec2 position);
    static void InjectTouchUp(int fingerId);
    static void InjectKey(Key key, bool down);
    static void InjectAxis(GamepadAxis axis, float value, int pad = 0);
    static void InjectButton(GamepadButton button, bool down, int pad = 0);
    static void InjectAcceleration(const Vec3& g);  // also makes hasAccelerometer() true
    static void InjectScroll(float notches);
    static void InjectMouseMove(Vec2 position);  // hovering, no button
};

// Advances the input view at the start of every frame and opens gamepads and
// the accelerometer when SDL reports them. Construct one per Engine.
class InputSystem : public EngineSystem {
public:
    explicit InputSystem(Engine& engine);
    ~InputSystem() override;
    void OnFrameStart() override;

private:
    Engine& engine_;
};

}  // namespace tt
