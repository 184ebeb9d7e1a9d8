// Each activity a city zone leads to, in one table: the name the city plan
// gives its zones, the scene it loads, the texts the city shows of it, the
// race parameters a zone hands it and its colour. The city and the tools ask
// this table; no rule elsewhere is keyed on an activity's name, so a new mode
// is one more row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "shell/loader.h"

namespace tt {

enum class ActivityKind { Tuning, Drag, Drift, TimeRace, Parking, CarChange };

// What a zone's line under the entry panel's title says of its parameters.
enum class ActivityDetail { None, Distance, TrackAndTime, Track, Layout };

struct ActivityDesc {
    ActivityKind kind;
    const char* zoneScene;     // the zones' "scene" in the city plan; also the title's text key
    Loader::Scene scene;       // the scene entering loads
    const char* nameKey;       // the place's name on the map, the GPS and the legend
    const char* valueKey;      // the saved key the zone's value goes to; null: none
    const char* value2Key;     // the same for its second value
    Color colour;              // the zone's ring, its icon on the map and its legend row
    ActivityDetail detail;
    bool needsWorkshopCar;     // only cars allowed into the workshop may enter
    bool carChange;            // leads to the dealership in car-change mode
    std::string InfoKey() const { return std::string(zoneScene) + "info"; }
    // The entry panel's line for a zone with these values, in the stored
    // language; empty when the first value is 0 or the row shows none.
    std::string DetailLine(int value, int value2) const;
};

// In the order the map's legend lists them.
const std::vector<ActivityDesc>& Activities();
// The row of a zone's scene name, or null.
const ActivityDesc* FindActivity(std::string_view zoneScene);
// The row of a kind (every kind has one).
const ActivityDesc& ActivityOf(ActivityKind kind);

}  // namespace tt
