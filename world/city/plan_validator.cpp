/*
 * Checks a city plan against the given rules and collects what is wrong as texts, leaving the plan
 * itself unchanged. ValidatePlan sets up one Checker and runs its passes over lanes, intersections
 * and places; the passes share nothing but the plan, the rules and the fault list, so their order
 * decides just the order of the messages. A fault does not end the run: checks that would need the
 * broken data are skipped and the pass goes on, so one call can report many entries. Lengths, gaps
 * and bends are measured on the ground plane.
 */
#include "world/city/plan_validator.h"

#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "world/city/city_ground.h"
#include "world/city/plan_names.h"
#include "shell/activities.h"

namespace tt::city {
namespace {

// World z becomes the y of the flat vector, so a slope adds nothing to a length, gap or bend.
Vec2 Flat(const Vec3& p) { return {p.x, p.z}; }

// Heading change in degrees between two directions on the ground.
float Bend(Vec2 a, Vec2 b) {
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN, and
    // a NaN compared with > would hide the bend. Directions (0, 1) and (1, 0) give a dot of 0 and
    // so 90°.
    float c = glm::dot(glm::normalize(a), glm::normalize(b));
    return std::acos(glm::clamp(c, -1.0f, 1.0f)) * kRad2Deg;
}

// Three significant digits, not three decimals: 4.5 stays 4.5, while 123.456 becomes 123.
std::string Fmt(float v) {
    std::ostringstream s;
    s.precision(3);
    s << v;
    return s.str();
}

// Holds references, so the plan and the rules must outlive it.
struct Checker {
    const CityPlan& plan;
    const PlanRules& rules;
    std::vector<std::string> faults;
    void Fail(const std::string& entry, const std::string& what) { faults.push_back(entry + ": " + what); }

    void Lanes();
    void LaneShape(const LaneDesc& lane, const std::string& at);
    void Intersections();
    void Places();
    void PlaceFields(const PlaceDesc& p, const std::string& at);
};

void Checker::LaneShape(const LaneDesc& lane, const std::string& at) {
    float length = 0;
    for (size_t i = 0; i + 1 < lane.pointsM.size(); ++i) {
        Vec2 d = Flat(lane.pointsM[i + 1] - lane.pointsM[i]);
        // Stops at the first coinciding pair, since a direction of no length cannot be normalized
        // for the bend; the length check is skipped too.
        if (glm::length(d) < 0.05f) {
            Fail(at, "points " + std::to_string(i) + " and " + std::to_string(i + 1) + " coincide");
            return;
        }
        length += glm::length(d);
        if (i > 0) {
            // The segment before point i passed the distance test in the previous round, so both
            // directions have a length.
            float bend = Bend(Flat(lane.pointsM[i] - lane.pointsM[i - 1]), d);
            if (bend > rules.sharpestJunctionDeg) Fail(at, "bends " + Fmt(bend) + "° at point " + std::to_string(i));
        }
    }
    // With the default car of 4.5 m a lane needs 9 m.
    if (length < 2 * rules.carLengthM)
        Fail(at, "is " + Fmt(length) + " m long, shorter than two car lengths (" + Fmt(2 * rules.carLengthM) + " m)");
}

void Checker::Lanes() {
    std::map<int, const LaneDesc*> byId;
    // emplace keeps the first lane of a repeated id, so successors naming that id are checked
    // against the first.
    for (const LaneDesc& lane : plan.lanes)
        if (!byId.emplace(lane.id, &lane).second) Fail("lane " + std::to_string(lane.id), "id is used twice");
    std::set<int> reached;
    for (const LaneDesc& lane : plan.lanes) {
        std::string at = "lane " + std::to_string(lane.id);
        // The joins below read the lane's last two points, so a shorter lane is left out and its
        // successors are not marked as reached by it.
        if (lane.pointsM.size() < 2) {
            Fail(at, "has fewer than two points");
            continue;
        }
        LaneShape(lane, at);
        if (lane.street >= static_cast<int>(plan.streets.size()))
            Fail(at, "lies on street " + std::to_string(lane.street) + ", which does not exist");
        if (lane.next.empty()) Fail(at, "has no successor");
        for (int id : lane.next) {
            auto it = byId.find(id);
            // A successor with fewer than two points is reported the same way, because the join
            // needs its first segment.
            if (it == byId.end() || it->second->pointsM.size() < 2) {
                Fail(at, "goes on to lane " + std::to_string(id) + ", which does not exist");
                continue;
            }
            reached.insert(id);
            const LaneDesc& next = *it->second;
            const size_t n = lane.pointsM.size();
            float gap = glm::length(Flat(next.pointsM.front() - lane.pointsM.back()));
            if (gap > rules.laneGapM) Fail(at, "ends " + Fmt(gap) + " m away from the start of lane " + std::to_string(id));
            // Compares the lane's last segment with the successor's first; at the default limit a
            // turn of 20° passes and one of 45° is a fault.
            float bend = Bend(Flat(lane.pointsM[n - 1] - lane.pointsM[n - 2]), Flat(next.pointsM[1] - next.pointsM[0]));
            if (bend > rules.sharpestJunctionDeg)
                Fail(at, "joins lane " + std::to_string(id) + " at " + Fmt(bend) + "°, sharper than " +
                             Fmt(rules.sharpestJunctionDeg) + "°");
        }
    }
    // Needs its own loop: the set is complete once the successors of the whole plan have been
    // walked.
    for (const LaneDesc& lane : plan.lanes)
        if (!reached.count(lane.id)) Fail("lane " + std::to_string(lane.id), "is reached from no other lane");
}

void Checker::Intersections() {
    for (const IntersectionDesc& i : plan.intersections) {
        std::string at = "intersection " + std::to_string(i.id);
        if (i.greenSeconds < 2) Fail(at, "green phase " + Fmt(i.greenSeconds) + " s is shorter than 2 s");
        // Its lights would stop nobody, and the traffic would never wait there.
        if (i.approaches.empty()) Fail(at, "has no approaches");
        for (const ApproachDesc& a : i.approaches) {
            const LaneDesc* lane = plan.Lane(a.lane);
            if (!lane) Fail(at, "approach on lane " + std::to_string(a.lane) + ", which does not exist");
        }
    }
}

void Checker::PlaceFields(const PlaceDesc& p, const std::string& at) {
    switch (p.kind) {
        case PlaceKind::Zone:
            if (!FindActivity(p.scene)) Fail(at, "scene \"" + p.scene + "\" is not an activity");
            // Its ring is drawn inside the footprint and a car must stop within it.
            if (std::min(p.sizeM.x, p.sizeM.z) < 3)
                Fail(at, "is " + Fmt(std::min(p.sizeM.x, p.sizeM.z)) + " m across; a zone needs 3 m to hold a car");
            // An empty generator name is valid and means the zone belongs to none.
            if (!p.generator.empty()) {
                bool known = false;
                for (const GeneratorDesc& g : plan.generators) known = known || g.name == p.generator;
                if (!known) Fail(at, "generator \"" + p.generator + "\" does not exist");
            }
            break;
        case PlaceKind::TrafficSpawn:
            if (!plan.Lane(p.lane)) Fail(at, "lane " + std::to_string(p.lane) + " does not exist");
            break;
        case PlaceKind::Trailer:
            if (p.variant != "flat" && p.variant != "box") Fail(at, "variant must be \"flat\" or \"box\"");
            break;
        case PlaceKind::TowPoint:
            if (p.variant != "tow" && p.variant != "reset") Fail(at, "variant must be \"tow\" or \"reset\"");
            break;
        case PlaceKind::Sign:
            if (p.textKey.empty()) Fail(at, "has no text key");
            break;
        default: break;
    }
}

void Checker::Places() {
    CityGround ground(plan);
    std::set<std::string> names;
    bool start = false;
    for (const PlaceDesc& p : plan.places) {
        std::string at = std::string(NameOf(p.kind)) + " \"" + p.name + "\"";
        if (p.name.empty() || !names.insert(p.name).second) Fail(at, "name is empty or used twice");
        start = start || (p.kind == PlaceKind::Spawn && p.number == 0);
        PlaceFields(p, at);
        if (p.kind == PlaceKind::TrafficArea) continue;  // a volume over whole quarters
        Vec2 flat = Flat(p.positionM);
        Surface s = ground.SurfaceAt(flat);
        // Height and buildings are checked on road or land alone.
        if (s != Surface::Road && s != Surface::Land) {
            Fail(at, s == Surface::Water ? "stands in the water" : "stands outside the city");
            continue;
        }
        // The position is the middle of the volume: a place 3 m high centred at 1.5 m rests at 0
        // m. Up to 0.3 m of difference from the ground is accepted, either way.
        float base = p.positionM.y - p.sizeM.y / 2;
        if (std::fabs(base - ground.HeightAt(flat)) > 0.3f)
            Fail(at, "rests at height " + Fmt(base) + " m, the ground there is at " + Fmt(ground.HeightAt(flat)) + " m");
        if (const LotDesc* lot = ground.BuildingOver({flat, Vec2(p.sizeM.x, p.sizeM.z) * 0.5f, p.yawDeg}))
            Fail(at, "overlaps the " + lot->use + " at " + Fmt(lot->centreM.x) + ", " + Fmt(lot->centreM.y));
    }
    if (!start) Fail("places", "there is no Spawn with number 0 (the start)");
}

}  // namespace

std::vector<std::string> ValidatePlan(const CityPlan& plan, const PlanRules& rules) {
    Checker c{plan, rules, {}};
    c.Lanes();
    c.Intersections();
    c.Places();
    return c.faults;
}

}  // namespace tt::city
