/*
 * Drives coroutines, timed calls and fixed steps by calling Engine::Frame with chosen durations,
 * so no test waits for real time. A routine runs up to its first wait as soon as it is started,
 * and later frames resume it. The time scale decides how far waits and fixed steps advance.
 * Results are kept in the components, as marks or counters, and read after a run of frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"

using namespace tt;

namespace {

struct Timer : Component {
    std::vector<int> marks;
    // Leaves a mark before and after each kind of wait, so the list shows how far the routine has
    // come.
    Routine Run() {
        marks.push_back(0);
        co_await Wait(1.0f);
        marks.push_back(1);
        co_await NextFrame();
        marks.push_back(2);
        co_await EndOfFrame();
        marks.push_back(3);
    }
};

TEST(Routine, TimeHeldStandsStillWhateverScaleIsSetUntilTheLastHoldLetsGo) {
    Engine engine;
    int panel = 0, video = 0;  // two holders
    engine.SetTimeScale(0.5f);
    // Holders are told apart by address alone. The values of the two ints are never used.
    engine.HoldTime(&video);
    engine.HoldTime(&panel);
    engine.HoldTime(&panel);  // holding twice is one hold
    engine.SetTimeScale(1);   // someone sets the speed meanwhile
    double before = engine.time().time;
    engine.Frame(0.1f);
    EXPECT_EQ(engine.time().time, before);
    engine.ReleaseTime(&video);
    EXPECT_EQ(engine.time().timeScale, 0) << "the panel still holds it";
    engine.ReleaseTime(&panel);
    EXPECT_EQ(engine.time().timeScale, 1) << "the speed last set";
    engine.ReleaseTime(&panel);  // letting go of nothing changes nothing
    EXPECT_FALSE(engine.timeHeld());
    EXPECT_EQ(engine.time().timeScale, 1);
}

TEST(Routine, WaitFollowsScaledTimeAndStopsAtScaleZero) {
    Engine engine;
    auto& t = engine.CreateObject("t").AddComponent<Timer>();
    t.StartRoutine(t.Run());
    EXPECT_EQ(t.marks, std::vector<int>{0});  // runs at once until its first wait
    engine.SetTimeScale(0);
    // Ten seconds of frames, but at scale 0 none of it counts towards the 1 s wait.
    for (int i = 0; i < 100; ++i) engine.Frame(0.1f);
    EXPECT_EQ(t.marks, std::vector<int>{0});
    engine.SetTimeScale(1);
    // Nine frames reach only 0.9 s, and the tenth completes the wait.
    for (int i = 0; i < 9; ++i) engine.Frame(0.1f);
    EXPECT_EQ(t.marks, std::vector<int>{0});
    engine.Frame(0.1f);
    EXPECT_EQ(t.marks, (std::vector<int>{0, 1}));
    engine.Frame(0.1f);  // next frame, then end of the same frame
    EXPECT_EQ(t.marks, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(engine.routineCount(), 0u);
}

TEST(Routine, EndsWithItsObjectAndOnStop) {
    Engine engine;
    GameObject& o = engine.CreateObject("t");
    auto& t = o.AddComponent<Timer>();
    RoutineId id = t.StartRoutine(t.Run());
    t.StopRoutine(id);
    // Two seconds would be enough for all four marks if the stopped routine were still alive.
    for (int i = 0; i < 20; ++i) engine.Frame(0.1f);
    EXPECT_EQ(t.marks, std::vector<int>{0});

    t.StartRoutine(t.Run());
    o.SetActive(false);  // deactivation ends routines
    o.SetActive(true);
    for (int i = 0; i < 20; ++i) engine.Frame(0.1f);
    // The second 0 comes from the new start. Nothing follows it, so activating the object again
    // does not revive the routine.
    EXPECT_EQ(t.marks, (std::vector<int>{0, 0}));

    t.StartRoutine(t.Run());
    Destroy(&o);
    // Destroy takes effect with the frame, which is why the count is read after it.
    engine.Frame(0.1f);
    EXPECT_EQ(engine.routineCount(), 0u);
}

TEST(Routine, InvokeRepeatingAndCancel) {
    Engine engine;
    struct Counter : Component {
        int n = 0;
    };
    auto& c = engine.CreateObject("c").AddComponent<Counter>();
    RoutineId id = c.InvokeRepeating([&] { ++c.n; }, 1.0f, 0.5f);
    int once = 0;
    // Due at 0.25 s, so it runs in the third frame, at 0.3 s, and must not repeat in the rest.
    c.Invoke([&] { ++once; }, 0.25f);
    for (int i = 0; i < 20; ++i) engine.Frame(0.1f);  // t = 2.0: calls at 1.0, 1.5, 2.0
    EXPECT_EQ(c.n, 3);
    EXPECT_EQ(once, 1);
    c.CancelInvoke(id);
    // Uncancelled, the repeating call would have come four more times, at 2.5, 3.0, 3.5 and 4.0.
    for (int i = 0; i < 20; ++i) engine.Frame(0.1f);
    EXPECT_EQ(c.n, 3);
}

TEST(Routine, FixedStepsFollowScaledTime) {
    Engine engine;
    struct Steps : Component {
        int n = 0;
        void FixedUpdate() override { ++n; }
    };
    auto& s = engine.CreateObject("s").AddComponent<Steps>();
    // A step is 0.02 s, so a frame holds two and a half. The remainder has to carry over: dropping
    // it would give 20 steps instead of 25.
    for (int i = 0; i < 10; ++i) engine.Frame(0.05f);  // 0.5 s = 25 steps
    EXPECT_EQ(s.n, 25);
    engine.SetTimeScale(0);
    for (int i = 0; i < 10; ++i) engine.Frame(0.05f);
    EXPECT_EQ(s.n, 25);
}

}  // namespace
