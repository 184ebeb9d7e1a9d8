/*
 * Holds the fixed table of activities and answers lookups by zone name or kind with a linear
 * search. The results point into that one table, so they stay valid for the run and nobody has to
 * free them. DetailLine turns a zone's numbers into text according to its row's detail.
 */
#include "shell/activities.h"

#include <cassert>

#include "shell/game_keys.h"
#include "shell/translator.h"

namespace tt {

// The rows fill ActivityDesc by position, so a new field in the middle of the struct shifts every
// value after it. The closing flags are needsWorkshopCar, then carChange.
const std::vector<ActivityDesc>& Activities() {
    // The zone ring's colour is the one the map and its legend show too.
    static const std::vector<ActivityDesc> rows = {
        // The car-change zone's name is only a text key: it leads to the dealership.
        {ActivityKind::CarChange, "SpawnOther", Loader::Scene::Garage, "SpawnOtherName", nullptr, nullptr,
         Color::FromHex(0x2EC4B6), ActivityDetail::None, false, true},
        {ActivityKind::Tuning, scenes::kTuning, Loader::Scene::Tuning, "TuningName", nullptr, nullptr,
         Color::FromHex(0x46E06A), ActivityDetail::None, true, false},
        {ActivityKind::Drift, scenes::kDrift, Loader::Scene::Drift, "DriftName", keys::kDriftTime, keys::kDriftTrack,
         Color::FromHex(0xC04DFF), ActivityDetail::TrackAndTime, false, false},
        {ActivityKind::Drag, scenes::kDrag, Loader::Scene::Drag, "DragName", keys::kDragDistance, nullptr,
         Color::FromHex(0xFF7A1A), ActivityDetail::Distance, false, false},
        {ActivityKind::TimeRace, scenes::kTimeRace, Loader::Scene::TimeRace, "TimeRaceName", keys::kTimeRaceTrack,
         nullptr, Color::FromHex(0x2FD3FF), ActivityDetail::Track, false, false},
        // The zone's value is the lot's layout number.
        {ActivityKind::Parking, scenes::kParking, Loader::Scene::Parking, "ParkingName", keys::kParkingLayout, nullptr,
         Color::FromHex(0xFF4F9A), ActivityDetail::Layout, false, false},
    };
    return rows;
}

std::string ActivityDesc::DetailLine(int value, int value2) const {
    // A zero first value hides the whole line, even if the second is set.
    if (value == 0) return "";
    auto text = [](const char* key) { return Translator::TextInStoredLanguage(key); };
    const std::string v = std::to_string(value), v2 = std::to_string(value2);
    // For Drift the first value is the time and the second the track: 60 and 2 show track 2 and
    // 60s.
    switch (detail) {
        case ActivityDetail::Distance: return text("distance") + ": " + v + "m";
        case ActivityDetail::TrackAndTime:
            return text("track") + ": " + v2 + " / " + text("defaultTime") + ": " + v + "s";
        case ActivityDetail::Track: return text("track") + " " + v;
        case ActivityDetail::Layout: return text("layout") + " " + v;
        case ActivityDetail::None: return "";
    }
    return "";
}

const ActivityDesc* FindActivity(std::string_view zoneScene) {
    // Compares the characters, not the pointers, and case matters.
    for (const ActivityDesc& a : Activities())
        if (zoneScene == a.zoneScene) return &a;
    return nullptr;
}

const ActivityDesc& ActivityOf(ActivityKind kind) {
    for (const ActivityDesc& a : Activities())
        if (a.kind == kind) return a;
    assert(false && "every activity kind has a row in Activities(); add one there");
    // With asserts compiled out, a kind without a row gets the first one, CarChange.
    return Activities().front();
}

}  // namespace tt
