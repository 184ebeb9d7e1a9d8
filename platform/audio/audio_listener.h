// The ears of the scene. Its volume is global and scales everything that
// plays (the loading scene sets 0.5, the pause menu 0.1). The component marks
// where spatial sources are heard from; without one they play at full level.
#pragma once

#include "platform/core/component.h"

namespace tt {

class AudioListener : public Component {
public:
    static float volume();
    static void SetVolume(float v);  // clamped to 0 … 1

    void OnEnable() override;
    void OnDisable() override;
    // The enabled listener most recently turned on, or null.
    static AudioListener* active();
};

}  // namespace tt
