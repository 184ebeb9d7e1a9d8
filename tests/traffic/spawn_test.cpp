#include <cmath>

#include "tests/traffic/traffic_fixture.h"
#include "traffic/traffic_parts.h"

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

namespace tt::testing {

// An area volume with one spawn point switched by it, and the player's car and
// the walking figure standing inside, as when the player has just got out.
class TrafficAreaTest : public TrafficTest {
protected:
    void SetUp() override {
        TrafficTest::SetUp();
        Ground();
        controller = &Controller(0);
        GameObject& a = engine->CreateObject("Area");
        a.transform().localPosition = {0, 2, 0};
        auto& box = a.AddComponent<BoxCollider>();
        box.size = {40, 6, 40};
        box.isTrigger = true;
        area = &a.AddComponent<AIOtimization>();
        spawnPoint = &engine->CreateObject("Spawn in the area");
        spawnPoint->SetActive(false);
        area->objects.push_back(spawnPoint);
        car = &Body("car", {0, 0.8f, 0}, {2, 1.5f, 4.5f});
        walker = &Body("walker", {-2.5f, 0.9f, 0}, {0.5f, 1.8f, 0.5f});
        controller->ChangeTarget(walker);
        Steps(3);
    }
    GameObject& Body(const char* name, Vec3 at, Vec3 size) {
        GameObject& o = engine->CreateObject(name);
        o.tag = "Player";  // as the game tags the player's cars and the player on foot
        o.transform().localPosition = at;
        o.AddComponent<BoxCollider>().size = size;
        o.AddComponent<Rigidbody>().massKg = 80;
        return o;
    }
    // What getting into the car does to the scene: the figure goes, the traffic follows the car.
    void GetIn() {
        walker->SetActive(false);
        controller->ChangeTarget(car);
        Steps(3);
    }
    AIController* controller = nullptr;
    AIOtimization* area = nullptr;
    GameObject *spawnPoint = nullptr, *car = nullptr, *walker = nullptr;
};

TEST_F(TrafficAreaTest, GettingIntoACarInsideTheAreaKeepsItsSpawnPointsOn) {
    ASSERT_TRUE(spawnPoint->activeSelf()) << "the player on foot is inside";
    GetIn();
    EXPECT_TRUE(spawnPoint->activeSelf()) << "the player drives inside the area";
    // Driven out of the area: off.
    car->transform().SetPosition({100, 0.8f, 0});
    Steps(3);
    EXPECT_FALSE(spawnPoint->activeSelf());
}

TEST_F(TrafficAreaTest, ACarOfThePlayersLeftInsideDoesNotKeepTheAreaOn) {
    // The player walks away from the car standing in the area.
    walker->transform().SetPosition({100, 0.9f, 0});
    Steps(3);
    EXPECT_FALSE(spawnPoint->activeSelf());
    // And back in.
    walker->transform().SetPosition({-2.5f, 0.9f, 0});
    Steps(3);
    EXPECT_TRUE(spawnPoint->activeSelf());
}

}  // namespace tt::testing
