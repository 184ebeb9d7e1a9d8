// The showroom's orbit camera.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tt {

class Text;

class ShowroomCamera : public Component {
public:
    std::vector<std::string> captions;  // one per stand
    Text* caption = nullptr;
    std::vector<GameObject*> stands;  // one per car, in catalogue order
    std::vector<GameObject*> cars;    // the cars on them: only the one looked at is pinned at full detail
    int current = 0;
    float yaw = 215, pitch = 14;      // degrees around the car
    float distance = 7.5f;
    float minDistance = 3.5f, maxDistance = 14;
    Vec3 pivot{0, 0, 0};

    void Step(int delta);
    void Start() override;
    void LateUpdate() override;

private:
    void ReadInput();
    void Place(float blend);
    void PinCurrent();
    int shown_ = -1;
    int pinned_ = -1;
    float tapTime_ = 0;
    bool dragged_ = false;
};

}  // namespace tt
