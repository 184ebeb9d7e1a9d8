// The gear-change rating and the read-outs of the in-car display.
#include "cars/dashboard_display.h"

#include <algorithm>

#include "platform/ui/text.h"
#include "platform/vehicle/dashboard_inputs.h"
#include "platform/vehicle/vehicle_registry.h"
#include "platform/vehicle/vehicle_settings.h"
#include "tests/cars/tuning_fixture.h"

namespace tt::test {
namespace {

using Change = Torvex_UIDashboardDisplay::ChangeGearType;

TEST(DashboardRating, WindowsFollowTheGear) {
    struct Case {
        float rpm;
        int gears, gear;
        Change want;
        bool early;
    } cases[] = {
        {5600, 5, 1, Change::green, false},  // w = 1500: great from 5500 up to 6600
        {5300, 5, 1, Change::blue, false},   // the 300 below it are good
        {5100, 5, 1, Change::red, true},     // too early
        {6700, 5, 1, Change::red, false},    // too late
        {6300, 6, 4, Change::green, false},  // 6 / 4 = 1: w = 700
        {6200, 6, 4, Change::blue, false},
        {4999, 6, 0, Change::red, true},     // first gear rates as second: w = 1700
        {5200, 6, 0, Change::blue, false},
        {5300, 6, 0, Change::green, false},
    };
    for (const Case& c : cases) {
        auto r = Torvex_UIDashboardDisplay::RateShift(c.rpm, 7000, c.gears, c.gear);
        EXPECT_EQ(r.change, c.want) << c.rpm << " rpm, gear " << c.gear << " of " << c.gears;
        EXPECT_EQ(r.early, c.early) << c.rpm;
    }
    // Each rating has its own symbol, so it reads without its colour.
    EXPECT_NE(Torvex_UIDashboardDisplay::SymbolOf(Change::green), Torvex_UIDashboardDisplay::SymbolOf(Change::blue));
    EXPECT_NE(Torvex_UIDashboardDisplay::SymbolOf(Change::blue), Torvex_UIDashboardDisplay::SymbolOf(Change::red));
}

// Every lamp colour the display uses, lit or not, keeps its caption readable
// (a contrast of 4.5 : 1 at least, as for body text).
TEST(DashboardLamps, EveryCaptionReadsOnItsLamp) {
    auto luminance = [](const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    const Color lamps[] = {{1, 1, 1, 1}, {1, 0.92156863f, 0.015686275f, 1}, {1, 0, 0, 1}, {0.1f, 0, 0, 1}};
    for (const Color& lamp : lamps) {
        Color ink = Torvex_UIDashboardDisplay::LampInk(lamp);
        float a = luminance(lamp) + 0.05f, b = luminance(ink) + 0.05f;
        EXPECT_GE(std::max(a, b) / std::min(a, b), 4.5f) << lamp.r << " " << lamp.g << " " << lamp.b;
    }
}

class DashboardTest : public TuningFixture {
protected:
    void TearDown() override {
        VehicleSettings::Get().Reset();
        TuningFixture::TearDown();
    }
};

TEST_F(DashboardTest, WithoutInputsItDisablesItselfAndLeavesThePreset) {
    VehicleSettings::Get().activePreset = 1;
    GameObject& o = engine_.CreateObject("Dash");
    auto& d = o.AddComponent<Torvex_UIDashboardDisplay>();
    EXPECT_FALSE(d.enabled());
    EXPECT_EQ(VehicleSettings::Get().activePreset, 1);
}

TEST_F(DashboardTest, SceneSetupPicksPresetAndEffects) {
    struct Case {
        DashboardSceneSetup setup;
        int driftMode;
        int preset;
        bool effects;
    } cases[] = {
        {{2, true}, 0, 2, true},    // the drift scene
        {{0, true}, 1, 0, true},    // drag and time race
        {{-1, false}, 1, 2, false}, // the city with drift mode on
        {{-1, false}, 0, 0, false},
    };
    for (const Case& c : cases) {
        store_->SetInt("driftMode", c.driftMode);
        engine_.BeginBuild();
        GameObject& o = engine_.CreateObject("Dash");
        o.AddComponent<DashboardInputs>();
        o.AddComponent<Torvex_UIDashboardDisplay>().setup = c.setup;
        engine_.EndBuild();
        EXPECT_EQ(VehicleSettings::Get().activePreset, c.preset);
        EXPECT_EQ(VehicleSettings::Get().dontUseAnyParticleEffects, !c.effects);
        EXPECT_EQ(VehicleSettings::Get().dontUseSkidmarks, !c.effects);
        Destroy(&o);
        Frames(1);
    }
}

}  // namespace
}  // namespace tt::test
