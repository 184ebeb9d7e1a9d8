// SDL events to the input layer's queue; gamepads and the accelerometer.
#include <SDL.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/input_state.h"

namespace tt {

using namespace input_detail;

namespace {

// The ranges are mapped by offset, which needs letters, digits and F1 to F12 to be consecutive
// both in SDL and in Key: SDLK_c is 2 past SDLK_a and gives Key::C. Keycodes follow the keyboard
// layout, so a letter is the one the layout produces, not a fixed place on the keyboard. Keys
// without a counterpart give Unknown, which the caller drops.
Key MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>((int)Key::A + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>((int)Key::Num0 + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>((int)Key::F1 + (k - SDLK_F1));
    switch (k) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;  // Android's back button
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftCtrl;
    case SDLK_RCTRL: return Key::RightCtrl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    case SDLK_MINUS: case SDLK_KP_MINUS: return Key::Minus;
    case SDLK_EQUALS: case SDLK_KP_PLUS: return Key::Equals;
    case SDLK_COMMA: return Key::Comma;
    case SDLK_PERIOD: return Key::Period;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_INSERT: return Key::Insert;
    default: return Key::Unknown;
    }
}

// Finds the slot of an SDL instance id, or -1. Checking connected keeps an empty slot's id from
// matching.
int PadIndex(SDL_JoystickID instance) {
    for (int i = 0; i < kMaxPads; ++i)
        if (S().pads[i].connected && S().pads[i].instanceId == instance) return i;
    return -1;
}

// Takes a device index, which is only good for opening; later events name the pad by instance id,
// so that is what the slot stores.
void OpenPad(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    if (PadIndex(id) >= 0) {
        // SDL counts opens of the same controller, so this close only undoes the second open and
        // the pad in its slot keeps working.
        SDL_GameControllerClose(c);  // already open (SDL reports pads present at start twice)
        return;
    }
    for (auto& p : S().pads) {
        if (p.connected) continue;
        p = Pad{};
        p.connected = true;
        p.controller = c;
        p.instanceId = id;
        const char* name = SDL_GameControllerName(c);
        Log::Info(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
        return;
    }
    // All slots are taken: the pad is let go, and its later events find no slot and are ignored.
    SDL_GameControllerClose(c);
}

void ClosePad(SDL_JoystickID instance) {
    int i = PadIndex(instance);
    if (i < 0) return;
    if (S().pads[i].controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(S().pads[i].controller));
    // Clearing the slot frees it for the next pad and drops the axis values, so a stick held while
    // unplugging does not stay pushed.
    S().pads[i] = Pad{};
}

// Returns -1 for buttons that have no GamepadButton, which the caller drops.
int MapButton(Uint8 b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return (int)GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return (int)GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return (int)GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return (int)GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return (int)GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return (int)GamepadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START: return (int)GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return (int)GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return (int)GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return (int)GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return (int)GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return (int)GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return (int)GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return (int)GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return (int)GamepadButton::DpadRight;
    default: return -1;
    }
}

float MapAxisValue(Uint8 axis, Sint16 raw) {
    // The raw range is lopsided: -32768 / 32767 is slightly below -1, hence the clamp. SDL reports
    // a stick pushed fully up as -32768, which ends as +1.
    float v = std::clamp(raw / 32767.0f, -1.0f, 1.0f);
    if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;  // up is positive
    return v;
}

Vec2 Flip(float x, float y) { return {x, static_cast<float>(S().screenHeight) - y}; }

// Window coordinates can differ from drawable pixels (high-DPI windows).
Vec2 MousePixels(Uint32 windowId, int x, int y) {
    // The scale stays 1 when the window can't be found or has no size, which also avoids dividing
    // by zero.
    float sx = 1, sy = 1;
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        if (ww > 0 && wh > 0) {
            // A 1280x720 window with 2560x1440 drawable pixels has a scale of 2: (100, 50) becomes
            // (200, 100), then (200, 1340) after the flip.
            sx = static_cast<float>(S().screenWidth) / ww;
            sy = static_cast<float>(S().screenHeight) / wh;
        }
    }
    return Flip(x * sx, y * sy);
}

// Opened by InputSystem's constructor and closed by its destructor; null while there is none. It
// stands at file level because the static HandleSdlEvent needs it.
SDL_Sensor* gAccelerometer = nullptr;

}  // namespace

// Touches, keys and pad buttons are queued in order of arrival, since each press and release
// counts. Mouse position, stick axes and tilt just overwrite the last value, as only the newest
// matters.
void Input::HandleSdlEvent(const void* sdlEvent) {
    if (!sdlEvent) return;
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    State& s = S();
    switch (e.type) {
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches come as finger events
        s.mousePosition = MousePixels(e.motion.windowID, e.motion.x, e.motion.y);
        s.hasMouse = true;
        // Only a held left button makes touch 0 move; hovering updates the position alone.
        if (s.mouseHeld[0]) s.pending.push_back({EventKind::TouchMove, 0, 0, s.mousePosition});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // SDL also makes mouse events out of finger touches; without this check a finger would
        // count a second time as touch 0.
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
              : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
        if (b < 0) break;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        s.mousePosition = MousePixels(e.button.windowID, e.button.x, e.button.y);
        s.hasMouse = true;
        // Only a change of the left button makes a touch event, so a repeated down does not start
        // touch 0 twice. The held flag has to be updated after this comparison.
        if (b == 0 && down != s.mouseHeld[0])
            s.pending.push_back({down ? EventKind::TouchDown : EventKind::TouchUp, 0, 0, s.mousePosition});
        s.mouseHeld[b] = down;
        break;
    }
    case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        // Adds up, so two steps of 0.5 between frames give 1 notch. The whole-number value is used
        // when the precise one is 0.
        s.pendingScroll += e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        bool down = e.type == SDL_FINGERDOWN;
        int id = FingerId(e.tfinger.fingerId, down);
        if (id < 0) break;
        // SDL gives finger positions as fractions of the window with y down: (0.5, 0.25) on
        // 1920x1080 becomes (960, 810).
        Vec2 p{e.tfinger.x * s.screenWidth, (1.0f - e.tfinger.y) * s.screenHeight};
        EventKind kind = down ? EventKind::TouchDown : e.type == SDL_FINGERUP ? EventKind::TouchUp : EventKind::TouchMove;
        if (kind == EventKind::TouchUp) {
            // Moves the finger to where it lifted before the up event, so travel since its last
            // motion event is not lost. The id was looked up above, before ReleaseFinger gives it
            // back.
            s.pending.push_back({EventKind::TouchMove, id, 0, p});
            ReleaseFinger(e.tfinger.fingerId);
        }
        s.pending.push_back({kind, id, 0, p});
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat from a held key would otherwise look like new presses.
        if (e.key.repeat) break;
        Key k = MapKey(e.key.keysym.sym);
        if (k == Key::Unknown) break;
        s.pending.push_back({e.type == SDL_KEYDOWN ? EventKind::KeyDown : EventKind::KeyUp, (int)k, 0, {}});
        break;
    }
    case SDL_TEXTINPUT:
        // Appended, because several text events can arrive before one frame.
        s.pendingText += e.text.text;
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // Here which is a device index; in the removed event below it is an instance id.
        OpenPad(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        ClosePad(e.cdevice.which);
        break;
    case SDL_CONTROLLERAXISMOTION: {
        int pad = PadIndex(e.caxis.which);
        if (pad < 0 || e.caxis.axis >= kAxes) break;
        // SDL's axis number serves directly as the index, so GamepadAxis must keep SDL's order.
        s.pads[pad].axes[e.caxis.axis] = MapAxisValue(e.caxis.axis, e.caxis.value);
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        int pad = PadIndex(e.cbutton.which);
        int b = MapButton(e.cbutton.button);
        if (pad < 0 || b < 0) break;
        s.pending.push_back({e.type == SDL_CONTROLLERBUTTONDOWN ? EventKind::ButtonDown : EventKind::ButtonUp, b, pad, {}});
        break;
    }
    case SDL_SENSORUPDATE:
        // Other sensors send this event too, so the id has to match.
        if (gAccelerometer && e.sensor.which == SDL_SensorGetInstanceID(gAccelerometer)) {
            // Device axes are those of the phone held upright; the game is
            // played in landscape with the top of the phone to the left.
            const float* d = e.sensor.data;
            // Division by standard gravity turns m/s² into g: a reading of 9.80665 on the device's
            // x axis alone becomes (0, -1, 0).
            s.acceleration = Vec3(d[1], -d[0], d[2]) / SDL_STANDARD_GRAVITY;
        }
        break;
    default:
        break;
    }
}

InputSystem::InputSystem(Engine& engine) : engine_(engine) {
    Input::Reset();
    engine_.AddSystem(this);
    // Only with a window: headless runs have no SDL at all.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    // A failure here only costs gamepads and tilt; the system is already registered, so the other
    // input goes on.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
        Log::Warn(std::string("Gamepads and sensors unavailable: ") + SDL_GetError());
        return;
    }
    // Opens pads that were plugged in before the start; when SDL also announces them by event,
    // OpenPad finds them already open.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) OpenPad(i);
    // Takes the first accelerometer that opens; a failed open leaves the pointer null and the
    // search goes on.
    for (int i = 0; i < SDL_NumSensors() && !gAccelerometer; ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) gAccelerometer = SDL_SensorOpen(i);
    S().hasAccelerometer = gAccelerometer != nullptr;
}

InputSystem::~InputSystem() {
    engine_.RemoveSystem(this);
    // With the controller subsystem down, as in headless runs, there are no open handles to close.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    for (auto& p : S().pads)
        if (p.controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(p.controller));
    // Resetting the slots after closing leaves no pointer to a closed controller behind.
    for (auto& p : S().pads) p = Pad{};
    if (gAccelerometer) SDL_SensorClose(gAccelerometer);
    gAccelerometer = nullptr;
    S().hasAccelerometer = false;
}

void InputSystem::OnFrameStart() { Input::BeginFrame(engine_.time().frameCount); }

}  // namespace tt
