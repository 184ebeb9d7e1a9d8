// The activity table: one row per kind, found by its zones' name, and every
// text the city shows of it in the language files.
#include "shell/activities.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    EXPECT_EQ(kinds.size(), 5u);
    for (const char* other : {"", "drag", "Garage", "Parking", "Drift2"}) EXPECT_EQ(FindActivity(other), nullptr) << other;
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
