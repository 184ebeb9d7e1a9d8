// The race's panels and the keys that press them: a run's results stay on
// screen until the player picks a button there, whatever driving keys are
// still being tapped as the run ends.
#include <variant>

#include "races/drift_challenge.h"
#include "tests/races/race_scene_fixture.h"

namespace tt::test {
namespace {

using Press = std::variant<Key, GamepadButton>;

class RacePanels : public RaceSceneFixture {
protected:
    void Tap(Press p) {
        if (auto* k = std::get_if<Key>(&p)) Input::InjectKey(*k, true);
        else Input::InjectButton(std::get<GamepadButton>(p), true);
        Frames(1);
        if (auto* k = std::get_if<Key>(&p)) Input::InjectKey(*k, false);
        else Input::InjectButton(std::get<GamepadButton>(p), false);
        Frames(1);
    }
    // The handbrake (Space, pad A), nitrous (pad B), the ghost (pad X) and
    // the camera (pad Y), each tapped a few times.
    void TapDrivingKeys() {
        const Press driving[] = {Key::Space, GamepadButton::A, GamepadButton::B, GamepadButton::X, GamepadButton::Y};
        for (int round = 0; round < 3; ++round)
            for (Press p : driving) Tap(p);
    }
    static bool Shown(GameObject* o) { return o && o->activeSelf(); }
};

TEST_F(RacePanels, DrivingKeysTappedAfterTheRunPressNoPanelButton) {
    store().SetInt("Drift", 2);  // a two-second run
    auto& drift = Open<DriftChallenge>("Drift", 0);
    StartRun(drift);
    Input::InjectKey(Key::Space, true);  // handbrake held through the end of the run
    for (int i = 0; i < 200 && drift.phase != RacePhase::Results; ++i) Frames(1);
    Input::InjectKey(Key::Space, false);
    ASSERT_EQ(drift.phase, RacePhase::Results);
    RaceScreens& s = drift.screens;
    EXPECT_FALSE(Shown(s.Dashboard)) << "the results take the screen";

    TapDrivingKeys();
    EXPECT_EQ(drift.phase, RacePhase::Results);
    EXPECT_TRUE(Shown(s.PanelReward)) << "the prize waits for the player's choice";
    EXPECT_TRUE(Shown(s.PanelResults));
    EXPECT_FALSE(Shown(s.MainCanvas));

    Tap(Key::Enter);  // the prize panel's OK
    EXPECT_FALSE(Shown(s.PanelReward));
    EXPECT_TRUE(Shown(s.MainCanvas));
    EXPECT_TRUE(Shown(s.PanelResults)) << "the results stay beside the menu until the next run";

    TapDrivingKeys();
    EXPECT_EQ(drift.phase, RacePhase::Menu) << "no driving key starts the next run";
    ASSERT_EQ(engine_.FindObjectOfType<DriftChallenge>(), &drift) << "nor leaves the race";

    Tap(GamepadButton::Start);  // the pad's go
    EXPECT_EQ(drift.phase, RacePhase::Countdown);
}

}  // namespace
}  // namespace tt::test
