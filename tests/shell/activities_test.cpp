// The activity table: one row per kind, found by its zones' name, and every
// text the city shows of it in the language files.
#include "shell/activities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "shell/language_data.h"

namespace tt {
namespace {

TEST(Activities, EachKindHasOneRowFoundByItsZoneName) {
    std::set<ActivityKind> kinds;
    std::set<std::string> names;
    for (const ActivityDesc& a : Activities()) {
        EXPECT_TRUE(kinds.insert(a.kind).second) << a.zoneScene << ": a second row of its kind";
        EXPECT_TRUE(names.insert(a.zoneScene).second) << a.zoneScene << ": a name used twice";
        EXPECT_EQ(FindActivity(a.zoneScene), &a);
        EXPECT_EQ(&ActivityOf(a.kind), &a);
    }
    EXPECT_EQ(kinds.size(), 6u);
    for (const char* other : {"", "drag", "Garage", "parking", "ParkingZone1", "Drift2"})
        EXPECT_EQ(FindActivity(other), nullptr) << other;
}

// The parking challenge came in as one row: its zones load its scene and
// hand it the lot's layout under "Parking", in a colour of its own.
TEST(Activities, TheParkingRowLoadsItsSceneWithTheLayout) {
    const ActivityDesc* parking = FindActivity("Parking");
    ASSERT_NE(parking, nullptr);
    EXPECT_EQ(parking->kind, ActivityKind::Parking);
    EXPECT_STREQ(Loader::NameOf(parking->scene), "Parking");
    ASSERT_NE(parking->valueKey, nullptr);
    EXPECT_STREQ(parking->valueKey, "Parking");
    EXPECT_EQ(parking->value2Key, nullptr);
    EXPECT_EQ(parking->detail, ActivityDetail::Layout);
    EXPECT_FALSE(parking->needsWorkshopCar || parking->carChange);
}

TEST(Activities, EachActivityHasAColourOfItsOwn) {
    for (const ActivityDesc& a : Activities())
        for (const ActivityDesc& b : Activities()) {
            if (&a == &b) continue;
            float apart = std::abs(a.colour.r - b.colour.r) + std::abs(a.colour.g - b.colour.g) + std::abs(a.colour.b - b.colour.b);
            EXPECT_GT(apart, 0.2f) << a.zoneScene << " and " << b.zoneScene << " look alike on the map";
        }
}

TEST(Activities, EveryTextAnActivityShowsIsAGameKey) {
    auto known = [](const std::string& key) {
        auto keys = LanguageKeys();
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    for (const ActivityDesc& a : Activities()) {
        SCOPED_TRACE(a.zoneScene);
        EXPECT_TRUE(known(a.zoneScene)) << "the entry panel's title";
        EXPECT_TRUE(known(a.InfoKey())) << "the entry panel's info line";
        EXPECT_TRUE(known(a.nameKey)) << "the name on the map and the GPS";
    }
}

}  // namespace
}  // namespace tt
