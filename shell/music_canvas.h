// The music canvas every scene carries: a slide-in panel on the right edge
// with its handle. The first one made in a run is kept across scene changes
// (AnimPanel), so the music it plays goes on; the player lives inside it.
#pragma once

#include "platform/core/scene.h"

namespace tt {

GameObject& BuildMusicCanvas(Scene& scene);

}  // namespace tt
