// A software painter for draw lists, so that tests and the widget gallery
// can look at the interface without a GPU.
#pragma once

#include "platform/core/math.h"
#include "platform/render/picture.h"
#include "platform/render/draw_list.h"

namespace tt::testing {

// Paints the list over `background` (which is changed in place).
void Rasterize(const UiDrawList& list, Picture& background);
bool WritePng(const Picture& picture, const std::string& path);

}  // namespace tt::testing
