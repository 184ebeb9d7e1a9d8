// The menu before a run shows that run's cars on the start: in view of the
// camera, clear of the menu panel at 16:9 and at 20:9, each named on it.
#include <vector>

#include "cars/car_controller.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/render/quality.h"
#include "platform/render/screen_state.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "races/drag_race.h"
#include "shell/translator.h"
#include "tests/races/race_scene_fixture.h"

namespace tt::test {
namespace {

// Opens each race scene and checks its cars while the menu is still up. CarsOnScene picks the cars
// out of the loaded scene, and ExpectInViewRightOf projects them through the scene's own camera.
class RaceMenu : public RaceSceneFixture {
protected:
    void TearDown() override {
        // The base ends the race first. The screen size is global state, so the last size tried
        // here would otherwise carry over into the next test.
        RaceSceneFixture::TearDown();
        screen_state::Reset(1280, 720);
    }
    // Splits the scene's cars by their isOpponent flag. The pointers own nothing, so fetch them
    // again after each Open.
    std::vector<VehicleController*> CarsOnScene(bool opponents) {
        std::vector<VehicleController*> out;
        for (VehicleController* v : engine_.FindObjectsOfType<VehicleController>())
            if (v->isOpponent == opponents) out.push_back(v);
        return out;
    }
    // The car's body stands wholly in the camera's view, right of the panel.
    void ExpectInViewRightOf(const Camera& cam, const VehicleController& car, float panelRightPx) {
        const Transform& t = car.transform();
        // Three points stand for the body: 2 m ahead of the car's origin, 2 m behind it, and 1.3 m
        // straight up in world space, whatever the car's tilt.
        for (Vec3 at : {t.position() + t.forward() * 2.0f, t.position() - t.forward() * 2.0f,
                        t.position() + Vec3(0, 1.3f, 0)}) {
            Vec3 v = cam.WorldToViewportPoint(at);
            EXPECT_GT(v.z, 0) << "ahead of the camera";
            EXPECT_GT(v.y, 0.05f);
            EXPECT_LT(v.y, 0.95f);
            EXPECT_LT(v.x, 0.97f);
            // Viewport x is a fraction of the screen width and the panel's edge is in pixels: at
            // 1920 wide, x = 0.5 is pixel 960.
            EXPECT_GT(v.x * Screen::width(), panelRightPx) << "behind the menu panel";
        }
    }
};

TEST_F(RaceMenu, TheMenuShowsThePlayersCarAndTheDrawnRivalNamedOnThePanel) {
    const int car = 3;
    struct Size {
        int w, h;
    } sizes[] = {{1920, 1080}, {2400, 1080}};
    for (Size size : sizes)
        for (const char* scene : {"Drag", "Drift", "TimeRace", "Parking"}) {
            SCOPED_TRACE(std::string(scene) + " at " + std::to_string(size.w) + "x" + std::to_string(size.h));
            // The screen state and the interface each hold a size, so both are set, and before
            // Open, so the scene is built at that size. The seed also comes first because loading
            // the drag menu already draws the rival.
            screen_state::Reset(size.w, size.h);
            ui_->SetScreenSize(size.w, size.h);
            Random::Seed(5);
            RaceMode& mode = Open<RaceMode>(scene, car);
            Frames(1);
            ASSERT_EQ(Screen::width(), size.w);
            Camera* cam = mode.sceneController->activeCamera->camera();
            ASSERT_NE(cam, nullptr);
            float panelRight = mode.screens.MainCanvas->GetComponent<RectTransform>()->worldRect().xMax();

            std::vector<VehicleController*> mine = CarsOnScene(false);
            ASSERT_EQ(mine.size(), 1u) << "the player's car alone, on the start";
            EXPECT_EQ(mine[0]->gameObject().GetComponent<CarController>()->id, car);
            ExpectInViewRightOf(*cam, *mine[0], panelRight);
            EXPECT_NE(mode.screens.playerCarText->text.find(Catalogue()[car].title), std::string::npos)
                << mode.screens.playerCarText->text;

            std::vector<VehicleController*> rivals = CarsOnScene(true);
            // Only the drag has a rival. The continue also keeps the cast to DragRace below valid.
            if (std::string(scene) != "Drag") {
                EXPECT_TRUE(rivals.empty());
                EXPECT_FALSE(mode.screens.rivalCarText->gameObject().activeInHierarchy()) << "a race alone names no rival";
                continue;
            }
            ASSERT_EQ(rivals.size(), 1u);
            ExpectInViewRightOf(*cam, *rivals[0], panelRight);
            // The rival's model is found by matching its object's name to the catalogue; no match
            // leaves null, and the assert stops the test before it is read.
            const Cars* model = nullptr;
            for (const Cars& c : Catalogue())
                if (c.packParts.nameCar == rivals[0]->gameObject().name) model = &c;
            ASSERT_NE(model, nullptr) << rivals[0]->gameObject().name;
            const std::string& line = mode.screens.rivalCarText->text;
            EXPECT_NE(line.find(model->title), std::string::npos) << line;
            auto& race = static_cast<DragRace&>(mode);
            // The expected word follows from the prize: a reward of 300 gives the key
            // DificultEasy, 1100 DificultHard, then translated.
            EXPECT_NE(line.find(Translator::instance->Translate(LabelForReward(race.draw.reward).key)), std::string::npos)
                << line;
            // The rival shown is the one raced, with the figures and prize drawn for it.
            GameObject* shown = &rivals[0]->gameObject();
            // Copied before go is pressed, so that a rival redrawn or retuned at the start would
            // show as a difference.
            float drawnTorque = rivals[0]->maxTorqueNm;
            mode.screens.GoButton->Press();
            Frames(1);
            EXPECT_EQ(race.Enemy, shown);
            EXPECT_EQ(race.PlayerCar(), mine[0]);
            EXPECT_FLOAT_EQ(race.Enemy->GetComponent<VehicleController>()->maxTorqueNm, drawnTorque);
            EXPECT_EQ(race.reward, race.draw.reward);
        }
}

}  // namespace
}  // namespace tt::test
