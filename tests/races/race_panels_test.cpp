// The race's panels and the keys that press them: a run's results stay on
// screen until the player picks a button there, whatever driving keys are
// still being tapped as the run ends.
#include <variant>

#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/vehicle/control_widgets.h"
#include "platform/vehicle/driving_controls.h"
#include "races/drift_challenge.h"
#include "shell/translator.h"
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

namespace tt::test {
namespace {

// The words of a notice as drawn: the lines' own box, centred in the label.
Rect DrawnText(const Text& t) {
    const RectTransform& rt = *t.gameObject().GetComponent<RectTransform>();
    Rect box = rt.worldRect();
    // Laid out at the size best fit chose: the layout scales with the font.
    float scale = rt.scaleFactor(), fit = t.FittedFontSize() / t.fontSize;
    Vec2 need = t.PreferredSize(box.width / scale / fit) * fit * scale;
    Vec2 c = box.center();
    return {c.x - need.x * 0.5f, c.y - need.y * 0.5f, need.x, need.y};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// The drag's hint how to shift is read while the thumbs are on the controls:
// no word of it under a button, at 16:9 as at 20:9.
TEST_F(RacePanels, TheShiftHintStaysClearOfEveryButton) {
    struct Size {
        int w, h;
    } sizes[] = {{1920, 1080}, {2400, 1080}};
    for (Size size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        ui_->SetScreenSize(size.w, size.h);
        RaceMode& race = Open<RaceMode>("Drag", 0);
        StartRun(race);
        race.ShowNotice(Translator::instance->Translate("shiftHint"), Color(1, 1, 1, 1), 6);
        Frames(1);
        const Text& notice = *race.screens.notice;
        ASSERT_TRUE(notice.gameObject().activeInHierarchy());
        Rect words = DrawnText(notice);
        std::vector<RectTransform*> buttons;
        for (Button* b : engine_.FindObjectsOfType<Button>())
            if (b->gameObject().activeInHierarchy()) buttons.push_back(b->gameObject().GetComponent<RectTransform>());
        for (HoldButton* b : engine_.FindObjectsOfType<HoldButton>())
            if (b->gameObject().activeInHierarchy()) buttons.push_back(b->gameObject().GetComponent<RectTransform>());
        ASSERT_GT(buttons.size(), 5u);
        for (RectTransform* b : buttons)
            EXPECT_FALSE(Overlap(words, b->worldRect())) << "the hint runs under " << b->gameObject().name;
        EXPECT_LE(words.height, notice.gameObject().GetComponent<RectTransform>()->worldRect().height)
            << "every line inside its label";
    }
}

}  // namespace
}  // namespace tt::test

namespace tt::test {
namespace {

// In a run the car's own buttons click as the city's do; the gears are
// driving, so a shift makes no click of its own.
TEST_F(RacePanels, TheCarsButtonsClickAndTheGearsDoNot) {
    RaceMode& race = Open<RaceMode>("Drag", 0);
    StartRun(race);
    struct Case {
        const char* button;
        int clicks;
    } cases[] = {{"Camera", 1}, {"Engine", 1}, {"+", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        GameObject* o = std::string(c.button) == "+" ? engine_.FindObjectOfType<DrivingControls>()->gearUp
                                                     : engine_.Find(c.button);
        ASSERT_NE(o, nullptr);
        audio_->ClearPlayLog();
        o->GetComponent<Button>()->Press();
        int clicks = 0;
        for (const PlayRecord& r : audio_->playLog()) clicks += r.clip == "Click";
        EXPECT_EQ(clicks, c.clicks);
    }
}

}  // namespace
}  // namespace tt::test
