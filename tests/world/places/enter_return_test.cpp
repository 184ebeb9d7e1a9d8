// Coming back from a zone's scene: the car stands beside the zone, on the side
// it drove in from where it can, facing away, so the zone's panel stays
// closed until the car drives in again.
#include <cmath>

#include <gtest/gtest.h>

#include "cars/car_controller.h"
#include "platform/ui/button.h"
#include "cars/car_keys.h"
#include "tests/world/places/places_fixture.h"
#include "world/places/city_places.h"
#include "world/places/enter.h"
#include "world/places/enter_return.h"
#include "world/places/entry_panel.h"
#include "world/player/game_controller.h"

using namespace tt;
using namespace tt::test;

namespace {

Vec3 Forward(const Quat& q) { return q * kForward; }

// Zone-local position of `p`: x and z in the zone's own axes.
Vec3 Local(const ZoneFootprint& z, const Vec3& p) { return glm::inverse(Euler(0, z.yawDeg, 0)) * (p - z.centreM); }

TEST(PlacesBesideZone, TheSideDrivenInFromFirstFacingOutAndClearOfTheEdge) {
    struct Case {
        const char* name;
        float yawDeg;
        Vec3 carLocal;   // where the car stopped, in the zone's axes
        Vec3 outLocal;   // the side expected first
    } cases[] = {
        {"east", 0, {3, 0, 0.5f}, {1, 0, 0}},
        {"west", 0, {-3.5f, 0, -1}, {-1, 0, 0}},
        {"north", 0, {1, 0, 3}, {0, 0, 1}},
        {"south", 0, {0, 0, -2}, {0, 0, -1}},
        {"turned zone, its own x side", 90, {3, 0, 0}, {1, 0, 0}},
        {"long zone, nearer its short side", 30, {1.5f, 0, 5}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZoneFootprint zone{{100, 2, -50}, c.yawDeg, {4, c.name[0] == 'l' ? 8.0f : 4.0f}};
        Vec3 car = zone.centreM + Euler(0, zone.yawDeg, 0) * c.carLocal + Vec3(0, -1.6f, 0);
        std::vector<ReturnPlace> places = PlacesBesideZone(zone, car, 4.5f);
        ASSERT_EQ(places.size(), 4u);
        const ReturnPlace& first = places.front();
        Vec3 local = Local(zone, first.positionM);
        float half = c.outLocal.x != 0 ? zone.halfSizeM.x : zone.halfSizeM.y;
        EXPECT_NEAR(glm::dot(local, c.outLocal), half + 4.5f / 2 + kReturnClearanceM, 1e-3f);
        EXPECT_NEAR(first.positionM.y, car.y, 1e-4f) << "at the car's own height";
        Vec3 out = Euler(0, zone.yawDeg, 0) * c.outLocal;
        EXPECT_GT(glm::dot(Forward(first.rotation), out), 0.999f) << "facing straight out";
        // The opposite side is the last resort.
        EXPECT_GT(glm::dot(Forward(places.back().rotation), -out), 0.999f);
    }
}

class ZoneReturn : public PlacesFixture {
protected:
    void SetUp() override {
        PlacesFixture::SetUp();
        AddDragZoneByTheTower();
        RegisterCityWithPlaces();
    }
    CarController& Car() { return *play_.controller->Player->GetComponent<CarController>(); }
    Collider& CarCollider() { return *play_.controller->Player->GetComponent<BoxCollider>(); }
    EntryPanel& Panel() { return *EntryPanel::Of(places.enterCanvas); }
    Enter& Zone() { return *places.zones.at(0); }
};

TEST_F(ZoneReturn, LeavingForTheRaceStoresAPlaceBesideTheZoneFacingAway) {
    struct Case {
        const char* name;
        Vec3 carAt;
        Vec3 expectOut;  // the side it comes back on
    } cases[] = {
        {"from the south, free", {40, 0.6f, 37}, {0, 0, -1}},
        {"from the west, free", {37, 0.6f, 41}, {-1, 0, 0}},
        // East lies in the tower: the next free side, never inside the building.
        {"from the east, built over", {43, 0.6f, 39}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartCity();
        Car().transform().SetPosition(c.carAt);
        Zone().OnTriggerEnter(CarCollider());
        ASSERT_TRUE(Panel().shown());
        Panel().enterButton->Press();
        int id = Car().id;
        Vec3 at = store().GetVector3(keys::CarPos(id), Vec3(0));
        Quat rot = store().GetRotation(keys::CarRot(id), Quat(1, 0, 0, 0));
        Vec3 off = at - Vec3(40, at.y, 40);
        float length = play_.controller->CarSize(id).y;
        EXPECT_NEAR(glm::dot(off, c.expectOut), 4 + length / 2 + kReturnClearanceM, 1e-3f) << at.x << ", " << at.z;
        EXPECT_GT(glm::dot(Forward(rot), c.expectOut), 0.999f) << "facing away from the zone";
        EXPECT_NEAR(at.y, c.carAt.y, 1e-3f);
        EXPECT_TRUE(play_.controller->CanStand(id, at, rot));
        // The city's own saves until the scene ends leave that place alone.
        Car().Save();
        EXPECT_EQ(store().GetVector3(keys::CarPos(id), Vec3(0)), at);
    }
}

}  // namespace
