// The screens every race scene shows: the menu with its record and go
// button, the countdown, the results, the prize panel, the dashboard display
// and the on-screen driving controls, plus the scene's camera rig.
#pragma once

#include "cars/dashboard_display.h"
#include "platform/core/scene.h"
#include "races/race_mode.h"

namespace tt {

class VehicleRegistry;
class VehicleCamera;

// The room under the result lines for a mode's chart, in canvas units.
inline const Vec2 kResultExtraSize{860, 250};

struct RaceSceneBase {
    VehicleRegistry* registry = nullptr;
    VehicleCamera* camera = nullptr;
    RaceScreens screens;
};

// The registry, camera, translator, balance, sound and every screen.
// `titleKey` names the mode in the menu.
RaceSceneBase BuildRaceSceneBase(Scene& scene, const char* titleKey, TypeCanvas canvasType,
                                 DashboardSceneSetup setup);
// Binds the buttons of the screens to the mode.
void BindRaceButtons(RaceMode& mode);

}  // namespace tt
