// The traffic follows the player through the city's own on-foot controls:
// the car driven, the figure once out of it, the car again once back in.
#include "platform/vehicle/vehicle_registry.h"
#include "tests/world/player/city_fixture.h"
#include "traffic/ai_controller.h"
#include "world/player/canvas_player.h"
#include "world/player/game_controller.h"
#include "world/player/player_controller.h"

namespace tt::test {
namespace {

class TrafficFollowTest : public CityFixture {
protected:
    void SetUp() override {
        CityFixture::SetUp();
        StartCity();
        Frames(30);  // the car settles on its wheels
        auto& c = traffic_->AddComponent<AIController>();
        c.fillOnStart = false;
        controller_ = &c;
        Frames(1);
    }
    AIController* controller_ = nullptr;
};

TEST_F(TrafficFollowTest, FollowsTheCarDrivenAndTheFigureOnFoot) {
    CanvasPlayer& cp = *play_.canvasPlayer;
    GameObject* car = play_.controller->Player;
    GameObject* walker = &play_.walker->gameObject();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(controller_->followed(), car) << "the city starts in the car";
    cp.Exit();
    EXPECT_EQ(controller_->followed(), walker);
    EXPECT_EQ(controller_->targetPosition(), walker->transform().position());
    Frames(2);
    ASSERT_TRUE(cp.enterButton->activeSelf());
    cp.Enter();
    EXPECT_EQ(controller_->followed(), car);
    EXPECT_EQ(controller_->targetPosition(), car->transform().position());
}

}  // namespace
}  // namespace tt::test
