// What the fuzz targets share: a private scratch folder per process, input
// split into parts, and a check that stops the run like a crash.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace tt::fuzz {

inline void Check(bool ok) {
    if (!ok) __builtin_trap();
}

inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("tt_fuzz_" + std::to_string(::getpid()));
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

inline void Write(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The input cut at every "\n--\n" into up to `max` parts (the last takes the rest).
inline std::vector<std::string> Parts(const std::uint8_t* data, std::size_t size, std::size_t max) {
    std::string_view all(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts;
    while (parts.size() + 1 < max) {
        std::size_t cut = all.find("\n--\n");
        if (cut == std::string_view::npos) break;
        parts.emplace_back(all.substr(0, cut));
        all.remove_prefix(cut + 4);
    }
    parts.emplace_back(all);
    return parts;
}

}  // namespace tt::fuzz
