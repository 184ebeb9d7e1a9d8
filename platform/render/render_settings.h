// The look of the current scene: sky gradient with the sun disc, ambient
// light, distance fog. Set by the scene builder; back to the defaults when a
// scene is unloaded.
#pragma once

#include "platform/core/math.h"

namespace tt {

class Light;

struct RenderSettings {
    static inline Color skyZenith{0.28f, 0.50f, 0.86f, 1};
    static inline Color skyHorizon{0.78f, 0.86f, 0.95f, 1};
    static inline Color skyGround{0.42f, 0.40f, 0.37f, 1};
    static inline float sunSize = 1.2f;          // disc radius in degrees
    static inline Color ambientSky{0.50f, 0.58f, 0.70f, 1};
    static inline Color ambientGround{0.30f, 0.27f, 0.24f, 1};
    static inline float ambientIntensity = 1;
    static inline float reflectionIntensity = 1;
    static inline bool fog = true;
    static inline Color fogColor{0.78f, 0.86f, 0.95f, 1};
    static inline float fogStartDistance = 80;
    static inline float fogEndDistance = 600;
    static inline float exposure = 1;
    static inline Light* sun = nullptr;  // null: the first directional light

    static void Reset();
};

}  // namespace tt
