// The GPS of the map: tapping a marked place on the full map draws the
// shortest way there along the lanes, on both maps, and an arrow over the
// player's car points along it until the place is reached.
#pragma once

#include "platform/core/component.h"
#include "world/city/plan.h"
#include "world/player/gps_route.h"

namespace tt {

class MeshRenderer;
class MiniMap;
class Text;

class GPS : public Component {
public:
    // Authored.
    GameObject* Arrow = nullptr;          // the guide arrow in the city, shown while a route is set
    const city::CityPlan* plan = nullptr;
    MiniMap* miniMap = nullptr;
    MeshRenderer* routeRenderer = nullptr;  // on the map layer
    Text* label = nullptr;                  // the destination and its distance
    GameObject* labelPlate = nullptr;       // shown with the label
    float reachedM = 18;                    // the place counts as reached this close
    float offRouteM = 35;                   // farther from the route: find a new one

    // Run time.
    const city::PlaceDesc* destination = nullptr;
    gps::Route route;

    void SetDestination(const city::PlaceDesc* place);
    void Clear();
    // The marked place with an icon nearest to a world point, within `radiusM`.
    const city::PlaceDesc* FindNearest(const Vec3& point, float radiusM) const;
    // Steps the chosen place through the marked ones (keys and gamepad on the full map).
    const city::PlaceDesc* Cycle(const city::PlaceDesc* from, int step) const;

    void Update() override;
    void LateUpdate() override;

private:
    void Route(const Vec3& from);
    Vec3 FollowedPosition() const;
    float routeAge_ = 0;
};

}  // namespace tt
