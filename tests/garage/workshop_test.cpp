// The workshop built as the game builds it, with the real catalogue.
#include "cars/car_templates.h"
#include "cars/catalogue.h"
#include "garage/garage_hub.h"
#include "garage/menus/paint.h"
#include "garage/menus/performance.h"
#include "garage/tuning_scene.h"
#include "garage/workshop_cameras.h"
#include "platform/render/material.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "cars/car_keys.h"
#include "shell/text_format.h"
#include "tests/shell/shell_fixture.h"

namespace tt::testing {
namespace {

// The fixture opens the Tuning scene for a stored car and balance, then works the performance,
// turbo, nos and paint pages and the workshop camera. Purchases are checked in the store, paint on
// the catalogue's shared material, and tuning by estimating a drive with the figures the menu
// gives. Saved values have to be in place before Open, and components are looked up again after
// each one, since they belong to the loaded scene.
class WorkshopTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        std::string error;
        // Registers the catalogue only when an earlier test has not done so already. A failure
        // here stops the test before its body runs.
        if (!HasCatalogue()) {
            ASSERT_TRUE(TryRegisterCarTemplates(error)) << error;
        }
        SceneRegistry::Register("Tuning", BuildTuningScene);
    }
    // Car and balance are stored first, so the scene is built from them.
    void Open(int car, int money) {
        store().SetInt("currentCar", car);
        store().SetInt("Money", money);
        engine().LoadSceneNow("Tuning");
        engine().Frame(0.02f);
    }
    template <class T>
    T& Find() {
        T* t = engine().FindObjectOfType<T>();
        EXPECT_NE(t, nullptr);
        return *t;
    }
};

// Each purchase is checked twice: in the store, and by estimating the drive with the new level.
TEST_F(WorkshopTest, LevelsAreBoughtOneByOneUntilTheLastAndEachIsFasterOnTheRoad) {
    const PackParts& pack = Catalogue()[0].packParts;
    Open(0, 1000000);
    auto& pm = Find<PerformanceMain>();
    Find<Garage>().menus["power"]->Press();
    ASSERT_EQ(pm.currentType, "power");
    // The running sum of prices is compared with the balance after each purchase, so a level
    // charged twice or at a neighbour's price shows at once.
    int spent = 0, before = store().GetInt("Money");
    float lastTime = EstimateDrive(pm.drive, pm.TuningWith("power", 0)).zeroTo100S;
    // A plausible range for the untuned car, so that the comparisons below do not rest on a broken
    // estimate.
    ASSERT_GT(lastTime, 2.0f);
    ASSERT_LT(lastTime, 30.0f);
    // Level 0 is what the car starts with and is not for sale. A list of four entries therefore
    // gives three purchases, levels 1 to 3.
    for (size_t level = 1; level < pack.power.size(); ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(pm.updatePerformance->interactable);
        pm.updatePerformance->Press();
        spent += pack.power[level].Price;
        EXPECT_EQ(store().GetInt(pack.nameCar + "power"), static_cast<int>(level));
        EXPECT_EQ(store().GetInt("Money"), before - spent);
        float t = EstimateDrive(pm.drive, pm.TuningWith("power", static_cast<int>(level))).zeroTo100S;
        EXPECT_LT(t, lastTime);
        lastTime = t;
    }
    EXPECT_FALSE(pm.updatePerformance->interactable);
    EXPECT_EQ(pm.updatePerformance->label->text, Translator::instance->Translate("maximum"));
    EXPECT_EQ(pm.nextInfo->text, Translator::instance->Translate("maximumachieved"));
    // Called directly, past the greyed button, to show that the method itself refuses to go beyond
    // the last level.
    pm.UpdatePerformance();  // the last level stops
    EXPECT_EQ(store().GetInt("Money"), before - spent);
}

TEST_F(WorkshopTest, EachLevelLineShowsItsValueInItsListsUnit) {
    const PackParts& pack = Catalogue()[0].packParts;
    Open(0, 0);
    auto& pm = Find<PerformanceMain>();
    const std::string level = Translator::instance->Translate("level");
    // The expected lines use the catalogue's own values, so the test holds when the figures
    // change. Entry 0 is shown as level 1.
    const struct {
        const char* list;
        std::string line;
    } cases[] = {{"power", level + " 1 = " + FormatText("{0}", pack.power[0].Value) + " cv"},
                 {"velocity", level + " 1 = " + FormatText("{0}", pack.velocity[0].Value) + " km/h"},
                 {"sprint", level + " 1 = " + FormatText("{0}", pack.sprint[0].Value) + " s"},
                 {"clutch", level + " 1 = " + FormatText("{0}", pack.clutch[0].Value) + " s"},
                 {"brake", level + " 1 = " + FormatText("{0}", pack.brake[0].Value) + " kgf"}};
    for (const auto& c : cases) {
        pm.SelectType(c.list);
        EXPECT_EQ(pm.currentInfo->text, c.line) << c.list;
        // Each list is left before the next is chosen, so every line comes from a freshly entered
        // page.
        pm.Back();
    }
    for (const char* other : {"turbo", "nos", ""}) EXPECT_STREQ(PerformanceMain::PickUpExtension(other), "") << other;
}

TEST_F(WorkshopTest, TurboAtExactlyTheBalanceThenPurchasedOnEveryVisit) {
    const Cars* car = nullptr;
    // There is no break, so the last car with a turbo for sale is used.
    for (const Cars& c : Catalogue())
        if (c.packParts.turboPrice > 0) car = &c;
    ASSERT_NE(car, nullptr);
    Open(car->ID, car->packParts.turboPrice);
    auto& pm = Find<PerformanceMain>();
    Find<Garage>().OpenMenu("turbo");
    ASSERT_TRUE(pm.buyPerformance->interactable);
    // The page tells what the turbo does: a quicker sprint on the stored tuning.
    CarPerformance without = pm.TuningWith("", 0), with = without;
    with.turbo = true;
    float before = EstimateDrive(pm.drive, without).zeroTo100S, after = EstimateDrive(pm.drive, with).zeroTo100S;
    EXPECT_LT(after, before);
    EXPECT_EQ(pm.optionFigure->text, pm.TurboLine());
    EXPECT_NE(pm.TurboLine(), "");
    pm.buyPerformance->Press();
    EXPECT_EQ(store().GetInt("Money"), 0);
    EXPECT_EQ(store().GetInt(car->packParts.nameCar + "turbo"), 1);
    // The page is left and entered again, so the label must come from the stored purchase.
    pm.Back();
    Find<Garage>().OpenMenu("turbo");
    EXPECT_EQ(pm.buyPerformance->label->text, Translator::instance->Translate("purchased"));
    EXPECT_FALSE(pm.buyPerformance->interactable);
}

TEST_F(WorkshopTest, TheMenuCallsAnOptionInstalledExactlyWhenTheCarDrivesWithIt) {
    const Cars* car = nullptr;
    for (const Cars& c : Catalogue())
        if (c.packParts.turboPrice > 0 && c.packParts.nosPrice > 0) car = &c;
    ASSERT_NE(car, nullptr);
    const std::string purchased = "purchased";
    struct Case {
        int stored;  // -1: absent
        bool installed;  // as the car's tuning loader reads it: the key holds 1
    } cases[] = {{-1, false}, {0, false}, {1, true}, {2, false}};
    // Every stored state is tried for both options, with the scene loaded anew each time so the
    // menu reads the key afresh.
    for (const char* option : {"turbo", "nos"}) {
        const std::string key = car->packParts.nameCar + option;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(option) + " " + std::to_string(c.stored));
            // Deleting first lets the -1 case start with no key at all.
            store().DeleteKey(key);
            if (c.stored >= 0) store().SetInt(key, c.stored);
            Open(car->ID, 1000000);
            auto& pm = Find<PerformanceMain>();
            Find<Garage>().OpenMenu(option);
            EXPECT_EQ(pm.buyPerformance->label->text == Translator::instance->Translate(purchased), c.installed);
            EXPECT_EQ(pm.buyPerformance->interactable, !c.installed);
            if (c.installed) continue;
            pm.buyPerformance->Press();
            // A stored 0 or 2 does not count as installed, so buying must overwrite it with 1.
            EXPECT_EQ(store().GetInt(key), 1) << "bought: the car has it now";
        }
    }
}

TEST_F(WorkshopTest, PaintPreviewCancelledReturnsTheOldLookAndABoughtFinishIsStored) {
    const PackParts& pack = Catalogue()[0].packParts;
    // The old look is stored before Open, so it is what cancelling has to bring back.
    store().SetColor(pack.nameCar + "Mat", Color(0.1f, 0.2f, 0.3f, 1));
    store().SetFloat(pack.nameCar + "Met", 1);
    store().SetFloat(pack.nameCar + "Glo", 1);  // stored reflective
    Open(0, 5000);
    engine().Frame(0.02f);
    auto& cm = Find<ColorsMain>();
    Find<Garage>().OpenMenu("colors");
    cm.SelectPart("body");
    // Selecting a part already previews a finish: the stored value is 1, yet the material now
    // shows 0. The button of the previewed finish is greyed and the others stay open.
    EXPECT_FLOAT_EQ(pack.carMaterial->GetFloat("_Metallic"), 0);  // previewed metallic
    EXPECT_FALSE(cm.MetallicBtn->interactable);
    EXPECT_TRUE(cm.MatteBtn->interactable);
    cm.ChangeColor(Color(1, 0, 0, 1));
    cm.ResetColor();
    EXPECT_EQ(pack.carMaterial->color, Color(0.1f, 0.2f, 0.3f, 1));
    // Cancelling restores the finish as well as the colour, and the balance is untouched.
    EXPECT_FLOAT_EQ(pack.carMaterial->GetFloat("_Metallic"), 1);
    EXPECT_EQ(store().GetInt("Money"), 5000);

    cm.SelectPart("body");
    cm.SelectType("matte");
    cm.ChangeColor(Color(0, 1, 0, 1));
    cm.buttonBuy->Press();
    EXPECT_EQ(store().GetInt("Money"), 5000 - cm.PriceOf("body"));
    EXPECT_EQ(store().GetColor(pack.nameCar + "Mat", {}), Color(0, 1, 0, 1));
    // The fallback of -1 sets a missing key apart from a stored 0.
    EXPECT_FLOAT_EQ(store().GetFloat(pack.nameCar + "Met", -1), 0);
    EXPECT_FLOAT_EQ(store().GetFloat(pack.nameCar + "Glo", -1), 0);
}

TEST_F(WorkshopTest, PaintPricesAndCameraAims) {
    // Prices are worked out from the price field alone, so no scene is needed yet.
    ColorsMain cm;
    struct Case {
        int p, body, mirror, rim, lights;
    };
    // A mirror costs a tenth, a rim half and the headlights a fifth, each cut to a whole number.
    // The price 999 shows the cut: 99.9 becomes 99, 499.5 becomes 499 and 199.8 becomes 199.
    for (Case c : {Case{1000, 1000, 100, 500, 200}, Case{999, 999, 99, 499, 199}}) {
        cm.price = c.p;
        EXPECT_EQ(cm.PriceOf("body"), c.body);
        EXPECT_EQ(cm.PriceOf("sidemirror"), c.mirror);
        EXPECT_EQ(cm.PriceOf("rim"), c.rim);
        EXPECT_EQ(cm.PriceOf("headlights"), c.lights);
    }
    Open(0, 0);
    auto& orbit = Find<CameraOficina>();
    EXPECT_FLOAT_EQ(orbit.distance, 8);
    GameObject& fo = engine().CreateObject("spoiler");
    Focus& f = fo.AddComponent<Focus>();
    f.minHorizontal = 0, f.maxHorizontal = 90, f.minVertical = -2, f.maxVertical = 40, f.noLimitX = false;
    orbit.SetupFocus(f);
    // The yaw lands midway between the horizontal limits of 0 and 90.
    EXPECT_FLOAT_EQ(orbit.rotationVector.y, 45);
    EXPECT_FLOAT_EQ(orbit.rotationVector.x, 7);
    EXPECT_FLOAT_EQ(orbit.distance, 6);
    // The same focus is set up again with littleZoom on, which halves the distance from 6 to 3.
    f.littleZoom = true;
    orbit.SetupFocus(f);
    EXPECT_FLOAT_EQ(orbit.distance, 3);
    // Pairs of a yaw and the arm hidden at that angle. At 10 and 80 the result is -1, meaning none
    // is hidden, so there are gaps between the arms' ranges.
    const std::pair<float, int> arms[] = {{50, 2}, {120, 0}, {200, 1}, {300, 3}, {10, -1}, {80, -1}};
    for (auto [yaw, arm] : arms) EXPECT_EQ(CameraOficina::HiddenArm(yaw), arm) << yaw;
}

// The car on the lift is the city's car seen in the workshop: it leaves no
// place behind, so the city finds it where the tuning zone stored it.
TEST_F(WorkshopTest, TheCarOnTheLiftStoresNoPlace) {
    Open(2, 0);
    // 550 frames of 0.02 seconds make 11 seconds, leaving time for a delayed save to show up.
    for (int i = 0; i < 11 * 50; ++i) engine().Frame(0.02f);
    // Every car is checked, not just the one on the lift, so a place stored under the wrong number
    // is caught too.
    for (int car = 0; car < static_cast<int>(Catalogue().size()); ++car) {
        EXPECT_FALSE(store().HasKey(keys::CarPos(car))) << "car " << car;
        EXPECT_FALSE(store().HasKey(keys::CarRot(car))) << "car " << car;
    }
}

}  // namespace
}  // namespace tt::testing
