// The city stands a captioned sign at every sign of the plan. A sign that
// belongs to a place (a race zone drawn or not this start, a house for sale)
// is shown and hidden with that place's looks, so a race not on offer and a
// house already bought leave no sign in the street.
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "world/city/plan.h"

namespace tt::places {

class PlaceSign : public Component {
public:
    // The city's sign. A separate object that may be freed first when the
    // city ends, so it is held by a reference that knows when it is gone.
    ObjectRef sign;
    void OnEnable() override { Show(true); }
    void OnDisable() override { Show(false); }

private:
    void Show(bool on) {
        if (GameObject* s = sign.get(); s && !s->destroyed()) s->SetActive(on);
    }
};

// Ties the city's sign standing at `sign` to `owner`; null when the city
// has none there.
PlaceSign* TieCitySign(Scene& scene, GameObject& owner, const city::PlaceDesc& sign);

}  // namespace tt::places
