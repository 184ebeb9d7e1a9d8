// The gallery's 3D set: floor, road, finishes, lamps, a car-like block with
// head lights, and the top-down map camera. Returns the map camera's texture.
#pragma once

#include "platform/core/scene.h"
#include "platform/render/camera.h"

namespace tt {

RenderTextureRef BuildGallerySet(Scene& scene);

}  // namespace tt
