// A headless engine with input and the interface, stepped at 60 frames a
// second, with a finger to tap and drag the way a player would.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/ui/builder.h"
#include "platform/ui/ui_system.h"

namespace tt::testing {

class UiTest : public ::testing::Test {
protected:
    UiTest() { Log::SetQuiet(true); }

    Engine engine;
    InputSystem input{engine};
    UiSystem ui{engine};

    Scene& scene() { return engine.activeScene(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 60.0f);
    }
    static Vec2 CenterOf(Component& c) { return RectOf(c.gameObject()).worldRect().center(); }

    void Tap(Vec2 p, int finger = 0) {
        Input::InjectTouchDown(finger, p);
        Step();
        Input::InjectTouchUp(finger);
        Step();
    }
    void Tap(Component& c) { Tap(CenterOf(c)); }
    // Down at `from`, `steps` moves to `to` (a frame each), up.
    void Drag(Vec2 from, Vec2 to, int steps = 4, int finger = 0) {
        Input::InjectTouchDown(finger, from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            Input::InjectTouchMove(finger, from + (to - from) * (static_cast<float>(i) / steps));
            Step();
        }
        Input::InjectTouchUp(finger);
        Step();
    }
};

}  // namespace tt::testing
