/*
 * Turns a queue of input events into a view that stays steady for a whole frame. The Inject
 * methods append touches, keys and buttons to `pending`; BeginFrame clears last frame's edges and
 * runs the queue through Apply, and the queries then read the result. An event that would hide an
 * earlier one in the same frame waits for the next, so quick taps are still seen. Everything but
 * the finger map lives in the one State from S(), which has no lock.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cassert>
#include <map>

#include "platform/input/input_state.h"

namespace tt {

namespace input_detail {

State& S() {
    static State state;
    return state;
}

namespace {
std::map<std::int64_t, int>& FingerMap() {
    static std::map<std::int64_t, int> map;
    return map;
}
}  // namespace

// Maps a finger's 64-bit id to a small one that stays the same until ReleaseFinger. With
// `allocate` false, an unknown finger gives -1 and no entry is added.
int FingerId(std::int64_t sdlFinger, bool allocate) {
    auto& map = FingerMap();
    if (auto it = map.find(sdlFinger); it != map.end()) return it->second;
    if (!allocate) return -1;
    // The lowest id no finger (and no held mouse button) uses.
    for (int id = 0;; ++id) {
        // Id 0 is shared with the mouse: while button 0 is held, a new finger gets 1 or higher. If
        // fingers hold 0 and 1 and the first is released, the next finger gets 0 again.
        bool used = id == 0 && S().mouseHeld[0];
        for (auto& [_, v] : map) used = used || v == id;
        if (!used) return map[sdlFinger] = id;
    }
}

void ReleaseFinger(std::int64_t sdlFinger) { FingerMap().erase(sdlFinger); }

}  // namespace input_detail

using namespace input_detail;

namespace {

// The pointer leads into the touches vector, so adding or erasing a touch can make it invalid.
Touch* Find(int fingerId) {
    for (auto& t : S().touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool InRange(int i, int n) { return i >= 0 && i < n; }

// Applies one queued event to the frame's view; false when it must wait for
// the next frame (an up right after a down in the same frame, so the press is seen).
bool Apply(const Event& e) {
    State& s = S();
    switch (e.kind) {
    case EventKind::TouchDown:
        if (Touch* t = Find(e.id)) {
            // The old touch with this id still shows its end in this frame. The new press waits
            // until BeginFrame has removed it.
            if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return false;
            // Deltas add up over a frame: moves from x=10 to 14 and then to 20 give 4 + 6 = 10.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            // Began is kept even when the finger also moves in this frame, otherwise the press
            // would be missed.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        } else {
            s.touches.push_back({e.id, e.position, {0, 0}, e.position, TouchPhase::Began});
        }
        return true;
    case EventKind::TouchMove:
        // A move for a finger that is not down is used up without effect.
        if (Touch* t = Find(e.id)) {
            if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return false;
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        }
        return true;
    case EventKind::TouchUp:
        if (Touch* t = Find(e.id)) {
            if (t->phase == TouchPhase::Began) return false;
            t->phase = TouchPhase::Ended;
        }
        return true;
    case EventKind::KeyDown:
        if (!InRange(e.id, kKeys)) return true;
        // Down and up edges of one key do not share a frame: a press after a release waits here,
        // and a release after a press waits in KeyUp.
        if (s.keyUp[e.id]) return false;
        // Only a change from released to held makes an edge, so repeated key-down events leave
        // keyDown alone.
        if (!s.keyHeld[e.id]) s.keyDown[e.id] = true;
        s.keyHeld[e.id] = true;
        return true;
    case EventKind::KeyUp:
        if (!InRange(e.id, kKeys)) return true;
        if (s.keyDown[e.id]) return false;
        if (s.keyHeld[e.id]) s.keyUp[e.id] = true;
        s.keyHeld[e.id] = false;
        return true;
    case EventKind::ButtonDown: {
        // An event outside the arrays counts as handled; returning false would keep it in the
        // queue for good.
        if (!InRange(e.pad, kMaxPads) || !InRange(e.id, kButtons)) return true;
        Pad& p = s.pads[e.pad];
        if (p.up[e.id]) return false;
        if (!p.held[e.id]) p.down[e.id] = true;
        p.held[e.id] = true;
        return true;
    }
    case EventKind::ButtonUp: {
        if (!InRange(e.pad, kMaxPads) || !InRange(e.id, kButtons)) return true;
        Pad& p = s.pads[e.pad];
        if (p.down[e.id]) return false;
        if (p.held[e.id]) p.up[e.id] = true;
        p.held[e.id] = false;
        return true;
    }
    }
    return true;
}

const Touch kNoTouch{};

}  // namespace

void Input::BeginFrame(std::uint64_t frame) {
    State& s = S();
    // A second call with the same frame number changes nothing, so the edges last for the whole
    // frame.
    if (frame == s.lastFrame) return;
    s.lastFrame = frame;

    // Ended touches were visible for one full frame. They must go before events are applied, since
    // a waiting press may reuse the id.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : s.touches) {
        // The default for a touch that gets no event; a move applied below turns it into Moved.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    for (auto& p : s.pads) {
        p.down.fill(false);
        p.up.fill(false);
    }

    // Once one event of a finger (or key) waits, the later ones wait too, in order.
    std::vector<Event> later;
    std::vector<std::pair<EventKind, int>> waiting;
    // The comparisons rely on the order of EventKind: touch kinds up to TouchUp, then key kinds up
    // to KeyUp, then buttons.
    auto family = [](EventKind k) {
        if (k <= EventKind::TouchUp) return EventKind::TouchDown;
        if (k <= EventKind::KeyUp) return EventKind::KeyDown;
        return EventKind::ButtonDown;
    };
    std::vector<Event> events;
    events.swap(s.pending);
    for (const Event& e : events) {
        // The family keeps finger 3 apart from key 3, and the number keeps pads apart: if kMaxPads
        // were 4, button 2 on pad 1 would give 2 * 4 + 1 = 9.
        std::pair<EventKind, int> key{family(e.kind), e.id * kMaxPads + e.pad};
        bool blocked = std::find(waiting.begin(), waiting.end(), key) != waiting.end();
        // Take a held finger with up, down, up queued. This frame applies the first up; the down
        // waits and blocks the second up. The next frame applies the down, and the frame after
        // that the last up. Other fingers and keys are not held back.
        if (blocked || !Apply(e)) {
            later.push_back(e);
            if (!blocked) waiting.push_back(key);
        }
    }
    s.pending = std::move(later);

    s.scroll = s.pendingScroll;
    s.pendingScroll = 0;
    // The swap publishes the new text and leaves last frame's in pendingText, which is then
    // cleared so it cannot appear again.
    s.text.swap(s.pendingText);
    s.pendingText.clear();
}

// Clears held input, edges and queued events, but keeps what belongs to the setup: the UI query,
// the screen size and the connected pads. These must be copied out before State is replaced.
void Input::Reset() {
    State& s = S();
    auto overUi = std::move(s.overUi);
    int w = s.screenWidth, h = s.screenHeight;
    std::array<Pad, kMaxPads> pads = s.pads;
    s = State{};
    s.overUi = std::move(overUi);
    s.screenWidth = w;
    s.screenHeight = h;
    for (int i = 0; i < kMaxPads; ++i) {  // keep open controllers, forget their inputs
        s.pads[i].connected = pads[i].connected;
        s.pads[i].controller = pads[i].controller;
        s.pads[i].instanceId = pads[i].instanceId;
    }
}

void Input::SetScreenSize(int width, int height) {
    // At least 1, so code that divides by the screen size does not meet zero.
    S().screenWidth = std::max(1, width);
    S().screenHeight = std::max(1, height);
}

void Input::SetPointerOverUIQuery(std::function<bool(Vec2)> query) { S().overUi = std::move(query); }

// ---- queries ----

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
const std::vector<Touch>& Input::touches() { return S().touches; }
const Touch& Input::GetTouch(int index) {
    assert(index >= 0 && index < touchCount() && "GetTouch: index out of range, check touchCount()");
    // With asserts compiled out, a bad index gives this shared empty touch instead of reading past
    // the vector.
    if (index < 0 || index >= touchCount()) return kNoTouch;
    return S().touches[index];
}
const Touch* Input::FindTouch(int fingerId) { return Find(fingerId); }

bool Input::IsPointerOverUI(int fingerId) {
    const Touch* t = Find(fingerId);
    // An unknown finger, or no query set, counts as not over the UI.
    if (!t || !S().overUi) return false;
    return S().overUi(t->position);
}

Vec2 Input::mousePosition() { return S().mousePosition; }
bool Input::hasMouse() { return S().hasMouse; }
float Input::mouseScrollDelta() { return S().scroll; }
bool Input::GetMouseButton(int button) { return InRange(button, 3) && S().mouseHeld[button]; }

bool Input::GetKey(Key key) { return InRange((int)key, kKeys) && S().keyHeld[(int)key]; }
bool Input::GetKeyDown(Key key) { return InRange((int)key, kKeys) && S().keyDown[(int)key]; }
bool Input::GetKeyUp(Key key) { return InRange((int)key, kKeys) && S().keyUp[(int)key]; }
const std::string& Input::textInput() { return S().text; }

int Input::gamepadCount() {
    int n = 0;
    // `connected` counts as 0 or 1, so the sum is the number of connected pads.
    for (auto& p : S().pads) n += p.connected;
    return n;
}
float Input::GetAxis(GamepadAxis axis, int pad) {
    if (!InRange(pad, kMaxPads) || !InRange((int)axis, kAxes)) return 0;
    return S().pads[pad].axes[(int)axis];
}
bool Input::GetButton(GamepadButton b, int pad) {
    return InRange(pad, kMaxPads) && InRange((int)b, kButtons) && S().pads[pad].held[(int)b];
}
bool Input::GetButtonDown(GamepadButton b, int pad) {
    return InRange(pad, kMaxPads) && InRange((int)b, kButtons) && S().pads[pad].down[(int)b];
}
bool Input::GetButtonUp(GamepadButton b, int pad) {
    return InRange(pad, kMaxPads) && InRange((int)b, kButtons) && S().pads[pad].up[(int)b];
}

bool Input::hasAccelerometer() { return S().hasAccelerometer; }
Vec3 Input::acceleration() { return S().acceleration; }

// ---- injection ----

void Input::InjectTouchDown(int id, Vec2 p) { S().pending.push_back({EventKind::TouchDown, id, 0, p}); }
void Input::InjectTouchMove(int id, Vec2 p) { S().pending.push_back({EventKind::TouchMove, id, 0, p}); }
void Input::InjectTouchUp(int id) { S().pending.push_back({EventKind::TouchUp, id, 0, {}}); }
void Input::InjectKey(Key key, bool down) {
    S().pending.push_back({down ? EventKind::KeyDown : EventKind::KeyUp, (int)key, 0, {}});
}
// Axes skip the queue and take effect at once, since they have a level but no edge to preserve.
// Values are limited to -1..1, so 1.5 is stored as 1.
void Input::InjectAxis(GamepadAxis axis, float value, int pad) {
    if (!InRange(pad, kMaxPads) || !InRange((int)axis, kAxes)) return;
    S().pads[pad].connected = true;
    S().pads[pad].axes[(int)axis] = std::clamp(value, -1.0f, 1.0f);
}
void Input::InjectButton(GamepadButton b, bool down, int pad) {
    // The pad counts as connected right away, though the button itself changes only in the next
    // BeginFrame.
    if (InRange(pad, kMaxPads)) S().pads[pad].connected = true;
    S().pending.push_back({down ? EventKind::ButtonDown : EventKind::ButtonUp, (int)b, pad, {}});
}
void Input::InjectAcceleration(const Vec3& g) {
    S().hasAccelerometer = true;
    S().acceleration = g;
}
// Notches add up until BeginFrame hands them over: 1 and then 2 show as 3 for one frame, then 0.
void Input::InjectScroll(float notches) { S().pendingScroll += notches; }
void Input::InjectMouseMove(Vec2 position) {
    S().mousePosition = position;
    S().hasMouse = true;
}

}  // namespace tt
