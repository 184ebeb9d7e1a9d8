// The performance lists' table: how a stored level is read and what each
// list sets on the car.
#include <cmath>
#include <functional>
#include <string>

#include "cars/performance_lists.h"
#include "tests/cars/tuning_fixture.h"

namespace tt::test {
namespace {

using PerformanceListsTest = TuningFixture;

TEST_F(PerformanceListsTest, AStoredLevelTheListDoesNotHaveReadsAsStockAndNamesItsKey) {
    // The store function gets the list's length so that the edges fit each list: with three levels
    // the top is 2 and one past it is 3.
    struct Case {
        const char* what;
        std::function<void(SaveStore&, const std::string& key, int count)> store;
        std::function<int(int count)> level;  // what it reads as
        bool warned;
    };
    // The text "1" and the float 1.0 hold a usable number in the wrong type, so they read as stock
    // with a warning. An absent key is the normal state of an untuned car and stays silent.
    const Case cases[] = {
        {"absent", [](SaveStore&, const std::string&, int) {}, [](int) { return 0; }, false},
        {"the second level", [](SaveStore& s, const std::string& k, int) { s.SetInt(k, 1); }, [](int) { return 1; }, false},
        {"the top level", [](SaveStore& s, const std::string& k, int n) { s.SetInt(k, n - 1); },
         [](int n) { return n - 1; }, false},
        {"one past the top", [](SaveStore& s, const std::string& k, int n) { s.SetInt(k, n); }, [](int) { return 0; }, true},
        {"negative", [](SaveStore& s, const std::string& k, int) { s.SetInt(k, -1); }, [](int) { return 0; }, true},
        {"text", [](SaveStore& s, const std::string& k, int) { s.SetString(k, "1"); }, [](int) { return 0; }, true},
        {"NaN", [](SaveStore& s, const std::string& k, int) { s.SetFloat(k, std::nanf("")); }, [](int) { return 0; }, true},
        {"a float", [](SaveStore& s, const std::string& k, int) { s.SetFloat(k, 1.0f); }, [](int) { return 0; }, true},
    };
    for (const PerformanceList& list : kPerformanceTable) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(list.name) + ", " + c.what);
            const std::string key = std::string("carT") + list.name;
            const int count = static_cast<int>(list.Levels(pack_).size());
            store_->DeleteKey(key);
            // Without this a warning from the case before could satisfy the check.
            log_.clear();
            c.store(*store_, key, count);
            EXPECT_EQ(StoredLevel("carT", pack_, list), c.level(count));
            // The quotes make the key match as a whole, and comparing with warned also fails when
            // a valid level is logged.
            EXPECT_EQ(Logged(Log::Level::Warning, "\"" + key + "\""), c.warned);
            store_->DeleteKey(key);
        }
    }
}

// Lists without a stored level stay stock: speed 180 and inertia 0.5. Clutch level 1 shows in the
// shift delay, not in the inertia.
TEST_F(PerformanceListsTest, EachListSetsItsOwnValueOnTheCar) {
    // Levels chosen so that no two lists give a field the same value.
    store_->SetInt("carTpower", 2);
    store_->SetInt("carTclutch", 1);
    store_->SetInt("carTbrake", 1);
    store_->SetInt("carTturbo", 1);
    const CarPerformance car = StoredPerformance("carT", pack_);
    EXPECT_FLOAT_EQ(car.torqueNm, 150);
    EXPECT_FLOAT_EQ(car.maxSpeedKmh, 180);
    EXPECT_FLOAT_EQ(car.clutchInertiaS, 0.5f);
    EXPECT_FLOAT_EQ(car.shiftDelayS, 0.3f);
    EXPECT_FLOAT_EQ(car.brakeTorqueNm, 2000);
    EXPECT_TRUE(car.turbo);
    EXPECT_FALSE(car.nitrous);
    for (const PerformanceList& list : kPerformanceTable) {
        // Addresses are compared, so both lookups must hand back the table's entry and the pack's
        // own list rather than copies.
        EXPECT_EQ(FindPerformanceList(list.name), &list);
        EXPECT_EQ(pack_.PerformanceList(list.name), &list.Levels(pack_));
    }
    // Turbo and nitrous are on/off values and not lists, so their names find nothing, just like a
    // part slot or an empty name.
    for (const char* other : {"turbo", "nos", "spoiler", ""}) {
        EXPECT_EQ(FindPerformanceList(other), nullptr) << other;
        EXPECT_EQ(pack_.PerformanceList(other), nullptr) << other;
    }
}

}  // namespace
}  // namespace tt::test
