// Records, prizes and the fuel check the three modes share, seen through the drag race.
#include <cmath>
#include <functional>
#include <limits>

#include "cars/car_templates.h"
#include "platform/ui/text.h"
#include "races/drag_race.h"
#include "races/drift_challenge.h"
#include "races/time_race.h"
#include "shell/game_keys.h"
#include "tests/races/race_fixture.h"

namespace tt::test {
namespace {

// Checks how races keep, compare and show records and pay prizes, mostly through a drag race built
// by hand. A test hands TryRecord or Finish a result, then reads the save store and the result
// widgets to see what changed. The later tests first put damaged values under the record keys,
// then check what the race code makes of them under each mode's rule. The fuel check stands alone,
// with plain numbers and no fixture.
class DragRecords : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        engine_.BeginBuild();
        GameObject& o = engine_.CreateObject("Drag");
        race_ = &o.AddComponent<DragRace>();
        race_->screens.RecordPanel = &engine_.CreateObject("RecordPanel", &o);
        race_->screens.NewRecord = &engine_.CreateObject("NewRecord", &o);
        race_->screens.recordValueText = &engine_.CreateObject("RecordTimeText", &o).AddComponent<Text>();
        engine_.EndBuild();
        // The distance is part of the record key, so 500 is what makes the tests look under
        // DragRecord500.
        race_->distance = 500;
        // On top of the 1000 put in the store, one paid win leaves 1700 and two leave 2400.
        race_->reward = 700;
        store().SetInt("Money", 1000);
    }
    std::string Shown() const { return race_->screens.recordValueText->text; }
    bool NewShown() const { return race_->screens.NewRecord->activeSelf(); }
    DragRace* race_ = nullptr;
};

TEST_F(DragRecords, AWinStoresTheExactTimeShowsTwoDecimalsAndPaysWithIt) {
    EXPECT_TRUE(race_->TryRecord(12.346f));
    // The stored value must not be the rounded one on show: had 12.35 been kept, a second run of
    // 12.346 would count as a new record.
    EXPECT_FLOAT_EQ(store().GetFloat("DragRecord500"), 12.346f);
    EXPECT_EQ(Shown(), "12.35s");
    EXPECT_TRUE(NewShown());
    EXPECT_EQ(store().GetInt("Money"), 1700);
}

TEST_F(DragRecords, ATieKeepsTheRecordAndALossOnlyShowsIt) {
    race_->TryRecord(12.346f);
    // Only a strictly better time counts, and the call must also hide the mark that the first win
    // turned on.
    EXPECT_FALSE(race_->TryRecord(12.346f));
    EXPECT_FALSE(NewShown());
    EXPECT_FLOAT_EQ(store().GetFloat("DragRecord500"), 12.346f);
    EXPECT_EQ(store().GetInt("Money"), 2400);  // a win in record time still pays
    // An infinite time stands for a lost race, so the panel has to fall back on the stored time.
    EXPECT_FALSE(race_->TryRecord(std::numeric_limits<float>::infinity()));
    EXPECT_EQ(Shown(), "12.35s");
    EXPECT_FALSE(NewShown());
    EXPECT_FLOAT_EQ(store().GetFloat("DragRecord500"), 12.346f);
    EXPECT_EQ(store().GetInt("Money"), 2400);  // a loss pays nothing
}

TEST_F(DragRecords, RecordsArePerDistanceAndABetterTimeReplacesIt) {
    race_->TryRecord(12.5f);
    // The key follows the distance at each call. 14.0 is slower than 12.5 but still becomes the
    // record for 400, because the two are kept apart.
    race_->distance = 400;
    race_->TryRecord(14.0f);
    race_->distance = 500;
    EXPECT_TRUE(race_->TryRecord(12.0f));
    EXPECT_FLOAT_EQ(store().GetFloat("DragRecord500"), 12.0f);
    EXPECT_FLOAT_EQ(store().GetFloat("DragRecord400"), 14.0f);
}

// The rival crosses first; the player crosses a second later, or never
// within the five seconds the results wait for.
TEST_F(DragRecords, TheResultsNameBothCarsAlsoWhenOneNeverReachesTheLine) {
    std::string error;
    ASSERT_TRUE(TryRegisterCarTemplates(error)) << error;  // the race reads the cars as it starts
    for (bool playerCrosses : {true, false}) {
        SCOPED_TRACE(playerCrosses);
        engine_.BeginBuild();
        GameObject& o = engine_.CreateObject("Drag");
        DragRace& race = o.AddComponent<DragRace>();
        race.FirstPlaceText = &engine_.CreateObject("FirstPlaceText", &o).AddComponent<Text>();
        race.LastPlaceText = &engine_.CreateObject("LastPlaceText", &o).AddComponent<Text>();
        engine_.EndBuild();
        // The race gets a frame to start before the test sets its clock and counting by hand.
        Frames(1);
        race.canCount = true;
        race.time = 20;
        // The first flag reports the rival's crossing, the second one the player's, as the call
        // further down shows.
        race.TimeFinish(true, false);
        race.OnFirstCrossing();
        EXPECT_EQ(race.FirstPlaceText->text, "1°: adversary - 20.00s");
        Frames(50);  // 1 s
        if (playerCrosses) race.TimeFinish(false, true);
        // With the 50 frames above this makes 300 of 0.02 s, so 6 s have passed since the first
        // crossing, one more than the wait.
        Frames(250);  // past the wait
        std::string second = race.LastPlaceText->text;
        if (playerCrosses) EXPECT_EQ(second, "2°: player - 21.00s");
        else EXPECT_EQ(second.rfind("2°: player - overTime 2", 0), 0u) << second;  // at least 25 s, however the frames fell
    }
}

// What a damaged save or another SQLite tool can leave under a record key.
struct Damage {
    // Not just a label: the drift test finds its entry by this text, and "absent" is the one case
    // where no log line is expected.
    const char* what;
    std::function<void(SaveStore&, const std::string&)> write;
};
const Damage kDamage[] = {
    {"absent", [](SaveStore&, const std::string&) {}},
    {"0", [](SaveStore& s, const std::string& k) { s.SetFloat(k, 0); }},
    {"-1", [](SaveStore& s, const std::string& k) { s.SetFloat(k, -1); }},
    {"NaN", [](SaveStore& s, const std::string& k) { s.SetFloat(k, std::numeric_limits<float>::quiet_NaN()); }},
    {"1e30", [](SaveStore& s, const std::string& k) { s.SetFloat(k, 1e30f); }},
    {"-inf", [](SaveStore& s, const std::string& k) { s.SetFloat(k, -std::numeric_limits<float>::infinity()); }},
    {"a text", [](SaveStore& s, const std::string& k) { s.SetString(k, "fast"); }},
};

class StoredRecords : public RaceFixture {};

// A record no run can reach is no record: a real run sets one over it, and a
// run that is no result (a drift of 0 points, a time of 0) sets none.
TEST_F(StoredRecords, OnlyRealResultsCountAsRecords) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Mode {
        const char* key;
        RecordRule rule;
        // The value that is no result differs by mode. A time of 0 would beat any real time if it
        // were merely compared, so the rule itself has to refuse it.
        float run, noResult;
    } modes[] = {{"DragRecord500", DragRace::kRecordRule, 12.3f, inf},
                 {"DriftRecord60", DriftChallenge::kRecordRule, 500, 0},
                 {"TimeRaceRecord1", TimeRace::kRecordRule, 61.2f, 0}};
    for (const Mode& m : modes)
        for (const Damage& d : kDamage) {
            SCOPED_TRACE(std::string(m.key) + " holding " + d.what);
            // Clears what the previous entry left, since "absent" writes nothing and would
            // otherwise find the old value.
            store().DeleteKey(m.key);
            d.write(store(), m.key);
            // Emptied after the damage is written, so the check below sees only what reading the
            // record logs.
            log_.clear();
            EXPECT_FALSE(RaceMode::StoredRecord(m.key, m.rule).has_value());
            // A missing record is normal and stays silent; a damaged one must be logged with its
            // key.
            EXPECT_EQ(Logged(m.key), std::string(d.what) != "absent");
            EXPECT_TRUE(RaceMode::BeatsRecord(m.key, m.run, m.rule));
            EXPECT_FALSE(RaceMode::BeatsRecord(m.key, m.noResult, m.rule));
            // Every ordered comparison with NaN is false, so a rule phrased as "not worse than the
            // record" would let it through.
            EXPECT_FALSE(RaceMode::BeatsRecord(m.key, std::numeric_limits<float>::quiet_NaN(), m.rule));
        }
}

// The drift challenge's end of a run: the total against the record of its time limit.
TEST_F(StoredRecords, ADriftRunOfNoPointsIsNoNewRecord) {
    engine_.BeginBuild();
    GameObject& o = engine_.CreateObject("Drift");
    // No time limit is set here, so the default one has to match the 60 in the key DriftRecord60.
    auto& race = o.AddComponent<DriftChallenge>();
    race.screens.RecordPanel = &engine_.CreateObject("RecordPanel", &o);
    race.screens.NewRecord = &engine_.CreateObject("NewRecord", &o);
    race.screens.recordValueText = &engine_.CreateObject("scoreRewardText", &o).AddComponent<Text>();
    race.score = &engine_.CreateObject("Dashboard", &o).AddComponent<Score>();
    engine_.EndBuild();
    struct Case {
        const char* stored;  // one of kDamage, or a real record
        int total;
        bool newRecord;
        float kept;  // the record afterwards; NaN: none shown
    } cases[] = {{"absent", 0, false, NAN},  {"0", 0, false, NAN},    {"absent", 500, true, 500}, {"NaN", 500, true, 500},
                 {"-1", 80, true, 80},      {"1e30", 80, true, 80}, {"600", 500, false, 600},   {"600", 601, true, 601}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " then " + std::to_string(c.total));
        store().DeleteKey("DriftRecord60");
        // 600 is a sound record and has no entry in kDamage, so it is written here; the loop below
        // then matches nothing.
        if (std::string(c.stored) == "600") store().SetFloat("DriftRecord60", 600);
        for (const Damage& d : kDamage)
            if (std::string(d.what) == c.stored) d.write(store(), "DriftRecord60");
        // All cases share one race, so each must put it back into the running phase before it can
        // finish again.
        race.phase = RacePhase::Running;
        race.score->Begin();
        // Set after Begin, so that this total is the one Finish reads.
        race.score->record = c.total;
        race.Finish();
        EXPECT_EQ(race.screens.NewRecord->activeSelf(), c.newRecord);
        // With no valid record before or after the run, as with "0" and a total of 0, the panel
        // itself must stay hidden.
        EXPECT_EQ(race.screens.RecordPanel->activeSelf(), !std::isnan(c.kept));
        if (!std::isnan(c.kept)) {
            EXPECT_FLOAT_EQ(store().GetFloat("DriftRecord60"), c.kept);
            EXPECT_EQ(race.screens.recordValueText->text, std::to_string((int)c.kept));
        }
    }
}

TEST(FuelCheck, ThirtyPercentIsTooLittle) {
    struct Case {
        // The limit itself counts as low: 9 of 30 is exactly 30 %, while 9.01 is just above it. A
        // capacity of 0 must also read as low, though 5 / 0 in floats is infinity and would pass
        // as a full tank.
        float litres, capacity;
        bool low;
    } cases[] = {{9, 30, true}, {9.01f, 30, false}, {0, 40, true}, {12, 40, true}, {12.5f, 40, false}, {5, 0, true}};
    for (const Case& c : cases) EXPECT_EQ(RaceMode::FuelTooLow(c.litres, c.capacity), c.low) << c.litres << "/" << c.capacity;
}

}  // namespace
}  // namespace tt::test
