#include "platform/core/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace tt::Paths {

static std::filesystem::path FromEnv(const char* var, const char* fallback) {
    const char* v = std::getenv(var);
    return (v && *v) ? std::filesystem::path(v) : std::filesystem::path(fallback);
}

// The quoted name is the variable, the bare one a macro with the built-in path.
std::filesystem::path ContentDir() { return FromEnv("TT_CONTENT_DIR", TT_CONTENT_DIR); }
std::filesystem::path GeneratedDir() { return FromEnv("TT_GENERATED_DIR", TT_GENERATED_DIR); }

namespace {

// A relative folder in the environment would put the save wherever the game
// was started from; the XDG rules say to ignore such a value.
std::filesystem::path AbsoluteFromEnv(const char* var) {
    const char* v = std::getenv(var);
    std::filesystem::path p = v && *v ? std::filesystem::path(v) : std::filesystem::path();
    return p.is_absolute() ? p : std::filesystem::path();
}

// The user's home folder: $HOME, else the one the system lists for the user.
std::filesystem::path HomeDir() {
    if (auto home = AbsoluteFromEnv("HOME"); !home.empty()) return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buf(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buf.data(), buf.size(), &found) != 0 || !found || !found->pw_dir)
        return {};
    std::filesystem::path home(found->pw_dir);
    return home.is_absolute() ? home : std::filesystem::path();
}

}  // namespace

std::filesystem::path DefaultSaveDir() {
    if (auto data = AbsoluteFromEnv("XDG_DATA_HOME"); !data.empty()) return data / "torquetown";
    std::filesystem::path home = HomeDir();
    return home.empty() ? home : home / ".local/share/torquetown";
}

}  // namespace tt::Paths
