/*
 * Draws a drag opponent's figures as offsets from the player's, adding up the prize as each one is
 * drawn. The torque can then be converted to the opponent's model, and the prize turned into a
 * difficulty label.
 */
#include "races/opponent_draw.h"

#include <cassert>

#include "platform/core/random.h"
#include "platform/vehicle/car_drive_desc.h"

namespace tt {

namespace {
struct Band {
    float lo, hi;
};
struct LevelBands {
    Band torque, speed, clutch, delay;
};
// Row = level. Torque and speed are better when higher, clutch and delay when lower, so level 0 is
// worse for the opponent in all four.
constexpr LevelBands kBands[3] = {
    {{-55, -20}, {-50, -20}, {0.15f, 0.25f}, {0.05f, 0.15f}},
    {{-30, 10}, {-30, 10}, {-0.2f, 0.3f}, {-0.05f, 0.25f}},
    {{-15, 40}, {-15, 40}, {-0.25f, 0.1f}, {-0.15f, 0.03f}},
};
}  // namespace

OpponentDraw DrawOpponent(const CarFigures& player, const CarFigures& opponentTemplate, int level) {
    OpponentDraw d;
    d.figures = opponentTemplate;
    if (level >= 0 && level <= 2) {
        d.drawn = true;
        const LevelBands& b = kBands[level];
        CarFigures& f = d.figures;
        f.torqueNm = player.torqueNm + Random::Range(b.torque.lo, b.torque.hi);
        // Each figure pays more if it matches or beats the player's. Level 0 always sums to 100 +
        // 100 + 50 + 50 = 300; the most a draw can reach is 1100.
        d.reward += f.torqueNm >= player.torqueNm ? 400 : 100;
        f.topSpeedKmh = player.topSpeedKmh + Random::Range(b.speed.lo, b.speed.hi);
        d.reward += f.topSpeedKmh >= player.topSpeedKmh ? 400 : 100;
        f.clutchInertiaS = player.clutchInertiaS + Random::Range(b.clutch.lo, b.clutch.hi);
        d.reward += f.clutchInertiaS <= player.clutchInertiaS ? 150 : 50;
        f.shiftDelayS = player.shiftDelayS + Random::Range(b.delay.lo, b.delay.hi);
        d.reward += f.shiftDelayS <= player.shiftDelayS ? 150 : 50;
    }
    return d;
}

float OpponentTorqueRating(float drawnNm, const CarDriveDesc& player, const CarDriveDesc& opponent) {
    assert(player.massKg > 0 && opponent.massKg > 0 && opponent.crankNmPerRatedNm > 0 &&
           "the catalogue loader refuses a model without weight or crank torque");
    float playerPull = player.crankNmPerRatedNm / player.massKg;
    float opponentPull = opponent.crankNmPerRatedNm / opponent.massKg;
    // With equal crank factors, 300 drawn for a 1000 kg player car becomes 450 for a 1500 kg
    // opponent.
    return drawnNm * playerPull / opponentPull;
}

// 300 is easy, 700 moderate, 1100 hard; the limits 450 and 800 belong to the outer labels.
DifficultyLabel LabelForReward(int reward) {
    if (reward <= 450) return {"DificultEasy", DifficultyTone::Good};
    if (reward >= 800) return {"DificultHard", DifficultyTone::Bad};
    return {"DificultModerate", DifficultyTone::Mixed};
}

}  // namespace tt
