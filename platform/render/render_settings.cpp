/*
 * Restores the shared scene look to the values its declarations start with, so both lists must
 * change together; the sun is only forgotten, not deleted.
 */
#include "platform/render/render_settings.h"

namespace tt {

void RenderSettings::Reset() {
    skyZenith = {0.28f, 0.50f, 0.86f, 1};
    skyHorizon = {0.78f, 0.86f, 0.95f, 1};
    skyGround = {0.42f, 0.40f, 0.37f, 1};
    sunSize = 1.2f;
    ambientSky = {0.50f, 0.58f, 0.70f, 1};
    ambientGround = {0.30f, 0.27f, 0.24f, 1};
    ambientIntensity = 1;
    reflectionIntensity = 1;
    fog = true;
    fogColor = {0.78f, 0.86f, 0.95f, 1};
    fogStartDistance = 80;
    fogEndDistance = 600;
    exposure = 1;
    sun = nullptr;
}

}  // namespace tt
