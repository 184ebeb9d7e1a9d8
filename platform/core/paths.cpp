/*
 * Takes each folder from the environment when the variable is set and not empty, and otherwise
 * from a built-in default; nothing is created or checked on disk.
 */
#include "platform/core/paths.h"

#include <cstdlib>

namespace tt::Paths {

static std::filesystem::path FromEnv(const char* var, const char* fallback) {
    const char* v = std::getenv(var);
    return (v && *v) ? std::filesystem::path(v) : std::filesystem::path(fallback);
}

// The quoted name is the variable, the bare one a macro with the built-in path.
std::filesystem::path ContentDir() { return FromEnv("TT_CONTENT_DIR", TT_CONTENT_DIR); }
std::filesystem::path GeneratedDir() { return FromEnv("TT_GENERATED_DIR", TT_GENERATED_DIR); }

std::filesystem::path DefaultSaveDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::filesystem::path(xdg) / "torquetown";
    const char* home = std::getenv("HOME");
    // Without HOME the path starts at the working directory.
    return std::filesystem::path(home && *home ? home : ".") / ".local/share/torquetown";
}

}  // namespace tt::Paths
