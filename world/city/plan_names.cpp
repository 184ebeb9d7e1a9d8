/*
 * Translates between the plan's enums and their words in the file. Each enum has one table that
 * serves both directions, so a value and its word cannot drift apart. Find and Named walk a table
 * from the front, and the public functions only choose which table.
 */
#include "world/city/plan_names.h"

#include <array>
#include <utility>

namespace tt::city {
namespace {

// The count must equal the number of rows. Too small does not compile; too large leaves pairs with
// a null name, which Named would compare with a string.
constexpr std::array<std::pair<StreetKind, const char*>, 2> kStreetKinds{{{StreetKind::Street, "street"}, {StreetKind::Avenue, "avenue"}}};
constexpr std::array<std::pair<District, const char*>, 5> kDistricts{{{District::Downtown, "downtown"},
                                                                      {District::Residential, "residential"},
                                                                      {District::Industrial, "industrial"},
                                                                      {District::Park, "park"},
                                                                      {District::Waterfront, "waterfront"}}};
// Matching is exact, and these words are capitalised while streets and districts are in lower
// case: "Spawn" is found, "spawn" is not.
constexpr std::array<std::pair<PlaceKind, const char*>, 12> kPlaceKinds{{{PlaceKind::Spawn, "Spawn"},
                                                                        {PlaceKind::CarChange, "CarChange"},
                                                                        {PlaceKind::CarChangeCheck, "CarChangeCheck"},
                                                                        {PlaceKind::Zone, "Zone"},
                                                                        {PlaceKind::FuelStation, "FuelStation"},
                                                                        {PlaceKind::House, "House"},
                                                                        {PlaceKind::Parking, "Parking"},
                                                                        {PlaceKind::Trailer, "Trailer"},
                                                                        {PlaceKind::TowPoint, "TowPoint"},
                                                                        {PlaceKind::TrafficSpawn, "TrafficSpawn"},
                                                                        {PlaceKind::TrafficArea, "TrafficArea"},
                                                                        {PlaceKind::Sign, "Sign"}}};

// A value without a row gives "?" and not null, because callers build strings from the result, as
// the validator does for its fault texts.
template <class Table, class E>
const char* Find(const Table& table, E value) {
    for (const auto& [v, name] : table)
        if (v == value) return name;
    return "?";
}

// decltype of the plain member access gives its declared type, so the result is for example
// optional<District>, without const or reference.
template <class Table>
auto Named(const Table& table, const std::string& name) -> std::optional<decltype(table[0].first)> {
    for (const auto& [v, n] : table)
        if (name == n) return v;
    return std::nullopt;
}

}  // namespace

const char* NameOf(StreetKind kind) { return Find(kStreetKinds, kind); }
const char* NameOf(District district) { return Find(kDistricts, district); }
const char* NameOf(PlaceKind kind) { return Find(kPlaceKinds, kind); }
// These need separate names because C++ cannot overload on the return type alone.
std::optional<StreetKind> StreetKindNamed(const std::string& name) { return Named(kStreetKinds, name); }
std::optional<District> DistrictNamed(const std::string& name) { return Named(kDistricts, name); }
std::optional<PlaceKind> PlaceKindNamed(const std::string& name) { return Named(kPlaceKinds, name); }

}  // namespace tt::city
