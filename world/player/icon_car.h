// A car's marker on the map layer: an arrow high above the car that turns with
// it, seen only by the map camera. When its car goes, the marker goes too.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene.h"

namespace tt {

class IconCar;

// On the followed object: tells its markers when it is destroyed.
class IconFocus : public Component {
public:
    std::vector<IconCar*> icons;
    void OnDestroy() override;
};

class IconCar : public Component {
public:
    Transform* focus = nullptr;
    int height = 190;

    void Follow(Transform& target);
    void LateUpdate() override;
    void OnDestroy() override;
};

// The marker template (an arrow on the map layer), registered once.
TemplateRef IconCarTemplate();

}  // namespace tt
