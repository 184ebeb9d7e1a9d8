/*
 * Turns random numbers into lines of an input script, one frame at a time. Next lets go of the
 * holds that are due, then carries on an open drag, and on about one frame in six has NewMove draw
 * something new. Moves sent through Add are also remembered for a few frames, so that SceneLeft
 * can mark them as leaving the scene and Choose can avoid them there. The draws share one
 * generator, so adding, dropping or reordering one changes what a seed plays from there on.
 */
#include "app/monkey_moves.h"

#include <algorithm>
#include <cstdio>

#include "app/script_taps.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/input/input_names.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_event.h"
#include "platform/ui/ui_system.h"

namespace tt {

namespace {

// Keys a driver and a walker hold down; any key at all is pressed now and then.
const std::vector<std::string> kHeldKeys = {"W", "A", "S", "D", "Up", "Down", "Left", "Right", "Space", "LeftShift",
                                            "Q", "E", "R", "V"};
const std::vector<std::string> kButtons = {"A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick",
                                           "LeftShoulder", "RightShoulder", "DpadUp", "DpadDown", "DpadLeft", "DpadRight"};
const std::vector<std::string> kSticks = {"LeftX", "LeftY", "RightX", "RightY"};
const std::vector<std::string> kTriggers = {"TriggerLeft", "TriggerRight"};

bool Tappable(const std::string& name) {
    return !name.empty() && name != "Quit" && name.find_first_of(" \t#") == std::string::npos;
}

// One Selectable that is not interactable rules the object out, even if another of its components
// handles the pointer. An object with a handler and no Selectable counts as interactable.
bool TakesPointer(const GameObject& o) {
    bool handler = false, interactable = true;
    for (const auto& c : o.components()) {
        if (dynamic_cast<const PointerHandler*>(c.get())) handler = true;
        if (auto* s = dynamic_cast<const Selectable*>(c.get()); s && !s->IsInteractable()) interactable = false;
    }
    return handler && interactable;
}

// The topmost graphic may be a child of the control, such as a button's label, so the name is
// looked for up through the parents.
bool NamedOnTheWay(const GameObject* hit, const std::string& name) {
    for (const GameObject* o = hit; o; o = o->parent())
        if (o->name == name) return true;
    return false;
}

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

}  // namespace

std::vector<std::string> TapTargets(Engine& engine) {
    std::vector<std::string> names;
    engine.ForEachObject([&](GameObject& o) {
        if (o.destroyed() || !o.activeInHierarchy() || !Tappable(o.name) || !TakesPointer(o)) return;
        // A name goes in once however many objects bear it, since a tap is aimed by name alone;
        // duplicates would only make it likelier to be drawn.
        if (std::find(names.begin(), names.end(), o.name) == names.end()) names.push_back(o.name);
    });
    // Only what a finger on the name's middle would really press.
    const UiSystem* ui = UiSystem::Current();
    std::erase_if(names, [&](const std::string& name) {
        std::optional<Vec2> at = FindShownObject(name);
        const Graphic* top = at && ui ? ui->Raycast(*at) : nullptr;
        return !top || !NamedOnTheWay(&top->gameObject(), name);
    });
    return names;
}

std::string MonkeyMoves::Choose(const std::vector<std::string>& from, const std::string& prefix) {
    const std::set<std::string>& leaving = leavers_[scene_];
    std::vector<std::string> staying;
    for (const std::string& o : from)
        if (!leaving.count(prefix + o)) staying.push_back(o);
    // The full list is used one time in ten, or when every choice is known to leave. With one
    // leaver among five choices it comes up in 1/10 x 1/5, or 2%, of draws instead of 20%. `from`
    // must not be empty, as Pick would then take a remainder by zero.
    return prefix + (staying.empty() || Below(10) == 0 ? Pick(from) : Pick(staying));
}

void MonkeyMoves::Add(std::vector<std::string>& out, std::uint64_t frame, std::string move) {
    recent_.emplace_back(frame, move);
    out.push_back(std::move(move));
}

// With `frame` 100 the moves of frames 98, 99 and 100 are blamed. Drag and wheel lines bypass Add,
// so they are never among them.
void MonkeyMoves::SceneLeft(const std::string& left, std::uint64_t frame) {
    // A key or tap acts in the frame it is played or the next.
    for (const auto& [at, move] : recent_)
        if (at + 2 >= frame && move.rfind("key up", 0) != 0 && move.rfind("button up", 0) != 0) leavers_[left].insert(move);
    recent_.clear();
}

float MonkeyMoves::Value(float lo, float hi) {
    // The half rounds to the nearest step count, and the extra one in Below makes `hi` itself
    // reachable: -1 to 1 gives 200 steps and a draw from 0 to 200.
    const auto steps = static_cast<std::uint32_t>((hi - lo) * 100 + 0.5f);
    return lo + static_cast<float>(Below(steps + 1)) / 100.0f;
}

std::string MonkeyMoves::Point() {
    dragX_ = static_cast<float>(Below(1920));
    dragY_ = static_cast<float>(Below(1080));
    return Number(dragX_) + " " + Number(dragY_);
}

void MonkeyMoves::Hold(std::vector<std::string>& out, std::uint64_t frame, const std::string& what,
                       const std::string& down, const std::string& up, std::uint32_t frames) {
    // A second hold of the same thing is dropped, so each has one release pending and the first
    // cannot cut a later one short. An axis is keyed without its value for the same reason.
    if (held_.count(what)) return;
    held_.insert(what);
    Add(out, frame, down);
    releases_.push_back({frame + frames, up, what});
}

void MonkeyMoves::Drag(std::vector<std::string>& out) {
    // Counted down before the test: a drag started with 5 moves on four frames and lifts on the
    // fifth.
    if (--dragFramesLeft_ == 0) {
        out.push_back("touch up 0");
        return;
    }
    dragX_ = std::clamp(dragX_ + Value(-40, 40), 0.0f, 1919.0f);
    dragY_ = std::clamp(dragY_ + Value(-40, 40), 0.0f, 1079.0f);
    out.push_back("touch move 0 " + Number(dragX_) + " " + Number(dragY_));
}

void MonkeyMoves::NewMove(std::vector<std::string>& out, std::uint64_t frame, Engine& engine) {
    // One roll out of 100 picks the kind of move by rising limits. A tap that cannot be made, for
    // want of a target or right after another tap, falls through to the key press below, because
    // its roll is under 55 too.
    const std::uint32_t roll = Below(100);
    // Not in the frame after a tap: its finger is lifted then and the press
    // would wait a frame, when what was shown may be gone.
    if (roll < 40 && frame != lastTap_ + 1) {
        std::vector<std::string> targets = TapTargets(engine);
        if (!targets.empty()) {
            lastTap_ = frame;
            return Add(out, frame, Choose(targets, "tap "));
        }
    }
    if (roll < 55) {
        Add(out, frame, Choose(KeyNames(), "key press "));
    } else if (roll < 70) {
        const std::string key = Below(4) == 0 ? Pick(KeyNames()) : Pick(kHeldKeys);
        Hold(out, frame, "key " + key, "key down " + key, "key up " + key, 15 + Below(240));
    } else if (roll < 80) {
        if (Below(3) == 0) {
            const std::string b = Pick(kButtons);
            Hold(out, frame, "button " + b, "button down " + b, "button up " + b, 10 + Below(120));
        } else {
            Add(out, frame, Choose(kButtons, "button press "));
        }
    } else if (roll < 90) {
        const bool stick = Below(2) == 0;
        const std::string axis = stick ? Pick(kSticks) : Pick(kTriggers);
        const float v = stick ? Value(-1, 1) : Value(0, 1);
        Hold(out, frame, "axis " + axis, "axis " + axis + " " + Number(v), "axis " + axis + " 0", 30 + Below(300));
    } else if (roll < 96) {
        // Drags all use finger 0, so a new one must wait until the last has lifted.
        if (dragFramesLeft_ > 0) return;
        dragFramesLeft_ = 5 + static_cast<int>(Below(40));
        out.push_back("touch down 0 " + Point());
    } else {
        const int notches = static_cast<int>(Below(7)) - 3;
        out.push_back("scroll " + std::to_string(notches == 0 ? 1 : notches));
    }
}

std::vector<std::string> MonkeyMoves::Next(std::uint64_t frame, Engine& engine) {
    std::vector<std::string> out;
    scene_ = engine.activeScene().name();
    std::erase_if(recent_, [&](const auto& m) { return m.first + 2 < frame; });
    // The predicate also emits the line and frees the name in held_. This comes before NewMove, so
    // something let go in this frame can be held again in the same frame, with its release written
    // first.
    std::erase_if(releases_, [&](const Release& r) {
        if (r.frame > frame) return false;
        out.push_back(r.line);
        held_.erase(r.held);
        return true;
    });
    if (dragFramesLeft_ > 0) Drag(out);
    // About ten moves a second at 60 frames a second.
    if (Below(6) == 0) NewMove(out, frame, engine);
    return out;
}

}  // namespace tt
