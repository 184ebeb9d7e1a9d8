// Turns its object slowly about its own up axis, 5 degrees a second in scaled
// time (a display stand; it stops with the pause menu).
#pragma once

#include "platform/core/component.h"

namespace tt {

class AutoRotate : public Component {
public:
    static constexpr float kDegreesPerSecond = 5;
    void Update() override;
};

}  // namespace tt
