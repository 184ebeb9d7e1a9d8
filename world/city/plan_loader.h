// Reading content/city/plan.json into a CityPlan. A malformed or unsound plan
// is refused with one line naming the file, the entry and the reason.
#pragma once

#include <filesystem>
#include <string>

#include "world/city/plan.h"

namespace tt::city {

// Reads and validates `file`; on failure leaves `out` untouched.
bool LoadPlan(const std::filesystem::path& file, CityPlan& out, std::string& error);
// Same, from JSON text; `shownName` is used in messages.
bool ParsePlan(const std::string& text, const std::string& shownName, CityPlan& out, std::string& error);

// The running game's plan, read once at start from the content folder.
bool LoadGamePlan(std::string& error);
bool HasGamePlan();
const CityPlan& GamePlan();  // asserts that LoadGamePlan succeeded

}  // namespace tt::city
