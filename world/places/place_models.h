// The looks of the city's places, built in code: the glowing ring and sign of
// an activity zone, the fuel station's canopy, pumps and lit sign, a house's
// marker, the tow-truck point's post, and the picture of a house for sale.
#pragma once

#include <string>

#include "platform/core/object.h"
#include "platform/render/material.h"
#include "platform/render/picture.h"

namespace tt::places {

// A caption painted on a board picture (white letters on `board`).
PictureRef CaptionPicture(const std::string& text, Color board, int width = 512, int height = 160);
// A sign on a post: the board faces +Z of `parent`, its foot at the origin.
GameObject& BuildSign(GameObject& parent, const std::string& caption, Color board, float widthM = 2.4f);
// A ring on the ground, glowing in `colour`, with a faint disc inside.
GameObject& BuildGlowRing(GameObject& parent, float radiusM, Color colour);
// Canopy, pumps, kerbs and the lit sign of a fuel station over a `sizeM` forecourt.
void BuildFuelStationLooks(GameObject& parent, Vec3 sizeM, const std::string& caption);
// A floating house marker (its renderer's own material is recoloured).
GameObject& BuildHouseMarker(GameObject& parent);
// The drawn picture of a house ("house") or an apartment block for the sale panel.
PictureRef HousePicture(const std::string& variant, int seed);
// The post of a tow-truck point: a paid tow (amber) or the free reset (green).
void BuildTowPost(GameObject& parent, bool reset);

Color ZoneColour(const std::string& sceneName);

}  // namespace tt::places
