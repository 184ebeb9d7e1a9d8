// Builds the traffic of a city from its plan: the pool of vehicles, lane
// waypoints, spawn points and area volumes under the traffic root (active
// exactly when traffic is on), and the light groups of every intersection
// under their own root (the lights work with traffic off too).
#pragma once

#include "platform/core/math.h"

namespace tt {

class GameObject;
class Scene;
class AIController;
namespace city {
struct CityPlan;
}

struct TrafficDesc {
    int poolVehicles = 70;
    int maxVehicles = 55;            // active at once (the group may reach one more)
    int minDistanceToInstantiateM = 55;
    int distanceToDestroyM = 170;
    int secondsBetweenAttempts = 3;
    Vec3 waypointSizeM{4.0f, 3.0f, 3.0f};  // across, up, along the lane
    int redLightFine = 150;
    // Besides the plan's spawn points, three along every street lane,
    // so the traffic fills every street around the player.
    bool spawnOnEveryStreetLane = true;
};

struct BuiltTraffic {
    GameObject* root = nullptr;    // "Traffic": the city controller switches it
    GameObject* lights = nullptr;  // "TrafficLights"
    AIController* controller = nullptr;
    int waypoints = 0;
    int spawnPoints = 0;
    int lightGroups = 0;
};

BuiltTraffic BuildTraffic(Scene& scene, const city::CityPlan& plan, const TrafficDesc& desc = {});

// One pooled vehicle of kind index `kind` (into traffic::Kinds()), inactive.
GameObject& MakeTrafficVehicle(Scene& scene, int kind, GameObject* parent);

}  // namespace tt
