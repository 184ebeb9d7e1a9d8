// What a race menu shows of the coming run: its cars standing on the start,
// framed right of the menu panel, and each car named on the panel.
#pragma once

#include <string>

#include "platform/core/math.h"

namespace tt {

class Transform;

// The menu camera in the frame of the cars' start (metres): ahead of the
// cars and to their right, looking back at them. The aim point lies to the
// cars' right too, so they stand in the part of the screen the panel leaves.
struct MenuFramingDesc {
    float aheadM = 7.5f;
    float rightM = 5.5f;
    float heightM = 1.9f;
    float aimRightM = 2.6f;
    float aimHeightM = 0.5f;
};

// Points `camera` at cars standing around `centre`, facing `yawDeg`.
void FrameMenuCars(Transform& camera, Vec3 centre, float yawDeg, const MenuFramingDesc& d = {});

// "You: Pico": `who` and the model's name from the catalogue.
std::string CarLine(const std::string& who, int carId);

}  // namespace tt
