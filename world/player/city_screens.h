// The interface of the city's play layer: the small and the full-screen map
// with their legend, the GPS read-out, the on-foot controls and the exit button.
#pragma once

#include "platform/core/scene.h"
#include "platform/render/camera.h"

namespace tt {

class CanvasPlayer;
class GameController;
class GPS;
class MiniMap;

struct MapScreens {
    RenderTextureRef small, big;
};

// Map camera, its textures and the map widgets; fills the controller's captions.
void BuildMapScreens(Scene& scene, MiniMap& map, GPS& gps, GameController& controller);
// The joystick, the look area and the enter and exit buttons.
void BuildOnFootScreens(Scene& scene, CanvasPlayer& canvasPlayer);

}  // namespace tt
