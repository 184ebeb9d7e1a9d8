#include "platform/render/render_settings.h"

namespace tt {

void RenderSettings::Reset() {
    look = SceneLook{};
    sun = nullptr;
}

}  // namespace tt
