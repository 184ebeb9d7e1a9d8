// The tuning loader: what a car shows and sets from the saved state.
#include <string>
#include <set>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "tests/cars/tuning_fixture.h"

namespace tt::test {
namespace {

using LoadPartsTest = TuningFixture;

// An empty holder gives an empty name, so a car without wheels fails a comparison instead of
// reading a child that is not there.
std::string WheelOn(GameObject* holder) {
    return holder->children().empty() ? "" : holder->children()[0]->name;
}

TEST_F(LoadPartsTest, FirstShowingSeedsAndFitsOnlyTheStockParts) {
    Car car = MakeCar(false);
    Frames(1);
    SaveStore& s = *store_;
    // The choice is saved one above the wheel's index, so 2 means fixture/wheel/1. The ownership
    // key ends in the same raised number, hence carTwheel2.
    EXPECT_EQ(s.GetInt("carTwheel"), 2);   // defaultWheel + 1
    EXPECT_EQ(s.GetInt("carTwheel2"), 1);  // the stock wheel is owned
    // These three slots have a stock part. Showing the car saves it twice, as the choice
    // (carTexhaust = 1) and as owned (carTexhaust1 = 1), and fits exactly one object with that
    // code.
    for (const char* slot : {"exhaust", "frontskirt", "backskirt"}) {
        EXPECT_EQ(s.GetInt(std::string("carT") + slot), 1) << slot;
        EXPECT_EQ(s.GetInt(std::string("carT") + slot + "1"), 1) << slot;
        auto fitted = Tagged(*car.root, slot);
        ASSERT_EQ(fitted.size(), 1u) << slot;
        EXPECT_EQ(fitted[0]->GetComponent<PartsAux>()->CodIndex, 1);
    }
    // Slots that may stay bare: nothing is fitted, and no key is written that could pass for a
    // choice.
    for (const char* slot : {"spoiler", "hood", "roof", "sideskirt", "extra", "sound"}) {
        EXPECT_TRUE(Tagged(*car.root, slot).empty()) << slot;
        EXPECT_FALSE(s.HasKey(std::string("carT") + slot)) << slot;
    }
    for (GameObject* h : car.holders) {
        EXPECT_EQ(WheelOn(h), "fixture/wheel/1");
        // The fitted wheel's rim slot takes the model's shared rims material.
        auto* r = h->children()[0]->GetComponent<MeshRenderer>();
        EXPECT_EQ(r->sharedMaterials[1], pack_.rimsMaterial);
    }
}

TEST_F(LoadPartsTest, StoredPartsExtrasSoundAndWheelAreFitted) {
    SaveStore& s = *store_;
    s.SetInt("carTspoiler", 2);
    s.SetInt("carThood", 1);
    s.SetInt("carTexhaust", 3);
    // Each extra has its own key, so several can be on at once. Keys 2 and 4 are set, and the
    // codes collected below must be exactly 2 and 4, in that order.
    s.SetInt("carTextraIns2", 1);
    s.SetInt("carTextraIns4", 1);
    s.SetInt("carTsound", 2);
    s.SetInt("carTwheel", 3);
    GameObject& lid = engine_.CreateObject("lid");
    Car car = MakeCar(false);
    // The parent has to be set before the frame in which the parts are fitted, or the spoiler
    // would not end up on the lid.
    car.loader->SpoilerParent = &lid;
    Frames(1);
    ASSERT_EQ(lid.children().size(), 1u);
    EXPECT_EQ(lid.children()[0]->GetComponent<PartsAux>()->CodIndex, 2);
    EXPECT_EQ(Tagged(*car.root, "hood").size(), 1u);
    EXPECT_EQ(Tagged(*car.root, "exhaust")[0]->GetComponent<PartsAux>()->CodIndex, 3);
    std::vector<int> extras;
    for (GameObject* e : Tagged(*car.root, "extra")) extras.push_back(e->GetComponent<PartsAux>()->CodIndex);
    EXPECT_EQ(extras, (std::vector<int>{2, 4}));
    EXPECT_EQ(Tagged(*car.root, "sound")[0]->GetComponent<PartsAux>()->CodIndex, 2);
    // The stored 3 minus one is wheel index 2.
    EXPECT_EQ(WheelOn(car.holders[3]), "fixture/wheel/2");
    EXPECT_EQ(s.GetInt("carTwheel"), 3);  // a valid choice is kept
}

// No frame is run here: the levels reach the engine while the car is built, and SetTorqueFactor
// changes the torque at once.
TEST_F(LoadPartsTest, PerformanceFollowsStoredLevelsAndTheSceneTorqueFactor) {
    store_->SetInt("carTpower", 2);
    store_->SetInt("carTvelocity", 1);
    store_->SetInt("carTbrake", 1);
    // Power level 2 gives 150 Nm and the factor multiplies the torque alone: 150 x 1.5 = 225,
    // while the other four values stay the same in both passes.
    for (auto [factor, torque] : {std::pair{1.0f, 150.0f}, std::pair{1.5f, 225.0f}}) {
        Car car = MakeCar(true);
        // Factor 1 is left unset so that the first pass also proves the default.
        if (factor != 1) car.loader->SetTorqueFactor(factor);
        EXPECT_FLOAT_EQ(car.engine->maxTorqueNm, torque) << factor;
        EXPECT_FLOAT_EQ(car.engine->maxSpeedKmh, 200);
        EXPECT_FLOAT_EQ(car.engine->clutchInertiaS, 0.5f);
        EXPECT_FLOAT_EQ(car.engine->gearShiftDelayS, 0.4f);
        EXPECT_FLOAT_EQ(car.engine->brakeTorqueNm, 2000);
    }
}

// Both keys are compared with exactly 1. A stored 2 does not count as on, though it is not zero.
TEST_F(LoadPartsTest, TurboAndNitrousOnlyOnValueOne) {
    struct Case {
        int stored;  // -1: absent
        bool on;
    };
    for (Case c : {Case{-1, false}, Case{0, false}, Case{1, true}, Case{2, false}}) {
        // The store outlives each car, so every case starts by removing both keys; the absent case
        // then writes nothing back.
        store_->DeleteKey("carTturbo");
        store_->DeleteKey("carTnos");
        if (c.stored >= 0) {
            store_->SetInt("carTturbo", c.stored);
            store_->SetInt("carTnos", c.stored);
        }
        Car car = MakeCar(true);
        EXPECT_EQ(car.engine->useTurbo, c.on) << c.stored;
        EXPECT_EQ(car.engine->useNitrous, c.on) << c.stored;
    }
}

TEST_F(LoadPartsTest, WithoutVehicleControllerPartsShowButNothingIsDriven) {
    store_->SetInt("carThood", 2);
    Car car = MakeCar(false);
    Frames(1);
    EXPECT_FALSE(car.loader->Enemy);
    EXPECT_EQ(Tagged(*car.root, "hood").size(), 1u);
    EXPECT_EQ(Tagged(*car.root, "exhaust").size(), 1u);
}

TEST_F(LoadPartsTest, OpponentGetsOneRandomWheelOnAllHoldersAndRandomParts) {
    store_->SetInt("carThood", 1);
    store_->SetInt("carTextraIns1", 1);
    std::set<std::string> seen;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        Random::Seed(seed);
        Car car = MakeCar(true, true);
        // Set before the frames run, so the random parts find the colour when they are painted.
        car.loader->RandomColor = Color(0.1f, 0.6f, 0.3f, 1);
        Frames(2);
        EXPECT_TRUE(car.loader->Enemy);
        std::string w = WheelOn(car.holders[0]);
        for (GameObject* h : car.holders) EXPECT_EQ(WheelOn(h), w);
        // An opponent's wheel keeps its own rims, not the player's paint.
        EXPECT_NE(car.holders[0]->children()[0]->GetComponent<MeshRenderer>()->sharedMaterials[1], pack_.rimsMaterial);
        seen.insert(w);
        EXPECT_EQ(Tagged(*car.root, "exhaust").size(), 1u);
        EXPECT_EQ(Tagged(*car.root, "frontskirt").size(), 1u);
        // A hood has no stock part, so a random pick may leave it out; the exhaust and front skirt
        // are filled for every seed.
        EXPECT_LE(Tagged(*car.root, "hood").size(), 1u);
        EXPECT_TRUE(Tagged(*car.root, "extra").empty());  // no stored extras on an opponent
        for (GameObject* p : Tagged(*car.root, "frontskirt"))
            EXPECT_EQ(p->GetComponent<MeshRenderer>()->DrawColor(0), Color(0.1f, 0.6f, 0.3f, 1));
        Destroy(car.root);
        Frames(1);
    }
    // A loader that took the same wheel for all twelve seeds would leave one name in the set.
    EXPECT_GT(seen.size(), 1u);
}

// The colour has to reach flares and lights although their group is switched off, so it is already
// right when the group is turned on.
TEST_F(LoadPartsTest, HeadLightColourOnFlaresAndLightsAndTheGroupStartsOff) {
    store_->SetColor("carTHeadLights", Color(0.2f, 0.4f, 1, 1));
    Car car = MakeCar(false);
    Frames(1);
    for (LensFlare* f : car.flares) EXPECT_EQ(f->color, Color(0.2f, 0.4f, 1, 1));
    for (Light* l : car.lights) EXPECT_EQ(l->color, Color(0.2f, 0.4f, 1, 1));
    EXPECT_FALSE(car.flares[0]->gameObject().parent()->activeSelf());
}

// Stock means something different for each slot: code 1 for the exhaust, nothing at all for the
// spoiler, the first level for power.
TEST_F(LoadPartsTest, IndexFromAnOlderCatalogueFallsBackToStockAndIsLogged) {
    SaveStore& s = *store_;
    s.SetInt("carTspoiler", 9);
    s.SetInt("carTexhaust", 7);
    s.SetInt("carTsound", 0);
    s.SetInt("carTwheel", 40);
    s.SetInt("carTpower", 12);
    Car car = MakeCar(true);
    Frames(1);
    EXPECT_FLOAT_EQ(car.engine->maxTorqueNm, 100);  // stock level
    EXPECT_TRUE(Tagged(*car.root, "spoiler").empty());
    EXPECT_TRUE(Tagged(*car.root, "sound").empty());
    ASSERT_EQ(Tagged(*car.root, "exhaust").size(), 1u);
    EXPECT_EQ(Tagged(*car.root, "exhaust")[0]->GetComponent<PartsAux>()->CodIndex, 1);
    EXPECT_EQ(WheelOn(car.holders[0]), "fixture/wheel/1");  // the stock wheel
    // The stored values are left for the player's next catalogue, not overwritten.
    EXPECT_EQ(s.GetInt("carTspoiler"), 9);
    EXPECT_EQ(s.GetInt("carTexhaust"), 7);
    // The last entry is a piece of the message rather than a key: it pins the car's prefix, the
    // list name and the rejected value 12.
    for (const char* key : {"carTspoiler", "carTexhaust", "carTwheel", "carT: stored power level 12"})
        EXPECT_TRUE(Logged(Log::Level::Warning, key)) << key;
}

}  // namespace
}  // namespace tt::test
