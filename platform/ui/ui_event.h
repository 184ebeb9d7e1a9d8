// Interface events: a list of handlers a widget calls (onClick,
// onValueChanged …), and the pointer events the interface delivers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/math.h"

namespace tt {

// A list of handlers. Handlers may add, remove or clear handlers of the same
// event while it runs: the change applies from the next Invoke.
template <class... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id AddListener(Handler handler) {
        Id id = ++nextId_;
        handlers_->push_back({id, std::move(handler)});
        return id;
    }
    void RemoveListener(Id id) {
        Copy();
        std::erase_if(*handlers_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { handlers_ = std::make_shared<std::vector<Entry>>(); }
    std::size_t listenerCount() const { return handlers_->size(); }
    void Invoke(Args... args) const {
        auto snapshot = handlers_;  // keeps this list alive while handlers change the event
        for (const Entry& e : *snapshot) e.fn(args...);
    }

private:
    struct Entry {
        Id id;
        Handler fn;
    };
    void Copy() { handlers_ = std::make_shared<std::vector<Entry>>(*handlers_); }
    std::shared_ptr<std::vector<Entry>> handlers_ = std::make_shared<std::vector<Entry>>();
    Id nextId_ = 0;
};

struct PointerEvent {
    int pointerId = 0;
    Vec2 position{0, 0};       // screen pixels, bottom-left origin
    Vec2 delta{0, 0};          // pixels moved since the last event of this pointer
    Vec2 pressPosition{0, 0};  // where it went down
    bool dragging = false;
};

// Two fingers on a drag area (or the mouse wheel on the desktop).
struct PinchEvent {
    float previousDistance = 0;  // pixels between the fingers in the last frame
    float currentDistance = 0;   // … in this frame
    Vec2 center{0, 0};
    float scrollDelta = 0;       // mouse-wheel notches instead of fingers (distances 0)
};

// Implemented by components that take pointer events (widgets, and game
// components such as a look area). The interface finds the topmost
// raycast-target graphic under the pointer and hands each event to the first
// handler of that kind on it or its parents.
class PointerHandler {
public:
    enum Kind : unsigned { kPress = 1, kClick = 2, kDrag = 4, kScroll = 8 };
    virtual ~PointerHandler() = default;
    // Which kinds this handler takes (a bit set of Kind).
    virtual unsigned pointerKinds() const = 0;
    // Drags start on the first movement instead of after a few pixels
    // (sliders, joysticks, look areas); a drag that would take the touch
    // from a control on top of this one still waits for the threshold.
    virtual bool immediateDrag() const { return false; }

    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual void OnScroll(float /*notches*/, Vec2 /*position*/) {}
};

}  // namespace tt
