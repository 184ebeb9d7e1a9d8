// The clutch: how much of the engine reaches the gearbox. It opens for a gear
// change and closes again over its inertia time, and slips on launch.
#pragma once

namespace tt {

class CarClutch {
public:
    float inertiaS = 0.3f;  // seconds from open to fully closed

    float engagement() const { return engagement_; }  // 0 open … 1 closed
    void Open() { engagement_ = 0; }
    void Update(float dt, bool wantClosed);

private:
    float engagement_ = 1;
};

}  // namespace tt
