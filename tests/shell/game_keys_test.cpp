// Saved files from every earlier build hold these exact key names (a car's
// own keys are held in tests/cars/car_keys_test.cpp), and the
// scene names are what --scene, the README and the saved race keys use: the
// strings on the right are the contract, letter for letter.
#include "shell/game_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "shell/activities.h"
#include "shell/loader.h"

namespace tt {
namespace {

using Case = std::pair<std::string, std::string>;

void ExpectStored(std::initializer_list<Case> cases) {
    for (const auto& [built, stored] : cases) EXPECT_EQ(built, stored);
}

TEST(GameKeys, SettingsAndProgress) {
    ExpectStored({
        {keys::kLanguage, "Language"},
        {keys::kControl, "Control"},
        {keys::kSensibility, "Sensibility"},
        {keys::kAutomatic, "automatic"},
        {keys::kTraffic, "traffic"},
        {keys::kDriftMode, "driftMode"},
        {keys::kQuality, "quality"},
        {keys::kResolution, "resolution"},
        {keys::kShadow, "shadow"},
        {keys::kAntialiasing, "antialiasing"},
        {keys::kAnisotropic, "anisotropic"},
        {keys::kMirror, "mirror"},
        {keys::kResDefault, "ResDefault"},
        {keys::kResolutionAuto, "resolutionAuto"},
        {keys::kMoney, "Money"},
        {keys::kCurrentCar, "currentCar"},
        {keys::kSpawn, "Spawn"},
        {keys::kTempCar, "TempCar"},
        {keys::kWarningGoodDrift, "WarningGoodDrift"},
        {keys::House(2), "House2"},
        {keys::kMusicFile, "musicFile"},
    });
}

TEST(GameKeys, RaceHandOverAndRecords) {
    ExpectStored({
        {keys::kDragDistance, "Drag"},
        {keys::kDriftTime, "Drift"},
        {keys::kDriftTrack, "Drift2"},
        {keys::kTimeRaceTrack, "TimeRace"},
        {keys::DragRecord(400), "DragRecord400"},
        {keys::DriftRecord(60), "DriftRecord60"},
        {keys::TimeRaceRecord(3), "TimeRaceRecord3"},
        {keys::TimeRaceGhost(3), "TimeRaceGhost3"},
        {keys::kGhostShown, "TimeRaceGhostOn"},
    });
}

// The zone that writes a race's parameters and the race that reads them use
// the same keys.
TEST(GameKeys, TheZonesWriteTheKeysTheRacesRead) {
    const std::tuple<ActivityKind, const char*, const char*> cases[] = {
        {ActivityKind::Drag, keys::kDragDistance, nullptr},
        {ActivityKind::Drift, keys::kDriftTime, keys::kDriftTrack},
        {ActivityKind::TimeRace, keys::kTimeRaceTrack, nullptr},
        {ActivityKind::Tuning, nullptr, nullptr},
        {ActivityKind::CarChange, nullptr, nullptr},
    };
    for (const auto& [kind, value, value2] : cases) {
        const ActivityDesc& a = ActivityOf(kind);
        SCOPED_TRACE(a.zoneScene);
        EXPECT_EQ(a.valueKey, value);
        EXPECT_EQ(a.value2Key, value2);
    }
}

TEST(SceneNames, AreTheNamesTheSceneFlowAndTheZonesUse) {
    using S = Loader::Scene;
    const std::pair<S, const char*> cases[] = {
        {S::Menu, "Menu"}, {S::Loading, "Loading"}, {S::Garage, "Garage"},     {S::Game, "Game"},
        {S::Tuning, "Tuning"}, {S::Drag, "Drag"},   {S::Drift, "Drift"}, {S::TimeRace, "TimeRace"},
    };
    for (const auto& [scene, name] : cases) EXPECT_STREQ(Loader::NameOf(scene), name);
    // A zone's name is the scene it opens, except the car change's.
    for (const ActivityDesc& a : Activities())
        if (!a.carChange) EXPECT_STREQ(a.zoneScene, Loader::NameOf(a.scene));
    EXPECT_STREQ(ActivityOf(ActivityKind::CarChange).zoneScene, "SpawnOther");
}

}  // namespace
}  // namespace tt
