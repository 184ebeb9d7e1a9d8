/*
 * Steps a small physics world and counts the trigger and collision calls that components get. A
 * Counter sits on the zone, on the moving body or on both, and keeps the name of the other side;
 * the fixture supplies the usual pair, a trigger at the origin and a box flying along +X without
 * gravity. Each test sets up its objects, runs Steps and compares exact counts, so a doubled event
 * fails just like a missing one. Some switch off or destroy objects between steps to see that an
 * exit still comes.
 */
#include "platform/core/object.h"
#include "tests/platform/physics/physics_fixture.h"

using namespace tt;
using namespace tt::test;

namespace {

// lastOther is overwritten by enters, exits and collisions alike, so after a full pass it holds
// the name from the exit.
struct Counter : Component {
    int enters = 0, exits = 0, collisions = 0;
    std::string lastOther;
    Vec3 lastRelative{0, 0, 0};
    void OnTriggerEnter(Collider& c) override {
        ++enters;
        lastOther = c.gameObject().name;
    }
    void OnTriggerExit(Collider& c) override {
        ++exits;
        lastOther = c.gameObject().name;
    }
    void OnCollisionEnter(const Collision& c) override {
        ++collisions;
        // A collision gives its object as a pointer that may be null, while a trigger's collider
        // gives a reference.
        lastOther = c.gameObject() ? c.gameObject()->name : "";
        lastRelative = c.relativeVelocity;
    }
};

class EventsTest : public PhysicsTest {
protected:
    // A zone and a body flying through it along +X with no gravity.
    void SetUp() override { Physics::SetGravity({0, 0, 0}); }
    // Hands back the counter, not the object; tests that need the zone itself go through
    // gameObject().
    Counter& Zone() {
        GameObject& z = Trigger("zone", {0, 0, 0}, {2, 2, 2});
        return z.AddComponent<Counter>();
    }
    GameObject& Flyer(float speed, float startX = -4) {
        GameObject& b = Box("car", {startX, 0, 0});
        // Needs the Rigidbody that Box is expected to have put on the object.
        b.GetComponent<Rigidbody>()->SetVelocity({speed, 0, 0});
        return b;
    }
};

TEST_F(EventsTest, PassingThroughGivesOneEnterAndOneExit) {
    Counter& zone = Zone();
    GameObject& car = Flyer(5);
    Counter& carSide = car.AddComponent<Counter>();
    Steps(100);
    EXPECT_EQ(zone.enters, 1);
    EXPECT_EQ(zone.exits, 1);
    EXPECT_EQ(zone.lastOther, "car");
    // The body hears about the trigger too.
    EXPECT_EQ(carSide.enters, 1);
    EXPECT_EQ(carSide.exits, 1);
    EXPECT_EQ(carSide.lastOther, "zone");
}

TEST_F(EventsTest, StayingInsideGivesNoMoreEvents) {
    Counter& zone = Zone();
    // The car is created inside the zone, so the enter has to come from the overlap itself and not
    // from crossing an edge.
    Box("car", {0, 0, 0});
    Steps(200);  // long enough for the body to fall asleep
    EXPECT_EQ(zone.enters, 1);
    EXPECT_EQ(zone.exits, 0);
}

TEST_F(EventsTest, LeavingByDisableOrDestroyGivesAnExit) {
    struct Case {
        const char* name;
        bool destroy;
        bool disableComponent;
    };
    // With both flags false the whole object is switched off; destroy is looked at first.
    for (Case c : {Case{"deactivate object", false, false}, Case{"disable collider", false, true},
                   Case{"destroy object", true, false}}) {
        SCOPED_TRACE(c.name);
        Counter& zone = Zone();
        GameObject& car = Box("car", {0, 0, 0});
        Steps(2);
        ASSERT_EQ(zone.enters, 1);
        if (c.destroy) Destroy(&car);
        else if (c.disableComponent) car.GetComponent<BoxCollider>()->SetEnabled(false);
        else car.SetActive(false);
        Steps(2);
        EXPECT_EQ(zone.exits, 1);
        EXPECT_EQ(zone.enters, 1);
        // A destroyed car cannot come back, and its reference must not be used any more, so only
        // the other two cases go on.
        if (!c.destroy) {
            // Back again: a fresh enter.
            if (c.disableComponent) car.GetComponent<BoxCollider>()->SetEnabled(true);
            else car.SetActive(true);
            Steps(2);
            EXPECT_EQ(zone.enters, 2);
            Destroy(&car);
        }
        // The next turn builds a new zone and car in the same place, so the old ones must be gone
        // first; the step after this lets the removal finish.
        Destroy(&zone.gameObject());
        Steps(1);
    }
}

TEST_F(EventsTest, DisabledTriggerTellsTheBodyItLeft) {
    GameObject& z = Trigger("zone", {0, 0, 0}, {2, 2, 2});
    GameObject& car = Box("car", {0, 0, 0});
    Counter& carSide = car.AddComponent<Counter>();
    Steps(2);
    z.SetActive(false);
    // No step is run in between: the exit has to be sent during SetActive itself.
    EXPECT_EQ(carSide.exits, 1);
}

TEST_F(EventsTest, KinematicBodiesTriggerStaticZones) {
    Counter& zone = Zone();
    GameObject& car = Box("traffic", {-4, 0, 0});
    car.GetComponent<Rigidbody>()->SetKinematic(true);
    for (int i = 0; i < 80; ++i) {
        // The test moves the body itself, 80 times 0.1, from -4 to about 4 and so right across the
        // zone. One step after each move lets physics see the places in between.
        car.transform().localPosition.x += 0.1f;
        Steps(1);
    }
    EXPECT_EQ(zone.enters, 1);
    EXPECT_EQ(zone.exits, 1);
}

// A zone that hears only some layers lets the others pass unseen, kinematic
// or not (the city's places leave the traffic out this way).
TEST_F(EventsTest, ATriggerHearsOnlyTheLayersItListensTo) {
    Counter& zone = Zone();
    // The mask holds layer 0 alone, so the traffic on layer 9 is left out although it crosses the
    // zone just as the car does.
    zone.gameObject().GetComponent<BoxCollider>()->triggerLayers = LayerBit(0);
    GameObject& traffic = Box("traffic", {-4, 0, 0});
    traffic.layer = 9;
    traffic.GetComponent<Rigidbody>()->SetKinematic(true);
    GameObject& player = Flyer(5, -6);
    for (int i = 0; i < 80; ++i) {
        traffic.transform().localPosition.x += 0.1f;
        Steps(1);
    }
    (void)player;
    EXPECT_EQ(zone.enters, 1);
    EXPECT_EQ(zone.exits, 1);
    EXPECT_EQ(zone.lastOther, "car");
}

TEST_F(EventsTest, TriggerOnAMovingBodyFindsStaticZones) {
    // A car's own trigger collider (on a child) entering a zone.
    Counter& zone = Zone();
    GameObject& car = Flyer(5);
    GameObject& sensor = engine.CreateObject("sensor", &car);
    auto& t = sensor.AddComponent<BoxCollider>();
    // Travels with the car through the same zone; if it counted as well, the zone would hear more
    // than one enter.
    t.isTrigger = true;
    t.size = {1, 1, 1};
    Steps(100);
    // Triggers do not meet triggers; the body's box does.
    EXPECT_EQ(zone.enters, 1);
    EXPECT_EQ(zone.exits, 1);
}

TEST_F(EventsTest, CollisionEnterOncePerContact) {
    GameObject& wall = engine.CreateObject("wall");
    wall.transform().localPosition = {3, 0, 0};
    // The wall gets a collider but no Rigidbody, so it stays where it is when the car hits it.
    wall.AddComponent<BoxCollider>().size = {1, 4, 4};
    Counter& wallSide = wall.AddComponent<Counter>();
    GameObject& car = Flyer(6, 0);
    Counter& carSide = car.AddComponent<Counter>();
    Steps(60);
    EXPECT_EQ(wallSide.collisions, 1);
    EXPECT_EQ(carSide.collisions, 1);
    EXPECT_EQ(carSide.lastOther, "wall");
    // The velocity is that of the other side minus one's own: 0 - 6 for the car, and 6 - 0 for the
    // wall in the next line.
    EXPECT_NEAR(carSide.lastRelative.x, -6, 0.5f);  // the wall comes at the car
    EXPECT_NEAR(wallSide.lastRelative.x, 6, 0.5f);
}

TEST_F(EventsTest, HandleKnowsWhenTheColliderIsGone) {
    GameObject& car = Box("car", {0, 0, 0});
    ColliderHandle h(car.GetComponent<BoxCollider>());
    EXPECT_TRUE(h);
    Destroy(&car);
    EXPECT_FALSE(h);  // flagged at once, freed at the end of the frame
    Steps(1);
    // Once the collider is freed the handle must give null, not the old address.
    EXPECT_EQ(h.get(), nullptr);
}

}  // namespace
