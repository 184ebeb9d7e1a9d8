// The play layer of the city scene: the player's cars and the city controller,
// the driving camera and controls, walking, the maps with the GPS and the
// pause menu. It joins the scene "Game" as one of the city's parts; the
// controller switches the object named "Traffic" (the traffic's root) by the
// player's setting before the first frame.
#pragma once

#include "platform/core/scene.h"
#include "world/city/plan.h"

namespace tt {

class CanvasPlayer;
class DrivingControls;
class GameController;
class GPS;
class MiniMap;
class Pause;
class PlayerController;
class VehicleRegistry;

struct CityPlayDesc {
    int towTruckPrice = 250;
    bool drivingControls = true;  // the on-screen driving buttons (off in tests that drive by hand)
};

// What the layer made, for the scene and for tests.
struct CityPlay {
    GameController* controller = nullptr;
    VehicleRegistry* registry = nullptr;
    DrivingControls* controls = nullptr;
    CanvasPlayer* canvasPlayer = nullptr;
    PlayerController* walker = nullptr;
    MiniMap* miniMap = nullptr;
    GPS* gps = nullptr;
    Pause* pause = nullptr;
};

// The plan must outlive the scene (the scene's plan or a test's fixture).
CityPlay BuildCityPlay(Scene& scene, const city::CityPlan& plan, const CityPlayDesc& desc = {});

}  // namespace tt
