// Drift points, combos, banking and the payout.
#include "races/drift_challenge.h"

#include "tests/races/race_fixture.h"

namespace tt::test {
namespace {

// Drives Score by calling Step by hand with a chosen angle and a 0.02 s step, so points,
// multiplier and banking can be followed without a running scene. Make builds a fresh component
// for each test, and some tests write score directly to start just below a threshold.
class DriftScore : public RaceFixture {
protected:
    Score& Make() {
        GameObject& o = engine_.CreateObject("Dashboard");
        return o.AddComponent<Score>();
    }
};

TEST_F(DriftScore, PointsFromTheDriftAngle) {
    Score& s = Make();
    s.Step(0.35f, 0.02f);
    EXPECT_EQ(s.score, 3);
    s.Step(-0.29f, 0.02f);  // 2: no points, only the size counts
    EXPECT_EQ(s.score, 3);
    // The sign is dropped and 1.234 counts as 12 whole tenths, so 3 + 12 = 15.
    s.Step(-1.234f, 0.02f);
    EXPECT_EQ(s.score, 15);
}

TEST_F(DriftScore, MultiplierSwitchesAfterTheStepThatCrossed) {
    Score& s = Make();
    s.score = 999;
    s.Step(0.8f, 0.02f);
    EXPECT_EQ(s.score, 1007);  // counted at x1
    EXPECT_EQ(s.multiply, 2);
    s.Step(0.8f, 0.02f);
    // 8 points at x2 add 16 to 1007.
    EXPECT_EQ(s.score, 1023);
    s.score = 4999;
    s.Step(0.1f + 0.3f, 0.02f);
    EXPECT_EQ(s.multiply, 3);
    s.score = 9999;
    s.Step(0.5f, 0.02f);
    EXPECT_EQ(s.multiply, 4);
}

TEST_F(DriftScore, ComboBanksThreeSecondsAfterTheLastDrift) {
    Score& s = Make();
    s.Step(1.0f, 0.02f);  // 10 points
    int steps = 0;
    // The step limit ends the loop if the combo is not banked.
    while (s.score > 0 && steps < 1000) {
        s.Step(0, 0.02f);
        ++steps;
    }
    EXPECT_NEAR(steps * 0.02f, 3.02f, 0.03f);
    EXPECT_EQ(s.record, 10);
    EXPECT_EQ(s.multiply, 1);
    s.Step(1.0f, 0.02f);
    EXPECT_EQ(s.GetRecord(), 20);  // a running combo is banked when asked for the total
}

TEST(DriftPayout, TenPerFullEighty) {
    struct Case {
        int total, pay;
    } cases[] = {{0, 0}, {79, 0}, {80, 10}, {1599, 190}, {1600, 200}};
    // Only whole eighties pay: 1599 holds 19 of them, so 190.
    for (const Case& c : cases) EXPECT_EQ(DriftPayout(c.total), c.pay) << c.total;
}

}  // namespace
}  // namespace tt::test
