/*
 * Checks when a spawn point may take a vehicle from the pool and put it on the road. TryPlace
 * depends on the distance to the player, the count of bodies in the spawn volume, the size of the
 * active group and a vehicle being left in the pool. The tests vary one of these at a time.
 */
#include <cmath>

#include "tests/traffic/traffic_fixture.h"

namespace tt::testing {

TEST_F(TrafficTest, SpawnPlacesOnlyWhenEmptyWithinTheDistanceWindowAndWithRoom) {
    AIController& c = Controller(30, 10);
    c.minDistanceToInstantiate = 70;
    c.distanceToDestroy = 170;
    AIInstantiate& spawn = Spawn(c, {0, 0, 0});
    Steps(1);
    struct Case {
        float playerDistance;
        bool placed;
    } cases[] = {{50, false}, {70, false}, {71, true}, {189, true}, {190, false}, {400, false}};
    // Both limits are exclusive: 70 and 190 fail, 71 and 189 pass. The upper one lies 20 beyond
    // distanceToDestroy.
    for (const Case& k : cases) {
        player->transform().localPosition = {k.playerDistance, 0, 0};
        int before = ActiveCount(c);
        EXPECT_EQ(spawn.TryPlace(), k.placed) << "player at " << k.playerDistance;
        EXPECT_EQ(ActiveCount(c) - before, k.placed ? 1 : 0);
        // Clear the volume again for the next case.
        for (GameObject* v : std::vector<GameObject*>(c.parentCurrentVehicles->children())) c.PutVehicle(*v);
        // No frame runs inside this loop, so the count is reset by hand.
        spawn.currentColliders = 0;
    }
    player->transform().localPosition = {100, 0, 0};
    spawn.currentColliders = 1;
    EXPECT_FALSE(spawn.TryPlace()) << "a body inside the volume";
}

TEST_F(TrafficTest, OccupiedVolumeCountsBodiesAndTheGroupStopsAtMaxPlusOne) {
    Ground();
    AIController& c = Controller(30, 10);
    player->transform().localPosition = {100, 0, 0};
    AIInstantiate& spawn = Spawn(c, {0, 0, 0});
    Steps(1);
    ASSERT_TRUE(spawn.TryPlace());
    // The physics needs steps to notice the vehicle in the volume.
    Steps(2);
    EXPECT_EQ(spawn.currentColliders, 1) << "the placed vehicle stands in the volume";
    EXPECT_FALSE(spawn.TryPlace());
    // Many spawn points far apart fill the group to maxVehicles + 1, never more.
    for (int i = 1; i <= 20; ++i) {
        // Angles from 0.3 to 6.0 stay below a full turn, so the points do not coincide; neighbours
        // on the 100 m circle are about 30 m apart.
        float a = i * 0.3f;
        Spawn(c, player->transform().localPosition + Vec3(std::cos(a), 0, std::sin(a)) * 100.0f).TryPlace();
    }
    EXPECT_EQ(ActiveCount(c), 11);
}

TEST_F(TrafficTest, AnEmptyPoolPlacesNothing) {
    AIController& c = Controller(0, 10);
    player->transform().localPosition = {100, 0, 0};
    AIInstantiate& spawn = Spawn(c, {0, 0, 0});
    Steps(1);
    EXPECT_EQ(c.GetVehicle(), nullptr);
    EXPECT_FALSE(spawn.TryPlace());
}

TEST_F(TrafficTest, PlacingRepairsABrokenVehicle) {
    Ground();
    AIController& c = Controller(1, 10);
    player->transform().localPosition = {100, 0, 0};
    AIInstantiate& spawn = Spawn(c, {0, 0, 0});
    Steps(1);
    ASSERT_TRUE(spawn.TryPlace());
    GameObject* v = c.parentCurrentVehicles->children()[0];
    auto* ai = v->GetComponent<AIVehicle>();
    // Called directly to break the vehicle without staging a crash.
    ai->OnCollisionEnter(Collision{});
    ASSERT_TRUE(ai->failed());
    c.PutVehicle(*v);
    spawn.currentColliders = 0;
    // The pool holds one vehicle, so this places the same one and ai still refers to it.
    ASSERT_TRUE(spawn.TryPlace());
    EXPECT_FALSE(ai->failed());
    EXPECT_TRUE(ai->rb->isKinematic());
}

}  // namespace tt::testing
