// The dealership's wall posters and hanging brand banners, painted in code:
// each a picture on its own lit panel.
#pragma once

#include "platform/core/scene.h"

namespace tt {

void BuildDealershipPosters(Scene& scene);

}  // namespace tt
