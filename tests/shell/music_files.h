// Small music files written by the tests: a silent MPEG-1 layer III stream
// and a one-note XM module with a square-wave sample.
#pragma once

#include <filesystem>

namespace tt::testing {

bool WriteMp3(const std::filesystem::path& path, int frames = 40);
bool WriteXm(const std::filesystem::path& path);

}  // namespace tt::testing
