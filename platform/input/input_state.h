// The input layer's state, shared by the frame logic and the SDL translation.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/input/input.h"

namespace tt::input_detail {

enum class EventKind { TouchDown, TouchMove, TouchUp, KeyDown, KeyUp, ButtonDown, ButtonUp };

struct Event {
    EventKind kind;
    int id = 0;   // finger, key or button
    int pad = 0;
    Vec2 position{0, 0};
};

constexpr int kMaxPads = 4;
constexpr int kKeys = static_cast<int>(Key::Count);
constexpr int kAxes = static_cast<int>(GamepadAxis::Count);
constexpr int kButtons = static_cast<int>(GamepadButton::Count);

struct Pad {
    bool connected = false;
    void* controller = nullptr;  // SDL_GameController*
    int instanceId = -1;
    std::array<float, kAxes> axes{};
    std::array<bool, kButtons> held{}, down{}, up{};
};

struct State {
    int screenWidth = 1280, screenHeight = 720;
    std::uint64_t lastFrame = ~std::uint64_t(0);
    std::vector<Event> pending;
    std::vector<Touch> touches;
    std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
    std::array<Pad, kMaxPads> pads{};
    bool hasAccelerometer = false;
    Vec3 acceleration{0, -1, 0};
    Vec2 mousePosition{0, 0};
    bool hasMouse = false;
    std::array<bool, 3> mouseHeld{};
    float pendingScroll = 0, scroll = 0;
    std::string pendingText, text;
    std::function<bool(Vec2)> overUi;
};

State& S();
// Fingers of SDL mapped to small ids (0 is the mouse's when it is held).
int FingerId(std::int64_t sdlFinger, bool allocate);
void ReleaseFinger(std::int64_t sdlFinger);

}  // namespace tt::input_detail
