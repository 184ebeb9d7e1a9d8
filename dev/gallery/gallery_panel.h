// The gallery's interface: the map camera's picture and a side panel with
// every widget, wired to the set so that they visibly do something.
#pragma once

#include "platform/core/scene.h"
#include "platform/render/camera.h"

namespace tt {

void BuildGalleryPanel(Scene& scene, const RenderTextureRef& map);

}  // namespace tt
