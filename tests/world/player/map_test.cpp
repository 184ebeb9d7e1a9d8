// The maps: the full map pauses and pans and zooms within its bounds, closing
// it restores the small map, the small map turns with the car, and a marker
// whose car is gone disappears.
#include "platform/audio/audio_listener.h"
#include "tests/world/player/city_fixture.h"
#include "world/player/game_controller.h"
#include "world/player/icon_car.h"
#include "world/player/mini_map.h"

namespace tt::test {
namespace {

class MapTest : public CityFixture {
protected:
    void SetUp() override {
        CityFixture::SetUp();
        StartCity();
        Frames(2);
        map_ = play_.miniMap;
    }
    MiniMap* map_ = nullptr;
};

TEST_F(MapTest, OpeningPausesAndShowsTheCarsSurroundingsClosingRestoresTheSmallMap) {
    Transform& cam = map_->cam->transform();
    Vec3 smallPos = cam.position();
    Quat smallRot = cam.rotation();
    map_->BigMap(true);
    EXPECT_EQ(engine_->time().timeScale, 0);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.1f);
    EXPECT_FLOAT_EQ(map_->newPos.y, 200);
    Vec3 car = play_.controller->Player->transform().position();
    EXPECT_NEAR(map_->newPos.x, car.x, 0.01f);
    EXPECT_NEAR(map_->newPos.z, car.z, 0.01f);
    EXPECT_TRUE(map_->bigPanel->activeSelf());
    EXPECT_EQ(map_->camComponent->targetTexture, map_->TexBig);
    Frames(3);
    map_->BigMap(false);
    EXPECT_EQ(engine_->time().timeScale, 1);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);
    EXPECT_NEAR(glm::length(cam.position() - smallPos), 0, 1e-3f);
    EXPECT_NEAR(glm::angle(glm::inverse(smallRot) * cam.rotation()), 0, 1e-3f);
    EXPECT_EQ(map_->camComponent->targetTexture, map_->Tex);
    EXPECT_FALSE(map_->bigPanel->activeSelf());
}

TEST_F(MapTest, PinchAndDragStopAtTheBounds) {
    map_->BigMap(true);
    struct Case {
        const char* what;
        float previous, current;  // finger distances, pixels
        float halfHeight;         // from 300
    } zooms[] = {{"spreading far zooms in, down to 100", 100, 2000, 100},
                 {"pinching far zooms out, up to 400", 3000, 10, 400},
                 {"a small pinch moves half its pixels", 300, 280, 310}};
    for (const Case& c : zooms) {
        map_->newPos.y = 300;
        map_->Pinch(c.previous, c.current);
        EXPECT_FLOAT_EQ(map_->newPos.y, c.halfHeight) << c.what;
    }
    map_->Pan({-1e6f, -1e6f});  // dragging left and down moves the view right and up
    EXPECT_FLOAT_EQ(map_->newPos.x, 300);
    EXPECT_FLOAT_EQ(map_->newPos.z, 300);
    map_->Pan({1e6f, 1e6f});
    EXPECT_FLOAT_EQ(map_->newPos.x, -300);
    EXPECT_FLOAT_EQ(map_->newPos.z, -300);
    Frames(1);
    EXPECT_FLOAT_EQ(map_->cam->transform().position().x, -300);
    EXPECT_FLOAT_EQ(map_->camComponent->orthographicSize, map_->newPos.y);
    map_->BigMap(false);
}

TEST_F(MapTest, TheSmallMapTurnsWithTheCar) {
    Transform& car = play_.controller->Player->transform();
    Frames(1);
    Vec3 f = car.forward();
    float carYaw = std::atan2(f.x, f.z) * kRad2Deg;
    Vec3 pf = map_->pivot->transform().forward();
    EXPECT_NEAR(std::atan2(pf.x, pf.z) * kRad2Deg, carYaw, 0.5f);
    EXPECT_NEAR(map_->pivot->transform().position().y, MiniMap::kPivotHeight, 1e-3f);
}

TEST_F(MapTest, AMarkerWhoseCarIsGoneDisappearsTheNextFrame) {
    auto icons = engine_->FindObjectsOfType<IconCar>();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_NEAR(icons[0]->transform().position().y, 190, 1e-3f);
    Destroy(play_.controller->Player);
    Frames(1);  // the car goes at the end of this frame
    Frames(1);  // its marker at the end of the next
    EXPECT_TRUE(engine_->FindObjectsOfType<IconCar>().empty());
}

}  // namespace
}  // namespace tt::test
