// The drag opponent drawn around the player's car: each figure uniformly in
// the band of the player car's difficulty level, and the prize that the draw
// earns (the stronger the opponent, the more). The opponent races with the
// figures the prize was counted on, so the label and the prize tell the
// player how strong the car beside them really is.
#pragma once

namespace tt {

struct CarDriveDesc;

struct CarFigures {
    float torqueNm = 0;
    float topSpeedKmh = 0;
    float clutchInertiaS = 0;
    float shiftDelayS = 0;
};

struct OpponentDraw {
    CarFigures figures;
    int reward = 0;
    bool drawn = false;  // false: an unknown level kept the template's figures
};

// Levels 0 … 2; any other level keeps the template's figures and pays 0.
OpponentDraw DrawOpponent(const CarFigures& player, const CarFigures& opponentTemplate, int level);

// The torque is drawn on the player car's rating, but each model turns a
// rating into its own crank torque and carries its own weight. The opponent's
// model gets the rating that pulls its weight as the drawn one would pull the
// player's car, so the car beside the player is as strong as the draw says.
float OpponentTorqueRating(float drawnNm, const CarDriveDesc& player, const CarDriveDesc& opponent);

enum class DifficultyTone { Good, Bad, Mixed };
struct DifficultyLabel {
    const char* key;
    DifficultyTone tone;
};
DifficultyLabel LabelForReward(int reward);

}  // namespace tt
