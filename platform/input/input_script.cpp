/*
 * Turns a text of timed events into a checked list, then plays that list into the input layer
 * frame by frame. Parsing goes line by line through the time word, the event words and the order
 * of absolute times, and the first bad line rejects the whole script. The player keeps one
 * position in the list and passes it only when the event there is due and could be played, so a
 * waiting tap holds back everything after it. Relative times count from the moment the previous
 * event was really played, and one-frame presses are released at the next frame start.
 */
#include "platform/input/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/core/file_read.h"
#include "platform/core/log.h"
#include "platform/input/input_names.h"
#include "platform/input/input_state.h"

namespace tt {

namespace {

using Kind = ScriptEvent::Kind;

// A finite number: "nan" and "inf" read as numbers but mean no time or place.
bool ParseFloat(const std::string& s, float& out) {
    // from_chars stops at the first character that doesn't fit, so the end check is what refuses
    // "12px". By then `out` may already hold 12, so callers must not use it after a false return.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

bool ParseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// "120", "+30", "2.5s", "+0.5s".
bool ParseWhen(std::string word, ScriptEvent& e) {
    // The '+' has to be cut off here because from_chars accepts a leading minus but no plus. That
    // also makes "++30" fail, and a lone "+" fails as an empty number.
    if (!word.empty() && word[0] == '+') {
        e.relative = true;
        word.erase(0, 1);
    }
    if (!word.empty() && word.back() == 's') {
        e.inSeconds = true;
        word.pop_back();
        float seconds = 0;
        if (!ParseFloat(word, seconds) || seconds < 0) return false;
        e.when = seconds;
        return true;
    }
    // Without the 's' only whole frames pass: "2.5" stops at the dot and is refused. Negative
    // numbers do parse, hence the separate check, which also keeps the later cast to an unsigned
    // frame count valid.
    int frame = 0;
    if (!ParseInt(word, frame) || frame < 0) return false;
    e.when = frame;
    return true;
}

// The words after the time; empty when they make a sound event, else the reason.
std::string ParseAction(const std::vector<std::string>& w, ScriptEvent& e) {
    auto count = [&](std::size_t n, const char* form) -> std::string {
        return w.size() == n ? "" : std::string("expected '") + form + "'";
    };
    // The caller guarantees at least one word. Each branch below checks the word count before it
    // reads further words, and the caller drops an event whose reason is not empty, so a
    // half-filled `e` never reaches the script.
    const std::string& verb = w[0];
    auto upDown = [&](Kind down, Kind up, Kind press) -> std::string {
        if (w.size() < 2) return "expected down, up or press after '" + verb + "'";
        if (w[1] == "down") e.kind = down;
        else if (w[1] == "up") e.kind = up;
        else if (w[1] == "press") e.kind = press;
        else return "expected down, up or press after '" + verb + "', not '" + w[1] + "'";
        return "";
    };
    if (verb == "key") {
        // The word after the verb is judged first, so "key hold W" complains about 'hold' and "key
        // down" about the missing name.
        if (auto r = upDown(Kind::KeyDown, Kind::KeyUp, Kind::KeyPress); !r.empty()) return r;
        if (auto r = count(3, "key down|up|press NAME"); !r.empty()) return r;
        auto key = KeyFromName(w[2]);
        if (!key) return "unknown key '" + w[2] + "'";
        e.key = *key;
        return "";
    }
    if (verb == "button") {
        if (auto r = upDown(Kind::ButtonDown, Kind::ButtonUp, Kind::ButtonPress); !r.empty()) return r;
        if (auto r = count(3, "button down|up|press NAME"); !r.empty()) return r;
        auto button = ButtonFromName(w[2]);
        if (!button) return "unknown gamepad button '" + w[2] + "'";
        e.button = *button;
        return "";
    }
    if (verb == "touch") {
        if (w.size() < 3) return "expected 'touch down|move FINGER X Y' or 'touch up FINGER'";
        if (w[1] == "down") e.kind = Kind::TouchDown;
        else if (w[1] == "move") e.kind = Kind::TouchMove;
        else if (w[1] == "up") e.kind = Kind::TouchUp;
        else return "expected down, move or up after 'touch', not '" + w[1] + "'";
        // The finger is checked before the word count, so "touch down 12" is told about the finger
        // range rather than the missing point.
        if (!ParseInt(w[2], e.finger) || e.finger < 0 || e.finger > 9) return "finger must be 0 … 9, not '" + w[2] + "'";
        if (e.kind == Kind::TouchUp) return count(3, "touch up FINGER");
        if (auto r = count(5, "touch down|move FINGER X Y"); !r.empty()) return r;
        if (!ParseFloat(w[3], e.point.x) || !ParseFloat(w[4], e.point.y)) return "the point must be two numbers (not nan or inf)";
        return "";
    }
    if (verb == "tap") {
        e.kind = Kind::Tap;
        if (auto r = count(2, "tap OBJECT"); !r.empty()) return r;
        e.object = w[1];
        return "";
    }
    if (verb == "axis") {
        e.kind = Kind::Axis;
        if (auto r = count(3, "axis NAME VALUE"); !r.empty()) return r;
        auto axis = AxisFromName(w[1]);
        if (!axis) return "unknown gamepad axis '" + w[1] + "'";
        e.axis = *axis;
        if (!ParseFloat(w[2], e.value) || e.value < -1 || e.value > 1) return "axis value must be -1 … 1";
        return "";
    }
    if (verb == "scroll") {
        e.kind = Kind::Scroll;
        if (auto r = count(2, "scroll NOTCHES"); !r.empty()) return r;
        if (!ParseFloat(w[1], e.value)) return "scroll takes a finite number of notches";
        return "";
    }
    if (verb == "quit") {
        e.kind = Kind::Quit;
        return count(1, "quit");
    }
    return "unknown event '" + verb + "' (key, touch, tap, axis, button, scroll or quit)";
}

// Absolute times of one kind must not go back: a script reads top to bottom.
// Frames and seconds each keep their own order; relative times never go back.
class TimeOrder {
public:
    // Empty when `e` keeps the order, else the reason.
    std::string Check(const ScriptEvent& e, const std::string& timeWord, const std::string& verb) {
        // Relative events are neither checked nor remembered. After "120" and "+30" a line "130"
        // is accepted, since it is compared with 120; the player reaches it at frame 150 at the
        // earliest and plays it at once as overdue. Equal times are allowed and play in file
        // order.
        if (e.relative) return "";
        Last& last = e.inSeconds ? seconds_ : frames_;
        if (last.seen && e.when < last.when)
            return "time goes back to " + timeWord + " ('" + verb + "'), after " + last.word + " on an earlier line";
        last = {true, e.when, timeWord};
        return "";
    }

private:
    struct Last {
        bool seen = false;
        double when = 0;
        std::string word;
    };
    Last frames_, seconds_;
};

}  // namespace

std::optional<InputScript> ParseInputScript(const std::string& text, const std::string& fileName,
                                            std::string& error) {
    InputScript script{fileName, {}};
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    TimeOrder order;
    while (std::getline(lines, line)) {
        ++number;
        // The cut is made wherever the '#' stands, so an object name can't contain one. Names
        // can't hold spaces either, because the line is split at whitespace; a carriage return at
        // the line's end disappears the same way.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        auto fail = [&](const std::string& reason) {
            error = fileName + ":" + std::to_string(number) + ": " + reason;
            return std::nullopt;
        };
        ScriptEvent e;
        e.line = number;
        // This must be a copy: the time word is erased from `w` below, while the order check still
        // needs its text for the message.
        const std::string timeWord = w[0];
        if (!ParseWhen(timeWord, e)) return fail("expected a time (frame '120', '+30', or seconds '2.5s', '+0.5s'), not '" + timeWord + "'");
        if (w.size() < 2) return fail("a time needs an event after it");
        w.erase(w.begin());
        if (std::string reason = ParseAction(w, e); !reason.empty()) return fail(reason);
        if (std::string reason = order.Check(e, timeWord, w[0]); !reason.empty()) return fail(reason);
        script.events.push_back(std::move(e));
    }
    return script;
}

std::optional<InputScript> LoadInputScript(const std::filesystem::path& path, std::string& error) {
    std::string reason;
    std::optional<std::string> text = ReadSmallFile(path, path.string(), kMaxInputScriptBytes, &reason);
    if (!text) {
        error = reason + "; an input script is a text file of timed events";
        return std::nullopt;
    }
    return ParseInputScript(*text, path.string(), error);
}

InputScriptPlayer::InputScriptPlayer(Engine& engine, InputScript script, ObjectFinder finder)
    : engine_(engine), script_(std::move(script)), finder_(std::move(finder)) {
    // The engine is given this object's own address, so the player must stay in place while
    // registered, and the engine must outlive it because the destructor unregisters there.
    engine_.AddSystem(this);
}

InputScriptPlayer::~InputScriptPlayer() { engine_.RemoveSystem(this); }

// An event stays due once its time has passed, so a late one is played rather than skipped. "+30"
// after an event played at frame 120 is due from frame 150. The small tolerance for seconds keeps
// rounding in the sum from costing a whole frame.
bool InputScriptPlayer::Due(const ScriptEvent& e) const {
    const Time& t = engine_.time();
    if (e.inSeconds) return t.unscaledTime >= (e.relative ? lastSeconds_ : 0) + e.when - 1e-9;
    return t.frameCount >= (e.relative ? lastFrame_ : 0) + static_cast<std::uint64_t>(e.when);
}

// In a 1280x720 window both ratios are 2/3, so (960, 540) becomes (640, 360). In a 2560x1080
// window the height ratio 1 wins over 1.33 and points keep their values, measured from the bottom
// left corner.
Vec2 InputScriptPlayer::ToScreen(Vec2 p) const {
    const auto& s = input_detail::S();
    // The interface's canvases scale the reference screen by the smaller ratio.
    float k = std::min(s.screenWidth / 1920.0f, s.screenHeight / 1080.0f);
    return p * k;
}

// Releases go out before new events, so a key pressed last frame and pressed again now is sent as
// up, then down.
void InputScriptPlayer::OnFrameStart() {
    // What was pressed for one frame is released the next.
    for (Key k : releaseKeys_) Input::InjectKey(k, false);
    for (GamepadButton b : releaseButtons_) Input::InjectButton(b, false);
    for (int f : releaseFingers_) Input::InjectTouchUp(f);
    // Noted before the list is cleared, because Play needs it to hold back a tap in the frame that
    // lifts the previous one.
    tapFingerLifting_ = !releaseFingers_.empty();
    releaseKeys_.clear();
    releaseButtons_.clear();
    releaseFingers_.clear();
    // All events due by now play in this one frame, in file order. A quit or a failure ends
    // playing for good, leaving later events unplayed.
    while (!quit_ && failure_.empty() && next_ < script_.events.size()) {
        const ScriptEvent& e = script_.events[next_];
        if (!Due(e) || !Play(e)) break;
        // Recorded only after the event was played, so a wait shifts what follows: a tap due at
        // frame 100 but played at 160 puts a following "+30" at frame 190.
        lastSeconds_ = engine_.time().unscaledTime;
        lastFrame_ = engine_.time().frameCount;
        ++next_;
    }
}

// False while the event must wait (a tap on an object not shown yet).
bool InputScriptPlayer::Play(const ScriptEvent& e) {
    constexpr int kTapFinger = 9;
    switch (e.kind) {
    case Kind::KeyDown: Input::InjectKey(e.key, true); break;
    case Kind::KeyUp: Input::InjectKey(e.key, false); break;
    case Kind::KeyPress:
        Input::InjectKey(e.key, true);
        releaseKeys_.push_back(e.key);
        break;
    case Kind::ButtonDown: Input::InjectButton(e.button, true); break;
    case Kind::ButtonUp: Input::InjectButton(e.button, false); break;
    case Kind::ButtonPress:
        Input::InjectButton(e.button, true);
        releaseButtons_.push_back(e.button);
        break;
    case Kind::TouchDown: Input::InjectTouchDown(e.finger, ToScreen(e.point)); break;
    case Kind::TouchMove: Input::InjectTouchMove(e.finger, ToScreen(e.point)); break;
    case Kind::TouchUp: Input::InjectTouchUp(e.finger); break;
    case Kind::Axis: Input::InjectAxis(e.axis, e.value); break;
    case Kind::Scroll: Input::InjectScroll(e.value); break;
    case Kind::Quit: quit_ = true; break;
    case Kind::Tap: {
        // The tap finger is lifted this frame; its next press is seen a frame
        // later, so the object is looked up then, where it is by that time
        // (a scene left meanwhile would take the press to whatever stands there).
        if (tapFingerLifting_) return false;
        // Without a finder every tap counts as not shown and ends in the failure below. The
        // position found is already in screen pixels, so it doesn't go through ToScreen.
        std::optional<Vec2> at = finder_ ? finder_(e.object) : std::nullopt;
        double now = engine_.time().unscaledTime;
        if (!at) {
            // A negative value means no wait is running. The clock starts at the first lookup that
            // finds nothing, not at the event's due time: first missed at 5.0 s, the tap fails in
            // the first frame past 15.0 s.
            if (waitingSince_ < 0) waitingSince_ = now;
            if (now - waitingSince_ > kTapWaitSeconds)
                failure_ = script_.file + ":" + std::to_string(e.line) + ": no interface object named '" + e.object +
                           "' was shown within 10 s";
            return false;
        }
        // Cleared so that the next tap gets its own full waiting time.
        waitingSince_ = -1;
        Input::InjectTouchDown(kTapFinger, *at);
        releaseFingers_.push_back(kTapFinger);
        Log::Info("input script: tap " + e.object);
        break;
    }
    }
    return true;
}

}  // namespace tt
