// The city's places played by scripts on the real program: the car starts on
// the street a few metres from a place (its stored place), the script drives
// in and presses the buttons, and the saved game shows what was bought.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/app/program_run.h"

namespace tt::test {
namespace {

struct Case {
    const char* name;
    const char* script;
    Vec3 carAt;
    float yawDeg;
    std::function<void(SaveStore&)> before;
    std::function<void(const SaveStore&)> check;
};

void RunCase(const Case& c) {
    SCOPED_TRACE(c.name);
    SaveDir dir(c.name);
    {
        auto store = dir.Open();
        ASSERT_TRUE(store);
        store->SetInt("traffic", 0);  // an empty street: nothing in the way of the drive
        store->SetInt("car0On", 1);
        store->SetVector3("car0Pos", c.carAt);
        store->SetRotation("car0Rot", glm::angleAxis(glm::radians(c.yawDeg), Vec3(0, 1, 0)));
        c.before(*store);
    }
    std::string out;
    int status = RunProgram("--headless --scene Game --seed 1 --frames 3000 --save-dir " + dir.path.string() +
                                " --input " + TT_SCRIPTS + "/" + c.script,
                            out);
    ASSERT_EQ(status, 0) << out;
    auto store = dir.Read();
    ASSERT_TRUE(store);
    c.check(*store);
}

TEST(PlacesScript, FuelAHouseARaceZoneAndParking) {
    const Case cases[] = {
        {"fuel", "fuel_station.txt", {-140.5f, 0.6f, -138}, 0,
         [](SaveStore& s) {
             s.SetInt("Money", 1000);
             s.SetFloat("car0Fuel", 10);
         },
         [](const SaveStore& s) {
             // A litre for 5, then the missing litres rounded up at 5 each (about 29 of the 40 L tank).
             int paid = 1000 - s.GetInt("Money");
             EXPECT_TRUE(paid >= 5 + 5 * 29 && paid <= 5 + 5 * 30 && paid % 5 == 0) << paid;
             EXPECT_GT(s.GetFloat("car0Fuel"), 39.9f) << "the full tank is stored on leaving";
         }},
        {"house", "house_sale.txt", {-241, 0.6f, -84}, 90, [](SaveStore& s) { s.SetInt("Money", 100000); },
         [](const SaveStore& s) {
             EXPECT_EQ(s.GetInt("House2"), 1);
             EXPECT_EQ(s.GetInt("Spawn"), 2);
             EXPECT_EQ(s.GetInt("Money"), 100000 - 25000);
         }},
        {"race", "race_zone.txt", {256.5f, 0.6f, -168}, 0, [](SaveStore&) {},
         [](const SaveStore& s) {
             int metres = s.GetInt("Drag");
             EXPECT_TRUE(metres == 400 || metres == 500 || metres == 800 || metres == 1000) << metres;
             EXPECT_TRUE(s.HasKey("car0Pos")) << "the zone stores the car's place before the race";
         }},
        {"park", "park_then_enter.txt", {54.25f, 0.6f, -109.5f}, 0, [](SaveStore&) {},
         [](const SaveStore& s) {
             // Parked away: out of the city, no current car (and the get-in key found nothing to enter).
             EXPECT_FALSE(s.HasKey("car0On"));
             EXPECT_FALSE(s.HasKey("car0Pos"));
             EXPECT_FALSE(s.HasKey("currentCar"));
         }},
    };
    for (const Case& c : cases) RunCase(c);
}

// Back from the workshop the car stands beside the workshop's zone, on the
// side it drove in from and facing away, so the zone's panel stays closed (the
// script's tap on a driving control fails the run while the panel hides
// them).
TEST(PlacesScript, BackFromAZoneTheCarStandsBesideItFacingAway) {
    const Vec3 zone{228.5f, 0, 93.25f};  // the workshop's zone, 8 m square
    RunCase({"zone-return", "zone_return.txt", {238, 0.6f, 93.25f}, -90, [](SaveStore&) {},
             [&](const SaveStore& s) {
                 Vec3 at = s.GetVector3("car0Pos", Vec3(0));
                 Vec3 forward = s.GetRotation("car0Rot", Quat(1, 0, 0, 0)) * Vec3(0, 0, 1);
                 EXPECT_GT(at.x - zone.x, 4 + 2) << "clear of the zone's east side, which it drove in by";
                 EXPECT_NEAR(at.z, zone.z, 0.5f);
                 EXPECT_GT(forward.x, 0.99f) << "facing away from the zone";
             }});
}

}  // namespace
}  // namespace tt::test
