// The traffic's fixed pool: vehicles move between the pool (inactive children
// of parentVehicles) and the active group (children of parentCurrentVehicles);
// none is created or destroyed while playing.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tt {

class GameObject;

class AIController : public Component {
public:
    static AIController* instance;

    GameObject* parentVehicles = nullptr;
    GameObject* parentCurrentVehicles = nullptr;
    int minDistanceToInstantiate = 70;
    int distanceToDestroy = 170;
    int timeToIntantiate = 3;
    int maxVehicles = 60;
    // The player reference point where the scene has no on-foot controls to
    // ask (the active car before the first frame, or what a test sets).
    GameObject* target = nullptr;
    // A vehicle that has not moved for this long while out of the player's view
    // goes back to the pool, so one stuck car never gridlocks a street.
    float stuckSecondsToReturn = 30;
    // The streets are not empty when the city opens: before its first frame
    // is drawn, every spawn point places one vehicle where the rules allow
    // (in sight too: they are there from the first picture on).
    bool fillOnStart = true;

    // The active group holds at most maxVehicles (so it can reach maxVehicles + 1).
    bool canInstantiate() const;
    // A random pooled vehicle, or null when the pool is empty.
    GameObject* GetVehicle() const;
    void PutVehicle(GameObject& vehicle);
    void ChangeTarget(GameObject* newTarget) { target = newTarget; }
    // Whom the traffic follows: the city's on-foot controls know where the
    // player is (on foot or in the car driven); without them, `target`.
    GameObject* followed() const;
    Vec3 targetPosition() const;

    // Whether a sphere at `point` can be seen by the main camera (view frustum
    // within `withinM`); without a camera nothing counts as seen.
    static bool InPlayerView(const Vec3& point, float radiusM, float withinM = 400);

    // Running totals, for the soak run and the stats.
    int placedTotal = 0;
    int returnedStuck = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FillStreets();
};

}  // namespace tt
