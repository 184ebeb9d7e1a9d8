// Where a script's "tap OBJECT" lands: the middle of the shown interface
// object of that name, when nothing else covers that point.
#pragma once

#include <optional>
#include <string>

#include "platform/core/math.h"

namespace tt {

std::optional<Vec2> FindShownObject(const std::string& name);

}  // namespace tt
