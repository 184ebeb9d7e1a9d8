// The city plan: the authored city (content/city/plan.json) as typed
// descriptions. The committed plan is the truth: saved car places refer to it,
// so a generator may draw it once, but the game only ever reads the file.
//
// Units: metres and degrees; yaw as everywhere in the game (0 looks along +Z,
// +90 along +X). The ground is the plane y = 0; kerbs and pavements stand on it.
//
// File layout (every list may be empty unless the validator says otherwise):
//   { "version": 1,
//     "boundsM": [minX, minZ, maxX, maxZ],
//     "streets":  [ {"name", "kind": "street"|"avenue", "lanesEachWay", "laneWidthM",
//                    "pavementWidthM", "pointsM": [[x, z], ...]} ],
//     "lanes":    [ {"id", "street", "speedKmh", "pointsM": [[x, y, z], ...], "next": [id, ...]} ],
//     "intersections": [ {"id", "centreM": [x, z], "radiusM", "greenSeconds",
//                    "approaches": [ {"lane", "stopLineM": [x, y, z], "yawDeg", "widthM"} ]} ],
//     "blocks":   [ {"district": "downtown"|"residential"|"industrial"|"park"|"waterfront",
//                    "outlineM": [[x, z], ...],
//                    "lots": [ {"use", "centreM": [x, z], "sizeM": [w, d], "yawDeg", "floors", "seed"} ]} ],
//     "places":   [ {"kind", "name", "positionM": [x, y, z], "yawDeg", "sizeM": [w, h, d], ...kind fields} ],
//     "generators": [ {"name", "maxGenerate", "possibleValues": [...], "possibleValues2": [...]} ],
//     "water":    [ [[x, z], ...] ] }
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"

namespace tt {
struct ActivityDesc;
}

namespace tt::city {

// Roads lie on y = 0; pavements, lots and every other piece of land stand a
// kerb higher.
inline constexpr float kKerbHeightM = 0.15f;

enum class StreetKind { Street, Avenue };

// A street's centre line; lanes and meshes are derived from it by the generator
// and stored, so the street only serves the look (kerbs, pavements, markings).
struct StreetDesc {
    std::string name;
    StreetKind kind = StreetKind::Street;
    int lanesEachWay = 1;
    float laneWidthM = 3.5f;
    float pavementWidthM = 3.0f;
    std::vector<Vec2> pointsM;  // x, z
};

// One lane piece: a chain of waypoints driven in order; at its last point a
// vehicle goes on with the first point of one of `next`. Traffic waypoints are
// made from these points.
struct LaneDesc {
    int id = 0;
    int street = -1;  // index into streets; -1 inside an intersection
    float speedKmh = 50.0f;
    std::vector<Vec3> pointsM;
    std::vector<int> next;  // lane ids
};

// An approach into an intersection: its light, the blocking volume across the
// lane at the stop line and the fine trigger stand here.
struct ApproachDesc {
    int lane = 0;  // the lane that ends at this stop line
    Vec3 stopLineM{0};
    float yawDeg = 0;  // direction of travel
    float widthM = 3.5f;
};

struct IntersectionDesc {
    int id = 0;
    Vec2 centreM{0};
    float radiusM = 10.0f;
    float greenSeconds = 12.0f;  // one approach's green phase; at least 2
    std::vector<ApproachDesc> approaches;  // in the order they get green
};

enum class District { Downtown, Residential, Industrial, Park, Waterfront };

// What stands on a lot; houses for sale are places, not lots.
struct LotDesc {
    // Buildings: "tower", "office", "shop", "house", "apartment", "warehouse".
    // Open ground one may drive or walk on: "yard", "park", "plaza", "fuel".
    std::string use;
    Vec2 centreM{0};
    Vec2 sizeM{10};   // width (local x), depth (local z)
    float yawDeg = 0;
    int floors = 1;
    int seed = 0;     // look variation (facade colour, windows), fixed in the file
};

// A block is the land between streets, inside their pavements (the pavement
// belongs to the street); outskirts are blocks too.
struct BlockDesc {
    District district = District::Downtown;
    std::vector<Vec2> outlineM;  // x, z, counter-clockwise seen from above
    std::vector<LotDesc> lots;
};

enum class PlaceKind {
    Spawn,           // number = house number (0: the start)
    CarChange,       // spawnOther: where a car fetched in car-change mode appears
    CarChangeCheck,  // the point whose 4 m box must be free for the car change
    Zone,            // scene, value, value2, generator
    FuelStation,
    House,           // number (its spawn point), price, variant "house" | "apartment"
    Parking,
    Trailer,         // variant "flat" | "box"; hitch point in hitchM (world)
    TowPoint,        // variant "tow" | "reset" (the free ResetScene point)
    TrafficSpawn,    // lane: the lane whose first point the vehicle heads for
    TrafficArea,     // objects around it are switched on while the player is inside
    Sign,            // text key of a city caption shown on a sign here
};

struct PlaceDesc {
    PlaceKind kind = PlaceKind::Spawn;
    std::string name;  // unique within the plan
    Vec3 positionM{0};
    float yawDeg = 0;
    Vec3 sizeM{4, 3, 4};  // the volume: width, height, depth, centred on position
    // Kind-specific (0 / empty when the kind has none):
    int number = 0;
    int price = 0;
    int value = 0, value2 = 0;
    int lane = -1;
    std::string scene;      // Zone: the name of its activity (shell/activities.h)
    const ActivityDesc* activity = nullptr;  // Zone: its activity's row, set by the plan loader
    std::string generator;  // Zone: the races generator it belongs to; empty = always shown
    std::string variant;
    std::string textKey;    // Sign
    Vec3 hitchM{0};         // Trailer
};

struct GeneratorDesc {
    std::string name;
    int maxGenerate = 1;
    std::vector<int> possibleValues;
    std::vector<int> possibleValues2;
};

struct CityPlan {
    Vec4 boundsM{-500, -500, 500, 500};  // minX, minZ, maxX, maxZ
    std::vector<StreetDesc> streets;
    std::vector<LaneDesc> lanes;
    std::vector<IntersectionDesc> intersections;
    std::vector<BlockDesc> blocks;
    std::vector<PlaceDesc> places;
    std::vector<GeneratorDesc> generators;
    // Open water (harbour, river), outlines like blocks; its surface lies a
    // little below the ground and nothing stands or drives on it.
    std::vector<std::vector<Vec2>> waterM;

    // Look-ups; nullptr / empty when absent.
    const LaneDesc* Lane(int id) const;
    const PlaceDesc* Place(const std::string& name) const;
    std::vector<const PlaceDesc*> PlacesOf(PlaceKind kind) const;
    // Spawn point of a house number (0: the start); falls back to number 0.
    const PlaceDesc* SpawnPoint(int number) const;
};

}  // namespace tt::city
