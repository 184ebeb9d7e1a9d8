// The save tool's backup file: JSON with every value, composite values
// decoded, each with its type. Exporting and importing gives back every value
// bit for bit; texts and keys that are not UTF-8 are kept as hex bytes.
//
// {"torquetown-save": 1, "values": [
//   {"key": "Money", "type": "int", "value": 10000},
//   {"key": "car0Pos", "type": "vector3", "value": [12.5, 0.25, -40]},
//   {"key": "Sensibility", "type": "float", "value": "inf"}]}
//
// Floats are numbers, or the strings "inf", "-inf", "nan" and "nan:0x<bits>".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/save_store.h"

namespace tt::savetool {

std::string ExportJson(const std::vector<StoredValue>& values);
// The values to store (composite values encoded again), or nullopt with
// `error` naming the entry and what is wrong with it.
std::optional<std::vector<StoredValue>> ImportJson(std::string_view text, std::string* error);

}  // namespace tt::savetool
