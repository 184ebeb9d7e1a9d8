/*
 * Turns the laid-out spots and the straight lane pieces into the plan's place entries and its list
 * of race generators. BuildPlaces runs four passes in turn, and each of them appends through Add,
 * which fixes the height, the rounding and the swap from plan to world axes. The passes share
 * nothing but the plan, yet they divide the same yards and plazas between them by fixed indexes,
 * so moving one activity can set it on top of another's ground. Spawns take their position and
 * heading from the lane pieces.
 */
#include "tools/city_plan/places.h"
#include "shell/activities.h"

#include <cmath>
#include <limits>
#include <string>

namespace tt::cityplan {
namespace {

using city::PlaceDesc;
using city::PlaceKind;

// Keeps two decimals, so positions are stored to the centimetre: 12.346 becomes 12.35.
float Round(float v) { return std::round(v * 100) / 100; }

// Yaw 0 looks along the plan's +y and yaw 90 along its +x.
Vec2 Forward(float yawDeg) { return {std::sin(yawDeg * kDeg2Rad), std::cos(yawDeg * kDeg2Rad)}; }
Vec2 SideOf(float yawDeg) { return RightOf(Forward(yawDeg)); }

// A place standing on land (a kerb above the road), its volume resting on it.
PlaceDesc& Add(city::CityPlan& plan, PlaceKind kind, std::string name, Vec2 at, float yaw, Vec3 size,
               float ground = city::kKerbHeightM) {
    PlaceDesc p;
    p.kind = kind;
    p.name = std::move(name);
    // The plan's y becomes the world's z. The position is the centre of the volume, so half the
    // height is added: a sign 3.2 m tall has its centre 1.6 m above the kerb, while a volume of
    // height 0 lies right on the ground.
    p.positionM = {Round(at.x), Round(ground + size.y / 2), Round(at.y)};
    p.yawDeg = yaw;
    p.sizeM = size;
    plan.places.push_back(std::move(p));
    // The reference points into plan.places, which may move its entries when it grows. Set the
    // remaining fields before adding the next place.
    return plan.places.back();
}

struct OnLane {
    Vec2 at{0};
    float yaw = 0;
    int lane = -1;
};

// Projects the point on every piece and keeps the closest result; on a tie the earlier piece wins.
// With no pieces the lane stays -1.
OnLane NearestLane(const LaneIndex& lanes, Vec2 p) {
    OnLane best;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& piece : lanes.pieces) {
        Vec2 d = piece.to - piece.from;
        // The clamp keeps the result in the middle part of a piece, away from the intersections at
        // its ends: on a 100 m piece, a point beyond the far end gives 80 m. Pieces need a length
        // above zero, as its square is the divisor.
        float t = glm::clamp(glm::dot(p - piece.from, d) / glm::dot(d, d), 0.2f, 0.8f);
        Vec2 q = piece.from + d * t;
        float distance = glm::length(p - q);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = {q, YawOf(glm::normalize(d)), piece.lane};
        }
    }
    return best;
}

// A caption sign on the land beside a place, facing the street.
void Sign(city::CityPlan& plan, const std::string& key, const std::string& name, Vec2 at, float yaw) {
    Add(plan, PlaceKind::Sign, name, at, yaw, {2.4f, 3.2f, 0.3f}).textKey = key;
}

void HousesAndSpawns(city::CityPlan& plan, const Spots& spots, const LaneIndex& lanes) {
    struct Sale {
        int door;  // index into the house doors; -1: the apartment
        int price;
    };
    // A row's position is the house number, which the house, its spawn and its sign share, so
    // reordering rows renumbers them. Door 40 is the highest used, so at least 41 house doors must
    // exist.
    const Sale sales[] = {{17, 0}, {4, 15000}, {10, 25000}, {22, 40000}, {33, 60000}, {40, 90000}, {-1, 30000}};
    for (int number = 0; number < static_cast<int>(std::size(sales)); ++number) {
        const Spot& door = sales[number].door < 0 ? spots.apartmentDoor : spots.houseDoors[sales[number].door];
        auto& house = Add(plan, PlaceKind::House, "House" + std::to_string(number), door.at, door.yawDeg, {4, 3, 5});
        house.number = number;
        house.price = sales[number].price;
        house.variant = sales[number].door < 0 ? "apartment" : "house";
        OnLane kerb = NearestLane(lanes, door.at);
        // The spawn lies on the road and not on the kerb, hence ground 0, and it heads the way its
        // lane runs.
        auto& spawn = Add(plan, PlaceKind::Spawn, "Spawn" + std::to_string(number), kerb.at, kerb.yaw, {2.2f, 0, 4.8f}, 0);
        spawn.number = number;
        spawn.lane = kerb.lane;
        Vec2 side = door.at + SideOf(door.yawDeg) * 4.0f;
        // House 0, the one with price 0, gets the welcome sign instead of a sale sign.
        if (number == 0) Sign(plan, "TitleInfo", "SignWelcome", door.at - Forward(door.yawDeg) * 1.0f + SideOf(door.yawDeg) * 6.0f, door.yawDeg);
        else Sign(plan, "ForSaleName", "SignForSale" + std::to_string(number), side, door.yawDeg);
    }
}

// A zone of an activity, named after its scene, with the activity's sign beside it.
void Zone(city::CityPlan& plan, ActivityKind kind, const std::string& number, const std::string& generator,
          const Spot& at) {
    const ActivityDesc& a = ActivityOf(kind);
    // The number is empty for an activity with a single zone. It keeps the names apart where there
    // are several.
    std::string name = std::string(a.zoneScene) + "Zone" + number;
    auto& zone = Add(plan, PlaceKind::Zone, name, at.at, at.yawDeg, {8, 4, 8});
    zone.scene = a.zoneScene;
    zone.generator = generator;
    // The zone reaches 4 m from its centre, so at 6 m the sign stands 2 m clear of it.
    Sign(plan, a.nameKey, "Sign" + name, at.at - SideOf(at.yawDeg) * 6.0f, at.yawDeg);
}

void Activities(city::CityPlan& plan, const Spots& spots) {
    Zone(plan, ActivityKind::Tuning, "", "", spots.workshopForecourt);
    // The car change: the zone at one end of the showroom forecourt, the point
    // where the fetched car appears at the other.
    const Spot& court = spots.showroomForecourt;
    Vec2 across = SideOf(court.yawDeg);
    Zone(plan, ActivityKind::CarChange, "", "", {court.at - across * 7.0f, court.yawDeg, {8, 8}});
    // The zone ends 3 m short of the forecourt's middle on its side, and the 8 m check volume
    // around this point begins 2 m past it on the other, which leaves 5 m between them.
    Vec2 fetch = court.at + across * 6.0f;
    Add(plan, PlaceKind::CarChange, "spawnOther", fetch, court.yawDeg, {2.2f, 0, 4.8f});
    Add(plan, PlaceKind::CarChangeCheck, "spawnOtherCheck", fetch, court.yawDeg, {8, 8, 8});
    for (int i = 0; i < 3; ++i) {
        Zone(plan, ActivityKind::Drag, std::to_string(i + 1), "drag", spots.dragStarts[i]);
        // Drift takes yards 0, 2 and 4. Services puts the trailers in yards 1 and 3 and parking in
        // yard 5.
        Zone(plan, ActivityKind::Drift, std::to_string(i + 1), "drift", spots.yards[i * 2]);
    }
    const Spot timeRace[3] = {spots.quay, spots.plazas[0], spots.plazas[2]};
    for (int i = 0; i < 3; ++i)
        Zone(plan, ActivityKind::TimeRace, std::to_string(i + 1), "timerace", timeRace[i]);
    // Parking challenges beside the city's own parking rows; the value is the lot's layout.
    const Spot parking[3] = {{spots.plazas[2].at + Vec2{12, 28}, 0, {8, 8}},
                             {spots.plazas[1].at + Vec2{14, -8}, 0, {8, 8}},
                             {spots.yards[5].at + Vec2{10, 12}, 0, {8, 8}}};
    // Each zone lies in line with a row that Services adds: on plaza 2 the bays are centred at x
    // -8, -4 and 0 and the zone at 12.
    for (int i = 0; i < 3; ++i) Zone(plan, ActivityKind::Parking, std::to_string(i + 1), "parking", parking[i]);
    // The names are the ones the zones above carry in their generator field, so change both
    // together.
    plan.generators = {{"drag", 2, {400, 500, 800, 1000}, {}},
                       {"drift", 2, {60, 90, 120}, {1, 2, 3}},
                       {"timerace", 2, {1, 2, 3}, {}},
                       {"parking", 2, {1, 2, 3, 4}, {}}};
}

void Services(city::CityPlan& plan, const Spots& spots) {
    for (int i = 0; i < static_cast<int>(spots.fuel.size()); ++i) {
        const Spot& f = spots.fuel[i];
        Add(plan, PlaceKind::FuelStation, "FuelStation" + std::to_string(i + 1), f.at, f.yawDeg, {16, 4, 10});
        Sign(plan, "FuelStationName", "SignFuel" + std::to_string(i + 1), f.at + Forward(f.yawDeg) * 11.0f + SideOf(f.yawDeg) * 15.0f, f.yawDeg);
    }
    // Parking: a row on the waterfront plaza, a row on a downtown plaza, two in a yard.
    int n = 0;
    // The counter runs on through all rows: Parking1 to 3 on plaza 2, 4 to 6 on plaza 1, 7 and 8
    // in yard 5.
    auto park = [&](Vec2 at, float yaw) { Add(plan, PlaceKind::Parking, "Parking" + std::to_string(++n), at, yaw, {3, 2, 5.5f}); };
    for (int i = 0; i < 3; ++i) park(spots.plazas[2].at + Vec2{-8.0f + i * 4.0f, 28}, 0);
    for (int i = 0; i < 3; ++i) park(spots.plazas[1].at + Vec2{-4.0f + i * 4.0f, -8}, 180);
    for (int i = 0; i < 2; ++i) park(spots.yards[5].at + Vec2{-10.0f + i * 4.0f, 12}, 0);
    // Trailers stand in yards: the flat one's drawbar towards the yard's
    // middle, the box one's towards the street, so a car can back up to it.
    const char* const kinds[2] = {"flat", "box"};
    for (int i = 0; i < 2; ++i) {
        Vec2 at = spots.yards[1 + i * 2].at + Vec2{0, -10};
        float yaw = i ? 180.0f : 0.0f;
        auto& trailer = Add(plan, PlaceKind::Trailer, std::string("Trailer") + (i ? "Box" : "Flat"), at, yaw,
                            {2.5f, i ? 3.2f : 1.4f, 7.0f});
        trailer.variant = kinds[i];
        // The body ends 3.5 m from its centre, so the hitch lies 1.1 m in front of it.
        Vec2 hitch = at + Forward(yaw) * 4.6f;
        trailer.hitchM = {Round(hitch.x), city::kKerbHeightM + 0.55f, Round(hitch.y)};
    }
    // Tow points stand off the roads, where no traffic comes by.
    struct Tow {
        const char* name;
        Vec2 at;
        const char* variant;
    };
    // These are fixed plan coordinates, not taken from the spots, so they don't follow a change of
    // the layout.
    for (const Tow& t : {Tow{"TowWoods", {-270, 0}, "tow"}, Tow{"TowQuay", {200, -193}, "tow"}, Tow{"TowHills", {0, 215}, "reset"}})
        Add(plan, PlaceKind::TowPoint, t.name, t.at, 0, {4, 3, 4}).variant = t.variant;
    Sign(plan, "HousesName", "SignHouses", {-126.5f + 1.5f, 0}, 90);  // read from Oak Street
}

void Traffic(city::CityPlan& plan, const LaneIndex& lanes) {
    int n = 0;
    // Every third piece gets a spawn at its midpoint: ten pieces give spawns on 0, 3, 6 and 9.
    for (size_t i = 0; i < lanes.pieces.size(); i += 3) {
        const auto& piece = lanes.pieces[i];
        Vec2 d = piece.to - piece.from;
        auto& spawn = Add(plan, PlaceKind::TrafficSpawn, "TrafficSpawn" + std::to_string(++n), piece.from + d * 0.5f,
                          YawOf(glm::normalize(d)), {3, 2.5f, 6}, 0);
        // Stores the first lane that follows the piece's own, so every lane used here must already
        // have a successor.
        spawn.lane = plan.lanes[piece.lane].next.front();
    }
    struct Area {
        const char* name;
        Vec2 min, max;
    };
    // The rectangles touch along their edges without overlapping, so moving one edge means moving
    // its neighbour's too.
    for (const Area& a : {Area{"AreaDowntown", {-120, -60}, {120, 186}}, Area{"AreaResidential", {-300, -186}, {-120, 186}},
                          Area{"AreaIndustrial", {120, -186}, {300, 186}}, Area{"AreaHarbour", {-120, -200}, {120, -60}},
                          Area{"AreaHills", {-300, 186}, {300, 240}}}) {
        // Corners become centre and size: downtown's y from -60 to 186 gives centre 63 and depth
        // 246.
        Vec2 c = (a.min + a.max) * 0.5f, s = a.max - a.min;
        Add(plan, PlaceKind::TrafficArea, a.name, c, 0, {s.x, 40, s.y}, 0);
    }
}

}  // namespace

// Needs plan.lanes already linked, and at least three plazas, three drag starts and six yards, as
// the passes index them without checking.
void BuildPlaces(city::CityPlan& plan, const Spots& spots, const LaneIndex& lanes) {
    HousesAndSpawns(plan, spots, lanes);
    Activities(plan, spots);
    Services(plan, spots);
    Traffic(plan, lanes);
}

}  // namespace tt::cityplan
