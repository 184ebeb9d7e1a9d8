// Builds the parts menus of the workshop (body parts, extras, wheels,
// fitment, sound system), their focus points round the lift, and registers
// each with the hub. Returns the pages' back buttons, for Escape / gamepad B.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene.h"

namespace tt {

class Button;
class Garage;
class SoundTuning;

std::vector<Button*> BuildPartsPages(Scene& scene, GameObject& hud, Garage& garage, Vec3 lift);

// The two pages with their own layout, built by BuildPartsPages.
void BuildFitmentPage(Scene& scene, GameObject& hud, Garage& garage, std::vector<Button*>& backs);
SoundTuning& BuildSoundPage(Scene& scene, GameObject& hud, Garage& garage, std::vector<Button*>& backs);

}  // namespace tt
