#include "shell/activities.h"

#include <cassert>

#include "shell/game_keys.h"

namespace tt {

const std::vector<ActivityDesc>& Activities() {
    // The zone ring's colour is the one the map and its legend show too.
    static const std::vector<ActivityDesc> rows = {
        {ActivityKind::Tuning, scenes::kTuning, Loader::Scene::Tuning, "TuningName", nullptr, nullptr,
         Color::FromHex(0x46E06A), ActivityDetail::None, true, false},
        {ActivityKind::Drag, scenes::kDrag, Loader::Scene::Drag, "DragName", keys::kDragDistance, nullptr,
         Color::FromHex(0xFF7A1A), ActivityDetail::Distance, false, false},
        {ActivityKind::Drift, scenes::kDrift, Loader::Scene::Drift, "DriftName", keys::kDriftTime, keys::kDriftTrack,
         Color::FromHex(0xC04DFF), ActivityDetail::TrackAndTime, false, false},
        {ActivityKind::TimeRace, scenes::kTimeRace, Loader::Scene::TimeRace, "TimeRaceName", keys::kTimeRaceTrack,
         nullptr, Color::FromHex(0x2FD3FF), ActivityDetail::Track, false, false},
        // The zone's value is the lot's layout number, shown as its track.
        {ActivityKind::Parking, scenes::kParking, Loader::Scene::Parking, "ParkingName", keys::kParkingLayout,
         nullptr, Color::FromHex(0xFF4F9A), ActivityDetail::Track, false, false},
        // The car-change zone's name is only a text key: it leads to the dealership.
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
