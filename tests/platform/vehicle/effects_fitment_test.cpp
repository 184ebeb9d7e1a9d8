// Skid marks and smoke with their switches; the stored wheel fitment on a driven car.
#include <filesystem>

#include "platform/store/save_store.h"
#include "platform/vehicle/tyre_effects.h"
#include "platform/vehicle/vehicle_wheel.h"
#include "tests/platform/vehicle/car_fixture.h"

using namespace tt;
using namespace tt::test;

namespace {

// Checks what the tyres leave behind in a slide, and how wheels take their size, width, height and
// camber from the save store. The effects tests set any switches first, then shove a settled car
// sideways and count marks and puffs. The fitment tests open a store in a temporary directory and
// make it current, write the stored values, and only then build the car, whose wheels are
// configured before its first frame. Afterwards the store is detached, closed and its directory
// removed.
class EffectsTest : public CarTest {
protected:
    TyreEffects* effects = nullptr;
    VehicleController* car = nullptr;
    void Slide() {
        car = &PlayerCar();
        effects = &engine.CreateObject("effects").AddComponent<TyreEffects>();
        effects->car = car;
        // Set only once the car has settled. The motion is about 33 degrees off the heading at
        // roughly 60 km/h, and the 12 frames after it last just 0.24 s, so the slide is still
        // going on when the counts are read.
        car->rigidbody()->SetVelocity({9, 0, 14});  // a hard slide to the right
        Steps(12);
    }
};

TEST_F(EffectsTest, ASlideLeavesMarksAndSmoke) {
    Slide();
    EXPECT_GT(effects->markSegmentCount(), 0);
    EXPECT_GT(effects->puffCount(), 0);
}

TEST_F(EffectsTest, TheSwitchesTurnThemOff) {
    // Has to come after the fixture's reset of the settings and before the slide. The slide is the
    // same one that leaves marks in the test above, so a count of zero is due to the switches.
    VehicleSettings::Get().dontUseSkidmarks = true;
    VehicleSettings::Get().dontUseAnyParticleEffects = true;
    Slide();
    EXPECT_EQ(effects->markSegmentCount(), 0);
    EXPECT_EQ(effects->puffCount(), 0);
}

TEST_F(EffectsTest, RollingStraightLeavesNothing) {
    car = &PlayerCar();
    effects = &engine.CreateObject("effects").AddComponent<TyreEffects>();
    effects->car = car;
    for (int i = 0; i < 100; ++i) {
        // Part throttle, so that wheelspin does not leave marks of its own.
        car->throttleInput = 0.4f;
        Steps(1);
    }
    EXPECT_EQ(effects->markSegmentCount(), 0);
}

class FitmentTest : public CarTest {
protected:
    std::filesystem::path dir;
    std::unique_ptr<SaveStore> store;
    void SetUp() override {
        CarTest::SetUp();
        // The process id keeps test processes running side by side out of each other's files.
        dir = std::filesystem::temp_directory_path() / ("tt_fitment_" + std::to_string(::getpid()));
        // A directory left by an earlier process with the same id would bring stored values into
        // tests that expect none.
        std::filesystem::remove_all(dir);
        std::string error;
        store = SaveStore::Open(dir, &error);
        ASSERT_TRUE(store) << error;
        // The fixture keeps ownership; the current store is only a plain pointer to it.
        SaveStore::SetCurrent(store.get());
    }
    void TearDown() override {
        // The fixture's engine and its cars outlive this method, so the current pointer is cleared
        // before the store goes. The directory is deleted last, once the store is closed.
        SaveStore::SetCurrent(nullptr);
        store.reset();
        std::filesystem::remove_all(dir);
    }
    // A car whose wheels carry the catalogue name "car1" and stock size 18.
    std::vector<VehicleWheel*> FittedCar(bool opponent) {
        GameObject& root = engine.CreateObject("car");
        root.transform().localPosition = {0, 0.05f, -1900};
        VehicleController& c = BuildCarRig(root);
        // Set before the first frame, like the wheel fields below, since the fitment has taken
        // effect by the end of that frame.
        c.isOpponent = opponent;
        // The tests rely on the order of the children: 0 and 1 are the left and right front
        // wheels, 2 and 3 the rear ones.
        std::vector<VehicleWheel*> out;
        for (GameObject* w : root.Find("Wheels")->children()) {
            auto* vw = w->GetComponent<VehicleWheel>();
            vw->CodCar = "car1";
            vw->Size = 18;
            vw->camber = 1.5f;  // authored
            vw->wheelModel = &engine.CreateObject("model");
            out.push_back(vw);
        }
        Steps(1);
        return out;
    }
};

TEST_F(FitmentTest, StockSizeWithoutStoredFitment) {
    auto wheels = FittedCar(false);
    for (VehicleWheel* w : wheels) {
        EXPECT_NEAR(w->transform().localScale.y, 1.2f, 1e-5f);                       // (18 − 14) × 0.05 + 1
        EXPECT_NEAR(std::abs(w->wheelModel->transform().localScale.x), 1.4f, 1e-5f);  // width (18 − 14) × 0.1 + 1
        EXPECT_EQ(w->camber, 1.5f);
    }
    EXPECT_EQ(wheels[0]->AuxSide, -1);
    EXPECT_EQ(wheels[1]->AuxSide, 1);
    EXPECT_EQ(wheels[2]->IndexWheel, 1);
    EXPECT_LT(wheels[0]->wheelModel->transform().localScale.x, 0);  // the left side is mirrored
}

TEST_F(FitmentTest, StoredFitmentPerAxle) {
    // A key is the catalogue name, the quantity and the axle, with 0 for the front and 1 for the
    // rear.
    store->SetFloat("car1height0", 0.12f);
    store->SetFloat("car1height1", 0.18f);
    store->SetFloat("car1size0", 1.1f);
    store->SetFloat("car1size1", 1.3f);
    store->SetFloat("car1width0", 1.2f);
    store->SetFloat("car1width1", 1.6f);
    store->SetFloat("car1camber0", -3);
    store->SetFloat("car1camber1", 2);
    auto wheels = FittedCar(false);
    const float size[2] = {1.1f, 1.3f}, width[2] = {1.2f, 1.6f}, height[2] = {0.12f, 0.18f}, camber[2] = {-3, 2};
    for (VehicleWheel* w : wheels) {
        int a = w->IndexWheel;
        // A stored size is used as the scale itself and does not go through the stock formula: 1.1
        // stays 1.1, where stock size 18 becomes 1.2.
        EXPECT_NEAR(w->transform().localScale.z, size[a], 1e-5f);
        // The side carries the sign, so a front width of 1.2 becomes -1.2 on the left wheel and
        // 1.2 on the right.
        EXPECT_NEAR(w->wheelModel->transform().localScale.x, width[a] * w->AuxSide, 1e-5f);
        EXPECT_NEAR(w->wheelCollider()->suspensionDistanceM, height[a], 1e-5f);
        EXPECT_EQ(w->camber, camber[a]);
    }
    // Camber leans both wheels of an axle symmetrically.
    Steps(1);
    float left = EulerAngles(wheels[0]->transform().localRotation).z;
    float right = EulerAngles(wheels[1]->transform().localRotation).z;
    // Euler angles may come back as -3 and 3 or as 357 and 3; the remainder by 360 treats both
    // sums as 0.
    EXPECT_NEAR(std::fmod(left + right, 360.0f), 0, 1e-3f);
}

TEST_F(FitmentTest, AFrontAxleSavedAloneLeavesTheRearStock) {
    const float authoredHeight = CarRigDesc{}.suspensionM;
    store->SetFloat("car1height0", 0.12f);
    store->SetFloat("car1size0", 1.1f);
    store->SetFloat("car1width0", 1.2f);
    auto wheels = FittedCar(false);
    // No key ends in 1 here, so the rear must fall back to stock as an axle of its own and not
    // take a missing value as zero.
    for (VehicleWheel* w : {wheels[2], wheels[3]}) {
        EXPECT_NEAR(w->transform().localScale.y, 1.2f, 1e-5f);  // stock size 18
        EXPECT_NEAR(std::abs(w->wheelModel->transform().localScale.x), 1.4f, 1e-5f);
        EXPECT_NEAR(w->wheelCollider()->suspensionDistanceM, authoredHeight, 1e-5f);
    }
    EXPECT_NEAR(wheels[0]->transform().localScale.y, 1.1f, 1e-5f);
    EXPECT_NEAR(wheels[0]->wheelCollider()->suspensionDistanceM, 0.12f, 1e-5f);
}

TEST_F(FitmentTest, AnOpponentKeepsItsAuthoredCamber) {
    // Both axles are stored as -3, so any wheel that took its camber from the store would differ
    // from the authored 1.5.
    store->SetFloat("car1camber0", -3);
    store->SetFloat("car1camber1", -3);
    for (VehicleWheel* w : FittedCar(true)) EXPECT_EQ(w->camber, 1.5f);
}

}  // namespace
