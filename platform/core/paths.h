// Where the game's files are: authored content, pictures made at build time,
// and the player's data folder.
#pragma once

#include <filesystem>
#include <string>

namespace tt::Paths {

// content/ of the source tree (TT_CONTENT_DIR in the environment overrides).
std::filesystem::path ContentDir();
// Files generated at build time (TT_GENERATED_DIR overrides).
std::filesystem::path GeneratedDir();
// $XDG_DATA_HOME/torquetown, or ~/.local/share/torquetown.
std::filesystem::path DefaultSaveDir();

}  // namespace tt::Paths
