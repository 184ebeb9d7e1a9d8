// Encodes a short Ogg Vorbis file for the loader tests (libvorbisenc).
#pragma once

#include <filesystem>
#include <vector>

namespace tt::testing {

bool WriteOgg(const std::filesystem::path& path, const std::vector<float>& mono, int rate);

}  // namespace tt::testing
