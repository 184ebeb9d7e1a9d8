// The workshop's performance page: five level lists (power, top speed,
// sprint, clutch, brake) bought level by level, and the turbo and nitrous
// bought once. Each level shows what it does on the road (0–100 km/h, top
// speed, the stop from 100). Purchases are stored at once; the car takes
// them the next time it is built for driving.
#pragma once

#include <string>
#include <vector>

#include "garage/garage_hub.h"
#include "garage/menus/drive_figures.h"

namespace tt {

struct Performance;

class PerformanceMain : public Component, public GaragePage {
public:
    // ---- authored ----
    GameObject* mainCanvas = nullptr;   // the hub's menu
    GameObject* mainCanvas2 = nullptr;  // the level panel
    GameObject* mainCanvas3 = nullptr;  // the turbo / nitrous panel
    Text *description = nullptr, *description2 = nullptr;
    Text *currentInfo = nullptr, *nextInfo = nullptr, *currentText = nullptr, *nextText = nullptr;
    Text *currentFigure = nullptr, *nextFigure = nullptr;  // what the level feels like
    Text* optionFigure = nullptr;                           // what the turbo does, on its page
    Button *updatePerformance = nullptr, *buyPerformance = nullptr;
    DriveDescription drive;  // the car's drivetrain, read when the scene is built

    // ---- run time ----
    const PackParts* currentPackPerformance = nullptr;
    std::string nameCar;
    std::string currentType;
    const std::vector<Performance>* currentPerformance = nullptr;
    int currentLevel = 0;
    Text *updatePerformanceText = nullptr, *buyPerformanceText = nullptr;

    void Start() override;

    void SelectType(const std::string& type);
    void UpdatePerformance();
    void SelectTypeBool(const std::string& type);
    void BuyPerformance();
    void Back();

    void OpenPage(const std::string& type) override;
    void ClosePage() override;

    static const char* PickUpExtension(const std::string& type);
    // "Level 2 = 180 cv"
    std::string LevelLine(int level) const;
    // The road figure of the stored tuning with `level` of the current list.
    std::string FigureLine(int level) const;
    // The 0–100 km/h time of the stored tuning without and with the turbo.
    std::string TurboLine() const;
    // The stored tuning with `level` (one the list has) of list `type`.
    CarPerformance TuningWith(const std::string& type, int level) const;

private:
    void ShowPerformance();
};

}  // namespace tt
