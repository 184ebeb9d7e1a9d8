// The race scenes built whole, as the game builds them: the real car
// templates, tracks and languages, physics, interface and input, on a fresh
// saved game. A run is started by pressing the menu's go button.
#pragma once

#include <memory>
#include <string>

#include "cars/car_templates.h"
#include "cars/catalogue.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "races/race_mode.h"
#include "races/race_scenes.h"
#include "races/track_content.h"
#include "shell/language_list.h"
#include "tests/races/race_fixture.h"

namespace tt::test {

class RaceSceneFixture : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        if (GameLanguages().texts.empty()) ASSERT_EQ(LoadGameLanguages(), "");
        ASSERT_EQ(LoadGameTracks(), "");
        std::string error;
        static bool templates = TryRegisterCarTemplates(error);
        ASSERT_TRUE(templates) << error;
        RegisterRaceScenes();
        // The pause menu leaves through the loading scene; here it only has to end the race.
        SceneRegistry::Register("Loading", [](Scene&) {});
        Input::Reset();
        input_ = std::make_unique<InputSystem>(engine_);
        ui_ = std::make_unique<UiSystem>(engine_);
        ui_->SetScreenSize(1920, 1080);
        physics_ = std::make_unique<PhysicsWorld>(engine_);
        audio_ = std::make_unique<AudioSystem>(engine_);
    }
    void TearDown() override {
        // The race ends while the saved game is still open.
        engine_.LoadSceneNow("Loading");
        audio_.reset();
        physics_.reset();
        ui_.reset();
        input_.reset();
        Input::Reset();
        RaceFixture::TearDown();
    }
    // Builds `scene` with car `car` current and its tank full.
    template <class Mode>
    Mode& Open(const std::string& scene, int car) {
        store().SetInt("currentCar", car);
        store().SetFloat("car" + std::to_string(car) + "Fuel", (float)Catalogue()[car].capacity);
        engine_.LoadSceneNow(scene);
        engine_.SetTimeScale(1);  // as the loading scene does on the way in
        Frames(1);
        Mode* mode = engine_.FindObjectOfType<Mode>();
        EXPECT_NE(mode, nullptr) << scene;
        return *mode;
    }
    // Presses go and waits for the countdown to end.
    void StartRun(RaceMode& mode) {
        ASSERT_TRUE(mode.screens.GoButton->interactable);
        mode.screens.GoButton->Press();
        for (int i = 0; i < 400 && mode.phase != RacePhase::Running; ++i) Frames(1);
        ASSERT_EQ(mode.phase, RacePhase::Running);
    }

    std::unique_ptr<InputSystem> input_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<AudioSystem> audio_;
};

}  // namespace tt::test
