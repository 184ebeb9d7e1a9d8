// The drag opponent's bands and the prize it earns.
#include "races/opponent_draw.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/random.h"
#include "platform/vehicle/car_drive_desc.h"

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

// The opponent races with the figures its prize was counted on, strong cars
// included: the car beside a 276 Nm player in the hard band has 261 … 316 Nm.
TEST(OpponentDraw, TheOpponentRacesWithTheFiguresThePrizeWasCountedOn) {
    struct Case {
        float torqueNm;
        int level;
        float lo, hi;  // the band of the opponent's torque
    } cases[] = {{100, 0, 45, 80}, {150, 2, 135, 190}, {240, 1, 210, 250}, {276, 2, 261, 316}, {300, 2, 285, 340}};
    Random::Seed(11);
    for (const Case& c : cases) {
        CarFigures player{c.torqueNm, 250, 0.3f, 0.25f};
        bool sawStronger = false;
        for (int i = 0; i < 2000; ++i) {
            OpponentDraw d = DrawOpponent(player, {}, c.level);
            const CarFigures& f = d.figures;
            ASSERT_GE(f.torqueNm, c.lo) << c.torqueNm;
            ASSERT_LE(f.torqueNm, c.hi) << c.torqueNm;
            int earned = (f.torqueNm >= player.torqueNm ? 400 : 100) + (f.topSpeedKmh >= player.topSpeedKmh ? 400 : 100) +
                         (f.clutchInertiaS <= player.clutchInertiaS ? 150 : 50) + (f.shiftDelayS <= player.shiftDelayS ? 150 : 50);
            ASSERT_EQ(d.reward, earned) << c.torqueNm << " Nm against " << f.torqueNm;
            sawStronger = sawStronger || f.torqueNm > player.torqueNm;
        }
        EXPECT_EQ(sawStronger, c.level > 0) << c.torqueNm;
    }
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

// The draw is on the player car's rating; another model gets the rating that
// gives its own weight the same crank torque per kilogram.
TEST(OpponentDraw, TheDrawnTorqueIsCarriedOverToTheOpponentsModel) {
    auto desc = [](float crank, float mass) {
        CarDriveDesc d;
        d.crankNmPerRatedNm = crank;
        d.massKg = mass;
        return d;
    };
    struct Case {
        CarDriveDesc player, opponent;
        float drawn, rating;
    } cases[] = {
        {desc(2, 1000), desc(2, 1000), 200, 200},     // the same model
        {desc(2, 1000), desc(2, 2000), 200, 400},     // twice the weight to pull
        {desc(2, 1000), desc(4, 1000), 200, 100},     // twice the crank torque per rating point
        {desc(2.45f, 1500), desc(1.45f, 1080), 276, 276 * (2.45f / 1500) / (1.45f / 1080)},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(OpponentTorqueRating(c.drawn, c.player, c.opponent), c.rating) << c.drawn;
}

}  // namespace
}  // namespace tt::test
