// Walking: leaving and entering cars, the figure's motion and look, and the
// enter button near the player's cars.
#include "cars/car_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/ui_event.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "cars/car_keys.h"
#include "tests/world/player/city_fixture.h"
#include "world/player/canvas_player.h"
#include "world/player/collider_detect.h"
#include "world/player/game_controller.h"
#include "world/player/player_controller.h"
#include "world/player/walk_cycle.h"

namespace tt::test {
namespace {

// Steps a running city frame by frame and checks what leaving a car, walking, looking and getting
// back in do to the car, the figure and the two canvases. SetUp starts the city and keeps the
// car's controller, because after Exit() the registry has no active vehicle to ask. The walking
// and looking tests begin with Exit(), which puts the figure beside the car; the change-point test
// needs only the standing car. Keys and drags are injected between frames, and their effect on the
// figure is read after the next Frames() call.
class OnFootTest : public CityFixture {
protected:
    void SetUp() override {
        CityFixture::SetUp();
        StartCity();
        Frames(30);  // the car settles on its wheels
        cp_ = play_.canvasPlayer;
        car_ = play_.controller->Player->GetComponent<CarController>();
    }
    Rigidbody& Body() { return *play_.walker->controller; }
    CanvasPlayer* cp_ = nullptr;
    CarController* car_ = nullptr;
};

TEST_F(OnFootTest, LeavingStoresThePlaceAndGettingBackInDrivesAgain) {
    Vec3 at = car_->transform().position();
    cp_->Exit();
    EXPECT_TRUE(cp_->isOut);
    // The default of 999 on each axis lies far from the car, so a position that was never stored
    // fails the distance check instead of passing by chance.
    Vec3 saved = store().GetVector3(keys::CarPos(0), Vec3(999));
    EXPECT_NEAR(glm::length(saved - at), 0, 0.05f);
    EXPECT_TRUE(store().HasKey(keys::CarFuel(0)));
    EXPECT_EQ(play_.registry->activePlayerVehicle(), nullptr);
    EXPECT_TRUE(play_.walker->gameObject().activeSelf());
    EXPECT_FALSE(play_.registry->mainCanvas->activeSelf());
    EXPECT_TRUE(cp_->PlayerCanvas->activeSelf());
    // Beside the car, facing where the car faces.
    Vec3 figure = play_.walker->transform().position();
    // The two bounds form a ring: near enough to reach the car, but not inside its body.
    EXPECT_LT(glm::length(figure - at), 3.5f);
    EXPECT_GT(glm::length(figure - at), 0.8f);
    Frames(2);
    EXPECT_TRUE(cp_->enterButton->activeSelf());
    cp_->Enter();
    EXPECT_FALSE(cp_->isOut);
    EXPECT_EQ(play_.registry->activeVehicleObject(), &car_->gameObject());
    EXPECT_FALSE(play_.walker->gameObject().activeSelf());
    EXPECT_TRUE(play_.registry->mainCanvas->activeSelf());
    EXPECT_FALSE(cp_->PlayerCanvas->activeSelf());
}

TEST_F(OnFootTest, ReleasingTheStickStopsTheFigureInTheNextFrameWhileItFalls) {
    cp_->Exit();
    // Lift it so it is in the air when the stick is let go.
    play_.walker->transform().SetPosition(play_.walker->transform().position() + Vec3(0, 3, 0));
    Input::InjectKey(Key::W, true);
    Frames(5);
    // Only x and z are compared with the walking speed, since the fall adds a growing y part.
    Vec3 v = Body().velocity();
    EXPECT_NEAR(glm::length(Vec2(v.x, v.z)), play_.walker->moveSpeed, 0.3f);
    Input::InjectKey(Key::W, false);
    Frames(1);
    v = Body().velocity();
    EXPECT_NEAR(glm::length(Vec2(v.x, v.z)), 0, 0.05f);
    EXPECT_LT(v.y, -0.5f) << "gravity keeps acting";
    EXPECT_FALSE(play_.walker->tempBlock);
}

TEST_F(OnFootTest, LookingUpStopsAt80DegreesButTheInputKeepsCounting) {
    cp_->Exit();
    PointerEvent drag;
    drag.delta = {0, -4000};
    cp_->OnDrag(drag);
    // Read before the frame runs: OnDrag adds to inputRot at once, while the limit of 80 shows
    // only in cameraPitch.
    float excess = cp_->inputRot.y;
    Frames(1);
    EXPECT_GT(excess, 80);
    EXPECT_FLOAT_EQ(play_.walker->cameraPitch, 80);
    // Dragging back a little undoes part of the excess; the view has not moved yet.
    drag.delta = {0, (excess - 85) / (cp_->camSensibility * (1.0f / 60))};
    // The drag is sized to leave inputRot.y at 85. With an excess of 100 it takes off 15 degrees,
    // which is still above 80, so the pitch must stay at its limit.
    cp_->OnDrag(drag);
    Frames(1);
    EXPECT_FLOAT_EQ(play_.walker->cameraPitch, 80);
}

TEST_F(OnFootTest, WalkingAwayHidesTheEnterButtonAndForgetsTheCar) {
    cp_->Exit();
    Frames(2);
    // Without this precondition, the later check for a hidden button would also pass if it had
    // never been shown.
    ASSERT_TRUE(cp_->enterButton->activeSelf());
    // Straight away from the car, well out of reach.
    Vec3 away = glm::normalize(play_.walker->transform().position() - car_->transform().position());
    // The direction has length 1, so the factor is the distance in metres: 15 here, 2.2 for the
    // way back.
    play_.walker->transform().SetPosition(car_->transform().position() + away * 15.0f + Vec3(0, 0.1f, 0));
    Frames(3);
    EXPECT_FALSE(cp_->enterButton->activeSelf());
    EXPECT_EQ(cp_->currentCar, nullptr);
    // Walking back offers it again.
    play_.walker->transform().SetPosition(car_->transform().position() + away * 2.2f + Vec3(0, 0.1f, 0));
    Frames(3);
    EXPECT_TRUE(cp_->enterButton->activeSelf());
    EXPECT_EQ(cp_->currentCar, car_);
}

TEST_F(OnFootTest, TheLegsSwingWhileWalkingAndComeToRestAfter) {
    cp_->Exit();
    WalkCycle& cycle = *play_.walker->walkCycle;
    // Euler angles can come back as 0 to 360, so a leg swung 20 degrees backward reads 340.
    // Subtracting 360 gives -20, and the absolute value makes both directions count as 20.
    auto legAngle = [&] { return std::abs(cycle.leftLeg->transform().localEulerAngles().x > 180
                                              ? cycle.leftLeg->transform().localEulerAngles().x - 360
                                              : cycle.leftLeg->transform().localEulerAngles().x); };
    Input::InjectKey(Key::W, true);
    float widest = 0;
    // The peak over 60 frames is kept because a single sample could catch the leg passing through
    // the vertical.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        widest = std::max(widest, legAngle());
    }
    EXPECT_GT(widest, 20) << "a full stride swings the legs";
    Input::InjectKey(Key::W, false);
    Frames(60);
    EXPECT_LT(legAngle(), 1) << "standing still, the legs hang straight";
}

TEST_F(OnFootTest, ACarMakesTheChangePointsCubeOccupied) {
    GameObject& point = engine_->CreateObject("CarChangeCheck");
    auto& block = point.AddComponent<ColliderBlock>();
    struct Case {
        const char* what;
        Vec3 offset;  // from the standing car
        bool blocked;
    } cases[] = {{"on the car", {0, 0, 0}, true}, {"3 m beside it", {3, 0, 0}, true}, {"12 m away", {12, 0, 0}, false}};
    // The offsets run along the world's x axis, whichever way the car faces. The height is fixed
    // rather than taken from the car, and Blocked() is asked straight after each move, with no
    // frame in between.
    for (const Case& c : cases) {
        // Its lower face just above the street, so only what stands on it counts.
        point.transform().SetPosition(Vec3(car_->transform().position().x, 4.2f, car_->transform().position().z) + c.offset);
        EXPECT_EQ(block.Blocked(), c.blocked) << c.what;
    }
}

}  // namespace
}  // namespace tt::test
