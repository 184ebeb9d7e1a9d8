#include "platform/render/light.h"

#include "platform/render/render_registry.h"

namespace tt {

void Light::OnEnable() { RenderRegistry<Light>::Add(this); }
void Light::OnDisable() { RenderRegistry<Light>::Remove(this); }
void Light::OnDestroy() { RenderRegistry<Light>::Remove(this); }
void LensFlare::OnEnable() { RenderRegistry<LensFlare>::Add(this); }
void LensFlare::OnDisable() { RenderRegistry<LensFlare>::Remove(this); }
void LensFlare::OnDestroy() { RenderRegistry<LensFlare>::Remove(this); }

}  // namespace tt
