// One stored level, three readers: the car drives it, the workshop's level
// page starts from it and the dealership's stand shows it. Whatever the save
// holds, the three agree.
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "cars/car_templates.h"
#include "cars/catalogue.h"
#include "cars/performance_lists.h"
#include "dealership/shop.h"
#include "dealership/shop_scene.h"
#include "garage/menus/performance.h"
#include "garage/tuning_scene.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"
#include "tests/shell/shell_fixture.h"

namespace tt::testing {
namespace {

// Each case writes one stored state under every performance list's key of car 0, then loads the
// Game, Tuning and Garage scenes in turn over that same save. The car's fields, the workshop's
// preview and selected level, and the stand's labels are each compared with the level the case
// expects. Expected values come from the list's own table at that level, so retuning the numbers
// leaves the test valid.
class StoredLevelsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        std::string error;
        // Templates are registered only when no catalogue exists yet. If that fails, the ASSERT
        // leaves SetUp and gtest does not run the test body.
        if (!HasCatalogue()) {
            ASSERT_TRUE(TryRegisterCarTemplates(error)) << error;
        }
        SceneRegistry::Register("Garage", BuildShopScene);
        SceneRegistry::Register("Tuning", BuildTuningScene);
        // Bare scenes with one object: the test uses Game only as a place to instantiate the car.
        for (const char* name : {"Menu", "Loading", "Game"})
            SceneRegistry::Register(name, [](Scene& s) { s.CreateObject("root"); });
    }
    template <class T>
    T& Open(const char* scene) {
        engine().LoadSceneNow(scene);
        engine().Frame(0.02f);
        T* t = engine().FindObjectOfType<T>();
        // EXPECT, because gtest's ASSERT macros need a function that returns void.
        EXPECT_NE(t, nullptr);
        return *t;
    }
};

TEST_F(StoredLevelsTest, TheCarTheWorkshopAndTheStandReadTheSameLevel) {
    struct Case {
        const char* what;
        // Puts the case's state under one key; count is the length of that list, so a case can aim
        // at its top or just past it.
        std::function<void(SaveStore&, const std::string& key, int count)> store;
        std::function<int(int count)> level;
    };
    // A value that is no valid index must read as level 0 and is not clamped. With four levels,
    // "the top level" stores 3 and expects 3, while "one past the top" stores 4 and expects 0.
    const Case cases[] = {
        {"absent", [](SaveStore&, const std::string&, int) {}, [](int) { return 0; }},
        {"the second level", [](SaveStore& s, const std::string& k, int) { s.SetInt(k, 1); }, [](int) { return 1; }},
        {"the top level", [](SaveStore& s, const std::string& k, int n) { s.SetInt(k, n - 1); }, [](int n) { return n - 1; }},
        {"one past the top", [](SaveStore& s, const std::string& k, int n) { s.SetInt(k, n); }, [](int) { return 0; }},
        {"negative", [](SaveStore& s, const std::string& k, int) { s.SetInt(k, -3); }, [](int) { return 0; }},
        {"text", [](SaveStore& s, const std::string& k, int) { s.SetString(k, "2"); }, [](int) { return 0; }},
        {"NaN", [](SaveStore& s, const std::string& k, int) { s.SetFloat(k, std::nanf("")); }, [](int) { return 0; }},
    };
    // Written out here rather than taken from the table, so a row that sets
    // the wrong field of the car shows.
    const std::map<std::string, float VehicleController::*> driven = {
        {"power", &VehicleController::maxTorqueNm},
        {"velocity", &VehicleController::maxSpeedKmh},
        {"sprint", &VehicleController::clutchInertiaS},
        {"clutch", &VehicleController::gearShiftDelayS},
        {"brake", &VehicleController::brakeTorqueNm}};
    const std::map<std::string, Text* Shop::*> shown = {
        {"power", &Shop::power}, {"velocity", &Shop::velocity}, {"sprint", &Shop::sprint},
        {"clutch", &Shop::clutch}, {"brake", &Shop::brake}};
    const PackParts& pack = Catalogue()[0].packParts;
    store().SetInt("Money", 1000000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const PerformanceList& list : kPerformanceTable) {
            // Cleared first, so that "absent" really is absent and no case inherits the value or
            // type stored by the one before.
            store().DeleteKey(pack.nameCar + list.name);
            c.store(store(), pack.nameCar + list.name, static_cast<int>(list.Levels(pack).size()));
        }
        std::map<std::string, float> drives;  // read before the scene that holds the car goes
        {
            engine().LoadSceneNow("Game");
            const auto& car = *Instantiate(DrivableCarTemplate(0)).GetComponent<VehicleController>();
            for (const auto& [name, field] : driven) drives[name] = car.*field;
        }
        store().SetInt("currentCar", 0);
        PerformanceMain& workshop = Open<PerformanceMain>("Tuning");
        const CarPerformance previewed = workshop.TuningWith("", 0);
        for (const PerformanceList& list : kPerformanceTable) {
            SCOPED_TRACE(list.name);
            const int level = c.level(static_cast<int>(list.Levels(pack).size()));
            const float value = list.Levels(pack)[static_cast<size_t>(level)].Value;
            // at() throws for a name the map lacks, so a list added to the table must also be
            // added to both maps above.
            EXPECT_FLOAT_EQ(drives.at(list.name), value);
            EXPECT_FLOAT_EQ(previewed.*list.sets, value);
            workshop.SelectType(list.name);
            EXPECT_EQ(workshop.currentLevel, level);
            workshop.Back();
        }
        Shop& stand = Open<Shop>("Garage");
        for (const PerformanceList& list : kPerformanceTable) {
            SCOPED_TRACE(list.name);
            const int level = c.level(static_cast<int>(list.Levels(pack).size()));
            const float value = list.Levels(pack)[static_cast<size_t>(level)].Value;
            // The label is built with the shop's own ShowStat, so this checks which level is
            // shown, not how the number is formatted.
            EXPECT_EQ((stand.*shown.at(list.name))->text, Shop::ShowStat(list.name, value).label);
        }
    }
}

}  // namespace
}  // namespace tt::testing
