/*
 * Turns the city plan into running traffic. BuildTraffic sets up the controller and its two
 * vehicle groups, fills the pool, lays waypoints along the lanes, then places spawn points that
 * aim at those waypoints, and last builds the lights and the fine notice. The order matters: spawn
 * points look up their lane in the LaneNodes that BuildWaypoints returns, and spawn points inside
 * an area volume are handed to that area's component. The counts in BuiltTraffic grow as the parts
 * are made.
 */
#include "traffic/traffic_builder.h"

#include <cmath>
#include <map>

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "traffic/ai_controller.h"
#include "traffic/ai_instantiate.h"
#include "traffic/fines.h"
#include "traffic/light_build.h"
#include "traffic/traffic_layers.h"
#include "traffic/traffic_models.h"
#include "traffic/traffic_parts.h"
#include "world/city/plan.h"

namespace tt {
namespace {

// Yaw 0 looks along +Z and a target towards +X gives 90 degrees; a height difference is ignored.
Quat YawTowards(const Vec3& from, const Vec3& to) {
    Vec3 d = to - from;
    return Euler(0, std::atan2(d.x, d.z) * kRad2Deg, 0);
}

// The point is turned into the box's own frame, and height does not count. For a box 40 m in x and
// 20 m in z with yaw 90, a point 15 m along world X lands at local z 15, beyond the half size of
// 10, so it is outside.
bool Inside(const city::PlaceDesc& box, const Vec3& p) {
    Vec3 local = glm::inverse(Euler(0, box.yawDeg, 0)) * (p - box.positionM);
    return std::abs(local.x) <= box.sizeM.x * 0.5f && std::abs(local.z) <= box.sizeM.z * 0.5f;
}

// Waypoints of every lane point; a lane's last point leads to its successors'
// first points (or their second, where the two lanes share that point).
struct LaneNodes {
    std::map<int, std::vector<GameObject*>> byLane;
};

LaneNodes BuildWaypoints(Scene& scene, const city::CityPlan& plan, GameObject& parent, const TrafficDesc& desc,
                         int& count) {
    LaneNodes nodes;
    for (const city::LaneDesc& lane : plan.lanes) {
        auto& list = nodes.byLane[lane.id];
        for (std::size_t i = 0; i < lane.pointsM.size(); ++i) {
            const Vec3& p = lane.pointsM[i];
            Vec3 towards = i + 1 < lane.pointsM.size() ? lane.pointsM[i + 1] : p + (p - lane.pointsM[i - 1]);
            GameObject& w = scene.CreateObject("Waypoint " + std::to_string(lane.id) + "." + std::to_string(i), &parent);
            // Raised by half its height so the trigger stands on the road: 1.5 m for a 3 m box.
            w.transform().localPosition = p + Vec3(0, desc.waypointSizeM.y * 0.5f, 0);
            w.transform().localRotation = YawTowards(p, towards);
            auto& c = w.AddComponent<BoxCollider>();
            c.size = desc.waypointSizeM;
            c.isTrigger = true;
            w.AddComponent<AIWaypoint>();
            list.push_back(&w);
            ++count;
        }
    }
    // Linking needs a second pass, since a lane may lead to one that comes later in the plan and
    // whose waypoints did not exist during the first.
    for (const city::LaneDesc& lane : plan.lanes) {
        auto& list = nodes.byLane[lane.id];
        for (std::size_t i = 0; i + 1 < list.size(); ++i)
            list[i]->GetComponent<AIWaypoint>()->nextWaypoint.push_back(list[i + 1]);
        if (list.empty()) continue;
        auto* last = list.back()->GetComponent<AIWaypoint>();
        for (int nextId : lane.next) {
            auto it = nodes.byLane.find(nextId);
            // A successor without waypoints is skipped; if none is left, the lane's last waypoint
            // has an empty nextWaypoint list.
            if (it == nodes.byLane.end() || it->second.empty()) continue;
            const city::LaneDesc* next = plan.Lane(nextId);
            // Ends closer than 2 m count as the same point. Linking to the successor's first
            // waypoint would then send a vehicle to the spot it has just reached, so its second is
            // taken if there is one.
            bool shared = next && glm::length(next->pointsM.front() - lane.pointsM.back()) < 2.0f;
            GameObject* target = shared && it->second.size() > 1 ? it->second[1] : it->second[0];
            last->nextWaypoint.push_back(target);
        }
    }
    return nodes;
}

void BuildSpawnPoints(Scene& scene, const city::CityPlan& plan, GameObject& root, const LaneNodes& nodes,
                      AIController& controller, const TrafficDesc& desc, BuiltTraffic& out) {
    GameObject& spawns = scene.CreateObject("Spawn points", &root);
    auto areas = plan.PlacesOf(city::PlaceKind::TrafficArea);
    std::vector<GameObject*> areaGroups;
    for (const city::PlaceDesc* area : areas) {
        GameObject& a = scene.CreateObject("Area " + area->name, &root);
        a.transform().localPosition = area->positionM;
        a.transform().localRotation = Euler(0, area->yawDeg, 0);
        auto& c = a.AddComponent<BoxCollider>();
        c.size = area->sizeM;
        c.isTrigger = true;
        // An area follows the player; the traffic inside it is what it switches.
        c.triggerLayers = ~LayerBit(traffic::kTrafficLayer);
        a.AddComponent<AIOtimization>();
        // Kept in the same order as areas: the loop over spawn places finds the group by the
        // area's index.
        areaGroups.push_back(&a);
    }
    std::vector<city::PlaceDesc> spawnPlaces;
    // Copied by value, so the places generated below can join those of the plan in one list.
    for (const city::PlaceDesc* place : plan.PlacesOf(city::PlaceKind::TrafficSpawn)) spawnPlaces.push_back(*place);
    if (desc.spawnOnEveryStreetLane)
        for (const city::LaneDesc& lane : plan.lanes) {
            // Five points are the least that give three different places with a point after each:
            // the indices are 1, 2 and 3, and the heading of the last one uses point 4.
            if (lane.street < 0 || lane.pointsM.size() < 5) continue;
            for (int quarter = 1; quarter <= 3; ++quarter) {
                // Integer division: a lane of 9 points gets spawns at points 2, 4 and 6.
                std::size_t at = lane.pointsM.size() * quarter / 4;
                if (at + 1 >= lane.pointsM.size()) continue;
                city::PlaceDesc p;
                p.kind = city::PlaceKind::TrafficSpawn;
                p.name = "lane " + std::to_string(lane.id) + "." + std::to_string(quarter);
                p.lane = lane.id;
                p.positionM = lane.pointsM[at];
                Vec3 d = lane.pointsM[at + 1] - lane.pointsM[at];
                p.yawDeg = std::atan2(d.x, d.z) * kRad2Deg;
                p.sizeM = {4, 3, 9};
                p.number = static_cast<int>(at);  // the point the spawn stands on
                spawnPlaces.push_back(p);
            }
        }
    for (const city::PlaceDesc& spawnPlace : spawnPlaces) {
        const city::PlaceDesc* place = &spawnPlace;
        auto it = nodes.byLane.find(place->lane);
        if (it == nodes.byLane.end() || it->second.empty()) continue;
        // Spawn points inside an area volume work only while the player is there.
        AIOtimization* area = nullptr;
        // Where areas overlap, the first one in the plan's order gets the spawn point.
        for (std::size_t i = 0; i < areas.size(); ++i)
            if (Inside(*areas[i], place->positionM)) {
                area = areaGroups[i]->GetComponent<AIOtimization>();
                break;
            }
        GameObject& s = scene.CreateObject("Spawn " + place->name, &spawns);
        s.transform().localPosition = place->positionM;
        s.transform().localRotation = Euler(0, place->yawDeg, 0);
        auto& c = s.AddComponent<BoxCollider>();
        c.size = place->sizeM;
        // The object stands on the road, so the box is lifted by half its height to sit on top of
        // it.
        c.center = {0, place->sizeM.y * 0.5f, 0};
        c.isTrigger = true;
        auto& spawn = s.AddComponent<AIInstantiate>();
        spawn.controller = &controller;
        const auto& lane = it->second;
        // Head for the first waypoint ahead of the spawn point.
        // The first waypoint ahead of the spawn point.
        std::size_t first = place->number > 0 ? static_cast<std::size_t>(place->number) + 1 : 0;
        // Keeps the index on the lane: number 6 of 9 points heads for waypoint 7, while number 8
        // would give 9 and is held at 8. A number of 0 or less starts at waypoint 0.
        if (first >= lane.size()) first = lane.size() - 1;
        GameObject* next = lane[first];
        // A waypoint nearer than 2.5 m is passed over for the one after it, if the lane has one.
        // The 1.5 m is the lift a 3 m high waypoint gets in BuildWaypoints, so at that height the
        // distance is measured level with the road.
        if (first + 1 < lane.size() && glm::length(next->transform().position() - (place->positionM + Vec3(0, 1.5f, 0))) < 2.5f)
            next = lane[first + 1];
        spawn.nextWaypoint = next;
        // Only spawn points that belong to an area start inactive; the others work from the start.
        if (area) {
            area->objects.push_back(&s);
            s.SetActive(false);
        }
        ++out.spawnPoints;
    }
}

}  // namespace

BuiltTraffic BuildTraffic(Scene& scene, const city::CityPlan& plan, const TrafficDesc& desc) {
    traffic::SetUpTrafficLayers();
    BuiltTraffic out;
    GameObject& root = scene.CreateObject("Traffic");
    out.root = &root;
    auto& controller = root.AddComponent<AIController>();
    out.controller = &controller;
    controller.maxVehicles = desc.maxVehicles;
    controller.minDistanceToInstantiate = desc.minDistanceToInstantiateM;
    controller.distanceToDestroy = desc.distanceToDestroyM;
    controller.timeToIntantiate = desc.secondsBetweenAttempts;

    GameObject& pool = scene.CreateObject("Pool", &root);
    GameObject& active = scene.CreateObject("Vehicles", &root);
    controller.parentVehicles = &pool;
    controller.parentCurrentVehicles = &active;
    // The pool mixes the kinds by their shares, spread evenly.
    const auto& kinds = traffic::Kinds();
    int shares = 0;
    for (const auto& k : kinds) shares += k.poolShare;
    for (int i = 0; i < desc.poolVehicles; ++i) {
        // 7919 is prime, so unless the sum of shares is a multiple of it, every run of that many
        // vehicles hits each value once and the kinds come out in proportion. The loop below then
        // walks down the shares: with 5, 3 and 2, a pick of 6 leaves 1 after the first kind and
        // falls in the second. No random numbers are used, so the same settings give the same
        // pool.
        int pick = (i * 7919) % shares, kind = 0;
        while (pick >= kinds[kind].poolShare) pick -= kinds[kind++].poolShare;
        MakeTrafficVehicle(scene, kind, &pool);
    }

    GameObject& waypoints = scene.CreateObject("Waypoints", &root);
    // Has to come before the spawn points, which skip any lane without waypoints in nodes.
    LaneNodes nodes = BuildWaypoints(scene, plan, waypoints, desc, out.waypoints);
    BuildSpawnPoints(scene, plan, root, nodes, controller, desc, out);

    out.lights = &scene.CreateObject("TrafficLights");
    for (const city::IntersectionDesc& crossing : plan.intersections)
        if (BuildLightGroup(scene, crossing, *out.lights, desc.redLightFine)) ++out.lightGroups;
    // Apart from the traffic root: the lights fine with the traffic switched off too.
    BuildFineNotice(scene);
    return out;
}

}  // namespace tt
