// Pause: time stops and the sound drops while the panel shows; the tow offer
// needs a current car; Escape and the gamepad open it, the keys choose.
#include "platform/ads/ad_overlay.h"
#include "platform/audio/audio_listener.h"
#include "platform/ui/button.h"
#include "shell/game_keys.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "shell/loader.h"
#include "tests/world/player/city_fixture.h"
#include "world/player/canvas_player.h"
#include "world/player/game_controller.h"
#include "world/player/mini_map.h"
#include "shell/pause.h"
#include "world/player/player_controller.h"

namespace tt::test {
namespace {

class PauseTest : public CityFixture {
protected:
    void SetUp() override {
        CityFixture::SetUp();
        StartCity();
        pause_ = play_.pause;
    }
    Pause* pause_ = nullptr;
};

TEST_F(PauseTest, PausingStopsTimeAndPausingAgainResumes) {
    pause_->Pausar();
    EXPECT_TRUE(pause_->paused());
    EXPECT_EQ(engine_->time().timeScale, 0);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.1f);
    double before = engine_->time().time;
    Frames(10);
    EXPECT_EQ(engine_->time().time, before) << "scaled time stands still";
    pause_->Pausar();
    EXPECT_FALSE(pause_->paused());
    EXPECT_EQ(engine_->time().timeScale, 1);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);
}

TEST_F(PauseTest, TheTowOfferNeedsACurrentCarBeingDrivenAndIsPaidOnlyWhenItTows) {
    struct Case {
        const char* what;
        bool currentCar, onFoot, tows;
    } cases[] = {{"on foot", true, true, false},
                 {"parked (out, no current car)", false, true, false},
                 {"driving", true, false, true}};  // last: its tow ends the city
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartCity();
        pause_ = play_.pause;
        store().SetInt(keys::kMoney, 1000);
        if (!c.currentCar) store().DeleteKey(keys::kCurrentCar);
        if (c.onFoot) play_.canvasPlayer->Exit();
        pause_->Pausar();
        EXPECT_EQ(pause_->towTruckBtn->interactable, c.tows);
        // Pressed three times all the same (stale presses, or a script): the
        // money moves only with a tow, and the city ends after the first.
        for (int i = 0; i < 3; ++i) play_.controller->PayTowTruck(false);
        EXPECT_EQ(store().GetInt(keys::kMoney), 1000 - (c.tows ? play_.controller->TowTruckPrice : 0));
        EXPECT_EQ(static_cast<bool>(Loader::onLoaderCallback), c.tows);
        pause_->Pausar();
    }
}

TEST_F(PauseTest, KeysAndGamepadOpenChooseAndPress) {
    Input::InjectKey(Key::Escape, true);
    Frames(1);
    Input::InjectKey(Key::Escape, false);
    EXPECT_TRUE(pause_->paused());
    EXPECT_EQ(pause_->chosen(), 0);
    Input::InjectKey(Key::Down, true);
    Frames(1);
    Input::InjectKey(Key::Down, false);
    EXPECT_EQ(pause_->chosen(), 1);
    // Start on the gamepad closes it again; the map's Escape never also pauses.
    Input::InjectButton(GamepadButton::Start, true);
    Frames(1);
    Input::InjectButton(GamepadButton::Start, false);
    Frames(1);
    EXPECT_FALSE(pause_->paused());
    play_.miniMap->BigMap(true);
    Input::InjectKey(Key::Escape, true);
    Frames(1);
    Input::InjectKey(Key::Escape, false);
    EXPECT_FALSE(play_.miniMap->bigMap);
    EXPECT_FALSE(pause_->paused());
    EXPECT_EQ(engine_->time().timeScale, 1);
    // While paused, the map key and the get-out key wait for the game to run again.
    pause_->Pausar();
    for (Key k : {Key::N, Key::F}) {
        Input::InjectKey(k, true);
        Frames(1);
        Input::InjectKey(k, false);
    }
    EXPECT_FALSE(play_.miniMap->bigMap);
    EXPECT_FALSE(play_.canvasPlayer->isOut);
    pause_->Pausar();
    // The menu button leaves through the loading screen.
    pause_->Pausar();
    pause_->buttons[1]->Press();
    EXPECT_TRUE(Loader::onLoaderCallback);
}

TEST_F(PauseTest, TheOpenPanelKeepsTheGameStillWhateverAVideoDoes) {
    // P: the pause button; V: a video starts; v: the video is closed.
    struct Case {
        const char* steps;
        std::vector<bool> runningAfter;  // after each step
    } cases[] = {{"VPvP", {false, false, false, true}},   // paused during the video
                 {"PVvP", {false, false, false, true}},   // a video over the panel
                 {"VPPv", {false, false, false, true}}};  // the panel closed while the video shows
    ads::AdOverlay overlay(*engine_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        for (std::size_t i = 0; c.steps[i]; ++i) {
            switch (c.steps[i]) {
                case 'P': pause_->Pausar(); break;
                case 'V': ASSERT_TRUE(overlay.Present("first", 30, [](ads::VideoEnd) {}, nullptr)); break;
                case 'v': overlay.closeButton()->Press(); break;
            }
            Frames(2);
            EXPECT_EQ(engine_->time().timeScale > 0, c.runningAfter[i]) << "after step " << i + 1;
        }
        EXPECT_FALSE(pause_->paused());
    }
}

TEST_F(PauseTest, WhileThePanelIsOpenTheKeysAreItsOwn) {
    auto* car = play_.registry->activePlayerVehicle();
    ASSERT_NE(car, nullptr);
    Frames(30);
    pause_->Pausar();
    // Down the panel with S, then hold W and Space (gas and handbrake when driving).
    Input::InjectKey(Key::S, true);
    Frames(1);
    Input::InjectKey(Key::S, false);
    EXPECT_EQ(pause_->chosen(), 1);
    Input::InjectKey(Key::W, true);
    Input::InjectKey(Key::Space, true);
    Frames(30);
    EXPECT_TRUE(pause_->paused()) << "Space does not press the chosen button";
    EXPECT_EQ(car->throttleInput, 0) << "the car gets no gas under the panel";
    EXPECT_EQ(car->brakeInput, 0);
    EXPECT_EQ(car->handbrakeInput, 0);
    EXPECT_FALSE(Loader::onLoaderCallback) << "the menu button was not pressed";
    Input::InjectKey(Key::Space, false);
    // Closed again, the held W drives.
    pause_->Pausar();
    Frames(30);
    EXPECT_GT(car->throttleInput, 0.5f);
    Input::InjectKey(Key::W, false);
}

TEST_F(PauseTest, OnFootThePanelsKeysDoNotWalk) {
    CanvasPlayer& walker = *play_.canvasPlayer;
    walker.Exit();
    Frames(2);
    pause_->Pausar();
    Input::InjectKey(Key::W, true);
    Frames(10);
    EXPECT_EQ(play_.walker->inputMov, Vec2(0, 0));
    pause_->Pausar();
    Frames(2);
    EXPECT_EQ(play_.walker->inputMov, Vec2(0, 1)) << "running again, W walks";
    Input::InjectKey(Key::W, false);
}

}  // namespace
}  // namespace tt::test
