// The stored driving settings reach the vehicle settings without the menu.
#include "shell/driving_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/store/save_store.h"
#include "platform/vehicle/vehicle_settings.h"

namespace tt {
namespace {

TEST(DrivingSettings, StoredChoicesAndDefaultsReachTheVehicleSettings) {
    namespace fs = std::filesystem;
    // The process id keeps test programs that run at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("tt-driving-settings-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::string error;
    auto store = SaveStore::Open(dir, &error);
    ASSERT_TRUE(store) << error;
    VehicleSettings& v = VehicleSettings::Get();

    // Each field first gets a value other than its default, so the checks below can pass only if
    // the call wrote all three.
    v.controlType = ControlType::Gyro;
    v.buttonSensitivity = 1;
    v.useAutomaticGear = false;
    ApplyStoredDrivingSettings(*store);  // a fresh save: the defaults
    EXPECT_EQ(v.controlType, ControlType::TouchScreen);
    EXPECT_FLOAT_EQ(v.buttonSensitivity, 4);
    EXPECT_TRUE(v.useAutomaticGear);

    store->SetInt("Control", 2);
    store->SetFloat("Sensibility", 6.5f);
    // The gearbox choice is stored as an integer, and 0 reads back as false.
    store->SetInt("automatic", 0);
    ApplyStoredDrivingSettings(*store);
    EXPECT_EQ(v.controlType, ControlType::Joystick);
    EXPECT_FLOAT_EQ(v.buttonSensitivity, 6.5f);
    EXPECT_FALSE(v.useAutomaticGear);

    store->SetInt("Control", 9);  // not a scheme: the scheme stays
    ApplyStoredDrivingSettings(*store);
    EXPECT_EQ(v.controlType, ControlType::Joystick);
    // The settings object is shared by the whole process, so it is put back for later tests. The
    // store is closed before its folder is deleted.
    v.Reset();
    store.reset();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tt
