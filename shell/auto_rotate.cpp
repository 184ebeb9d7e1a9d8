/*
 * Scaling by the frame's time keeps the speed independent of frame rate.
 */
#include "shell/auto_rotate.h"

#include "platform/core/engine.h"

namespace tt {

void AutoRotate::Update() { transform().Rotate(kUp, kDegreesPerSecond * GameTime().deltaTime); }

}  // namespace tt
