// The words the plan file uses for its kinds, both ways.
#pragma once

#include <optional>
#include <string>

#include "world/city/plan.h"

namespace tt::city {

const char* NameOf(StreetKind kind);
const char* NameOf(District district);
const char* NameOf(PlaceKind kind);
std::optional<StreetKind> StreetKindNamed(const std::string& name);
std::optional<District> DistrictNamed(const std::string& name);
std::optional<PlaceKind> PlaceKindNamed(const std::string& name);

}  // namespace tt::city
