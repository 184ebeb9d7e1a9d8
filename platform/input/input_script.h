// Scripted input: a text file of timed input events played into the input
// layer as if a player pressed them, in windowed and headless runs alike.
//
// One event per line; '#' starts a comment. Each line is a time, then an event:
//   120            frame 120 of the run        2.5s    2.5 s after the start
//   +30            30 frames after the last    +0.5s   0.5 s after the last event
// Events (points are canvas units of the 1920x1080 screen, origin bottom left, y up):
//   key down NAME | key up NAME | key press NAME     (press: down, up a frame later)
//   touch down FINGER X Y | touch move FINGER X Y | touch up FINGER
//   tap OBJECT      taps the middle of the shown interface object of that name;
//                   waits (up to 10 s) until it is shown
//   axis NAME VALUE (sticks -1 … 1, triggers 0 … 1)
//   button down NAME | button up NAME | button press NAME
//   scroll NOTCHES  (mouse wheel, positive away from the player)
//   quit            ends the run
// Times are real (unscaled) time, so a paused game does not stop the script.
// Absolute frames, and absolute seconds, each go forward down the file.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/input/input.h"

namespace tt {

struct ScriptEvent {
    enum class Kind { KeyDown, KeyUp, KeyPress, TouchDown, TouchMove, TouchUp, Tap, Axis, ButtonDown, ButtonUp,
                      ButtonPress, Scroll, Quit };
    Kind kind = Kind::Quit;
    // When: a frame or seconds, either from the start or after the previous event.
    bool inSeconds = false;
    bool relative = false;
    double when = 0;
    Key key = Key::Unknown;
    int finger = 0;
    Vec2 point{0, 0};  // canvas units
    std::string object;
    GamepadAxis axis = GamepadAxis::LeftX;
    GamepadButton button = GamepadButton::A;
    float value = 0;
    int line = 0;
};

struct InputScript {
    std::string file;  // for messages
    std::vector<ScriptEvent> events;
};

// Parses a script; on failure returns nullopt with "FILE:LINE: reason" in error.
std::optional<InputScript> ParseInputScript(const std::string& text, const std::string& fileName,
                                            std::string& error);
// A script is a page of timed events: far below this even for a long run.
constexpr std::size_t kMaxInputScriptBytes = 4u << 20;
// Reads and parses a file; a missing or unreadable file, a folder, a pipe, a
// device or a file past kMaxInputScriptBytes is an error naming it.
std::optional<InputScript> LoadInputScript(const std::filesystem::path& path, std::string& error);

// Plays a script into the input layer at the start of every frame. Add it to
// the engine before the InputSystem so an event is seen in the frame it is due.
class InputScriptPlayer : public EngineSystem {
public:
    // Screen pixel (bottom-left origin) of the middle of a shown interface
    // object, or nullopt while no such object is shown.
    using ObjectFinder = std::function<std::optional<Vec2>(const std::string& name)>;

    InputScriptPlayer(Engine& engine, InputScript script, ObjectFinder finder);
    ~InputScriptPlayer() override;
    void OnFrameStart() override;
    // Adds an event after the last one: for a player of its own that decides
    // as the run goes (the random player) and is played exactly as a file would be.
    void Append(ScriptEvent e) { script_.events.push_back(std::move(e)); }

    bool finished() const { return next_ >= script_.events.size(); }
    bool quitRequested() const { return quit_; }
    // Non-empty when the script could not go on (a tap on an object never shown).
    const std::string& failure() const { return failure_; }

    static constexpr double kTapWaitSeconds = 10.0;

private:
    bool Due(const ScriptEvent& e) const;
    bool Play(const ScriptEvent& e);
    Vec2 ToScreen(Vec2 canvasPoint) const;
    Engine& engine_;
    InputScript script_;
    ObjectFinder finder_;
    std::size_t next_ = 0;
    double lastSeconds_ = 0;
    std::uint64_t lastFrame_ = 0;
    double waitingSince_ = -1;
    std::vector<Key> releaseKeys_;
    std::vector<GamepadButton> releaseButtons_;
    std::vector<int> releaseFingers_;
    bool tapFingerLifting_ = false;
    bool quit_ = false;
    std::string failure_;
};

}  // namespace tt
