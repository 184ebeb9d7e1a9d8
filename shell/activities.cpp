#include "shell/activities.h"

#include <cassert>

#include "platform/store/saved_keys.h"

namespace tt {

const std::vector<ActivityDesc>& Activities() {
    // The zone ring's colour is the one the map and its legend show too.
    static const std::vector<ActivityDesc> rows = {
        {ActivityKind::Tuning, "Tuning", Loader::Scene::Tuning, "TuningName", nullptr, nullptr,
         Color::FromHex(0x46E06A), ActivityDetail::None, true, false},
        {ActivityKind::Drag, "Drag", Loader::Scene::Drag, "DragName", keys::kDrag, nullptr, Color::FromHex(0xFF7A1A),
         ActivityDetail::Distance, false, false},
        {ActivityKind::Drift, "Drift", Loader::Scene::Drift, "DriftName", keys::kDrift, keys::kDrift2,
         Color::FromHex(0xC04DFF), ActivityDetail::TrackAndTime, false, false},
        {ActivityKind::TimeRace, "TimeRace", Loader::Scene::TimeRace, "TimeRaceName", keys::kTimeRace, nullptr,
         Color::FromHex(0x2FD3FF), ActivityDetail::Track, false, false},
        {ActivityKind::CarChange, "SpawnOther", Loader::Scene::Garage, "SpawnOtherName", nullptr, nullptr,
         Color::FromHex(0x2EC4B6), ActivityDetail::None, false, true},
    };
    return rows;
}

const ActivityDesc* FindActivity(std::string_view zoneScene) {
    for (const ActivityDesc& a : Activities())
        if (zoneScene == a.zoneScene) return &a;
    return nullptr;
}

const ActivityDesc& ActivityOf(ActivityKind kind) {
    for (const ActivityDesc& a : Activities())
        if (a.kind == kind) return a;
    assert(false && "every activity kind has a row in Activities(); add one there");
    return Activities().front();
}

}  // namespace tt
