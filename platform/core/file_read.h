// Reading a whole small file that someone outside the program names: only a
// regular file is read (a folder, a pipe or a device is refused at once, and
// opening a pipe does not wait for a writer), and never more than `maxBytes`,
// even when the file grows while it is read.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace tt {

// The file's bytes; nullopt with `error` = "name: reason" ("is a folder, not
// a file", "is not a regular file", "is larger than 4 MB", "cannot be read (…)").
std::optional<std::string> ReadSmallFile(const std::filesystem::path& path, const std::string& name,
                                         std::size_t maxBytes, std::string* error);

}  // namespace tt
