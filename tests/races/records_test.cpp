// Records, prizes and the fuel check the three modes share, seen through the drag race.
#include <limits>

#include "cars/car_templates.h"
#include "platform/ui/text.h"
#include "races/drag_race.h"
#include "races/race_keys.h"
#include "tests/races/race_fixture.h"

namespace tt::test {
namespace {

// Runs the record and prize rules through a DragRace whose result panels are bare objects the
// tests can read. SetUp fixes the distance at 500, the prize at 700 and the money at 1000, so
// every expected balance is 1000 plus a number of prizes. Most tests hand a time straight to
// TryRecord, while the results test steps the engine and lets both cars cross the line.
class DragRecords : public RaceFixture {
protected:
    void SetUp() override {
        // The base must run first, since the store written below is opened there.
        RaceFixture::SetUp();
        engine_.BeginBuild();
        GameObject& o = engine_.CreateObject("Drag");
        race_ = &o.AddComponent<DragRace>();
        race_->screens.RecordPanel = &engine_.CreateObject("RecordPanel", &o);
        race_->screens.NewRecord = &engine_.CreateObject("NewRecord", &o);
        race_->screens.recordValueText = &engine_.CreateObject("RecordTimeText", &o).AddComponent<Text>();
        engine_.EndBuild();
        race_->distance = 500;
        race_->reward = 700;
        store().SetInt("Money", 1000);
    }
    std::string Shown() const { return race_->screens.recordValueText->text; }
    bool NewShown() const { return race_->screens.NewRecord->activeSelf(); }
    DragRace* race_ = nullptr;
};

TEST_F(DragRecords, AWinStoresTheExactTimeShowsTwoDecimalsAndPaysWithIt) {
    EXPECT_TRUE(race_->TryRecord(12.346f));
    EXPECT_FLOAT_EQ(store().GetFloat("DragRecord500"), 12.346f);
    // Only the text is rounded; the store keeps 12.346, so later times are compared with the exact
    // one.
    EXPECT_EQ(Shown(), "12.35s");
    EXPECT_TRUE(NewShown());
    EXPECT_EQ(store().GetInt("Money"), 1700);
}

TEST_F(DragRecords, ATieKeepsTheRecordAndALossOnlyShowsIt) {
    race_->TryRecord(12.346f);
    // An equal time is no new record, so the call returns false, yet it pays: 1700 + 700 = 2400.
    EXPECT_FALSE(race_->TryRecord(12.346f));
    EXPECT_FALSE(NewShown());
    EXPECT_FLOAT_EQ(store().GetFloat("DragRecord500"), 12.346f);
    EXPECT_EQ(store().GetInt("Money"), 2400);  // a win in record time still pays
    // An infinite time stands for a loss: it can't beat a record, and the panel falls back to the
    // stored one.
    EXPECT_FALSE(race_->TryRecord(std::numeric_limits<float>::infinity()));
    EXPECT_EQ(Shown(), "12.35s");
    EXPECT_FALSE(NewShown());
    EXPECT_FLOAT_EQ(store().GetFloat("DragRecord500"), 12.346f);
    EXPECT_EQ(store().GetInt("Money"), 2400);  // a loss pays nothing
}

TEST_F(DragRecords, RecordsArePerDistanceAndABetterTimeReplacesIt) {
    race_->TryRecord(12.5f);
    // The distance is part of the key, so the slower 14.0 over 400 m is stored beside the 12.5
    // over 500 m and does not compete with it.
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
        // Each pass builds a race of its own, so the second does not inherit the first one's
        // crossings.
        engine_.BeginBuild();
        GameObject& o = engine_.CreateObject("Drag");
        DragRace& race = o.AddComponent<DragRace>();
        race.FirstPlaceText = &engine_.CreateObject("FirstPlaceText", &o).AddComponent<Text>();
        race.LastPlaceText = &engine_.CreateObject("LastPlaceText", &o).AddComponent<Text>();
        engine_.EndBuild();
        Frames(1);
        race.canCount = true;
        // The clock is set by hand after the first frame, which makes the rival's time exactly
        // 20.00 s.
        race.time = 20;
        // The first flag is the rival's crossing, the second the player's.
        race.TimeFinish(true, false);
        race.OnFirstCrossing();
        EXPECT_EQ(race.FirstPlaceText->text, "1°: adversary - 20.00s");
        Frames(50);  // 1 s
        if (playerCrosses) race.TimeFinish(false, true);
        // 250 frames of 0.02 s are 5 s, and with the 50 before them 6 s have passed since the
        // first crossing.
        Frames(250);  // past the wait
        std::string second = race.LastPlaceText->text;
        if (playerCrosses) EXPECT_EQ(second, "2°: player - 21.00s");
        else EXPECT_EQ(second.rfind("2°: player - > 2", 0), 0u) << second;  // at least 25 s, however the frames fell
    }
}

TEST(FuelCheck, ThirtyPercentIsTooLittle) {
    struct Case {
        float litres, capacity;
        bool low;
    } cases[] = {{9, 30, true}, {9.01f, 30, false}, {0, 40, true}, {12, 40, true}, {12.5f, 40, false}, {5, 0, true}};
    // Exactly 30 % still counts as low: 9 of 30 and 12 of 40 are refused, 9.01 of 30 is enough. A
    // capacity of 0 also counts as low, whatever the litres.
    for (const Case& c : cases) EXPECT_EQ(RaceMode::FuelTooLow(c.litres, c.capacity), c.low) << c.litres << "/" << c.capacity;
}

}  // namespace
}  // namespace tt::test
