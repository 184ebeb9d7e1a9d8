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
// $XDG_DATA_HOME/torquetown, or ~/.local/share/torquetown; relative values
// of either variable are ignored, and without $HOME the system's record of
// the user's home folder is used. Empty when there is no home folder at all.
std::filesystem::path DefaultSaveDir();

}  // namespace tt::Paths
