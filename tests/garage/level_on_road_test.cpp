// A power level bought in the workshop reaches the road: the drivable car the
// city places is built before and after the purchase and timed from 0 to
// 100 km/h on the proving ground, real physics, the real tuning loader.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "cars/car_templates.h"
#include "cars/catalogue.h"
#include "garage/garage_hub.h"
#include "garage/menus/performance.h"
#include "garage/tuning_scene.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "shell/language_list.h"
#include "tests/cars/handling_runs.h"

namespace tt::testing {
namespace {

// The 0–100 km/h time of car `id` as the stored tuning of `store` builds it.
float ZeroTo100(SaveStore& store, int id) {
    ProvingGround ground;  // makes its own scratch store current; the car must read ours
    SaveStore::SetCurrent(&store);
    VehicleController& car = ground.SpawnStored(id, HandlingPresetId::Grip);
    float t = RunStraight(ground, car, 30).zeroTo100S;
    ground.Remove();
    return t;
}

// Opens the workshop on car `id` and buys the next power level with the page's own button.
void BuyPowerLevel(SaveStore& store, int id) {
    SaveStore::SetCurrent(&store);
    Engine engine;
    AudioSystem audio(engine);
    SceneRegistry::Register("Tuning", BuildTuningScene);
    engine.LoadSceneNow("Tuning");
    engine.Frame(0.02f);
    Garage* garage = engine.FindObjectOfType<Garage>();
    ASSERT_NE(garage, nullptr);
    garage->menus.at("power")->Press();
    PerformanceMain* page = engine.FindObjectOfType<PerformanceMain>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->updatePerformance->interactable);
    page->updatePerformance->Press();
    engine.Frame(0.02f);
}

TEST(LevelOnTheRoad, APowerLevelBoughtInTheWorkshopMakesTheDrivenCarQuickerTo100) {
    if (GameLanguages().texts.empty()) ASSERT_EQ(LoadGameLanguages(), "");
    std::string error;
    ASSERT_TRUE(TryRegisterCarTemplates(error)) << error;
    const auto dir = std::filesystem::temp_directory_path() / ("tt_level_road_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto store = SaveStore::Open(dir, &error);
    ASSERT_TRUE(store) << error;
    const int id = 0;
    // Copies: every proving ground registers the templates again, catalogue and all.
    const std::string powerKey = CatalogueCar(id).packParts.nameCar + "power";
    const int price = CatalogueCar(id).packParts.power.at(1).Price;
    store->SetInt("currentCar", id);
    store->SetInt("Money", 1000000);

    const float before = ZeroTo100(*store, id);
    BuyPowerLevel(*store, id);
    EXPECT_EQ(store->GetInt(powerKey), 1);
    EXPECT_EQ(store->GetInt("Money"), 1000000 - price);
    const float after = ZeroTo100(*store, id);

    ASSERT_GT(before, 0) << "the stock car reaches 100 km/h";
    ASSERT_GT(after, 0);
    // A whole level is a clear gain, not a rounding difference between two runs.
    EXPECT_LT(after, before * 0.98f) << "before " << before << " s, after " << after << " s";
    SaveStore::SetCurrent(nullptr);
    store.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tt::testing
