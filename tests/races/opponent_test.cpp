// The drag opponent's bands, the torque cap and the prize it earns.
#include "races/opponent_draw.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/random.h"

namespace tt::test {
namespace {

// Draws opponents around a given player's figures and checks the limits that must hold for each
// draw, not exact values. Each test seeds the shared random generator first, so a failing run can
// be repeated, and loops often enough to reach the edges of the bands. Level, torque cap and prize
// are tested apart, then the prize is turned into a label.
TEST(OpponentDraw, LevelZeroStaysWeakerAndPaysTheLowPrize) {
    Random::Seed(7);
    CarFigures player{100, 200, 0.3f, 0.25f};
    for (int i = 0; i < 500; ++i) {
        OpponentDraw d = DrawOpponent(player, {}, 0);
        EXPECT_GE(d.figures.torqueNm, 45);
        EXPECT_LE(d.figures.torqueNm, 80);
        EXPECT_EQ(d.reward, 300);  // weaker in all four: 100 + 100 + 50 + 50
    }
}

TEST(OpponentDraw, TorqueCapComesAfterThePrizeIsCounted) {
    Random::Seed(11);
    CarFigures player{150, 200, 0.3f, 0.25f};
    bool sawCap = false;
    for (int i = 0; i < 2000; ++i) {
        OpponentDraw d = DrawOpponent(player, {}, 2);
        EXPECT_LE(d.figures.torqueNm, kOpponentTorqueCapNm);
        // The draw before the cap may reach 40 above the player's 150.
        EXPECT_LE(d.drawnTorqueNm, 190);
        if (d.drawnTorqueNm > 160) {
            sawCap = true;
            EXPECT_EQ(d.figures.torqueNm, 160);
            EXPECT_GE(d.reward, 400 + 100 + 50 + 50);  // the torque still counted +400
        }
    }
    // Without a draw above 160 the checks inside the branch would never run and the test would
    // prove nothing.
    EXPECT_TRUE(sawCap);
}

TEST(OpponentDraw, PrizesComeInHundredsAndLabelByTable) {
    Random::Seed(3);
    std::set<int> seen;
    for (int level = 0; level <= 2; ++level)
        for (int i = 0; i < 3000; ++i) {
            int r = DrawOpponent({120, 210, 0.3f, 0.2f}, {}, level).reward;
            EXPECT_GE(r, 300);
            EXPECT_LE(r, 1100);
            EXPECT_EQ(r % 100, 0);
            seen.insert(r);
        }
    // Hundreds from 300 to 1100 give nine possible prizes, and at least eight must turn up.
    EXPECT_GE(seen.size(), 8u);
    // Level 5 lies outside the levels 0 to 2 drawn above and earns nothing.
    EXPECT_EQ(DrawOpponent({120, 210, 0.3f, 0.2f}, {90, 150, 1, 1}, 5).reward, 0);
    struct Case {
        int reward;
        std::string key;
    } cases[] = {{300, "DificultEasy"},     {400, "DificultEasy"},     {500, "DificultModerate"},
                 {700, "DificultModerate"}, {800, "DificultHard"},     {1100, "DificultHard"}};
    for (const Case& c : cases) EXPECT_EQ(LabelForReward(c.reward).key, c.key) << c.reward;
}

}  // namespace
}  // namespace tt::test
