/*
 * Switches off physical contact between stop volumes and all 32 layers.
 */
#include "traffic/traffic_layers.h"

namespace tt::traffic {

void SetUpTrafficLayers() {
    for (int layer = 0; layer < 32; ++layer) Physics::IgnoreLayerCollision(kStopVolumeLayer, layer, true);
}

}  // namespace tt::traffic
