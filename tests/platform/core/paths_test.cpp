// Where the saved game goes by default: never under the folder the game was
// started from, whatever the environment says.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/core/paths.h"

namespace tt {
namespace {

namespace fs = std::filesystem;

// Sets or unsets one variable for the scope of a case.
class EnvVar {
public:
    EnvVar(const char* name, const std::optional<std::string>& value) : name_(name) {
        // The old value is copied into a string, because the pointer from getenv may become
        // invalid once the variable is changed.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    // Puts back the old value, or removes the variable if there was none before.
    ~EnvVar() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard. String literals do.
    const char* name_;
    // Empty means the variable was not set, which differs from being set to an empty string.
    std::optional<std::string> old_;
};

TEST(Paths, TheSaveFolderIsAbsoluteAndIgnoresRelativeVariables) {
    // The home listed in the user database is the last resort, used when HOME gives no absolute
    // path.
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_TRUE(user && user->pw_dir);
    const fs::path listedHome = fs::path(user->pw_dir) / ".local/share/torquetown";
    struct Case {
        const char* name;
        std::optional<std::string> xdg, home;
        fs::path expected;
    };
    // An absolute XDG_DATA_HOME wins, then an absolute HOME, then the listed home. Unset, empty
    // and relative values are all passed over alike.
    const Case cases[] = {
        {"both set", "/data/xdg", "/home/player", "/data/xdg/torquetown"},
        {"no XDG", std::nullopt, "/home/player", "/home/player/.local/share/torquetown"},
        {"empty XDG", "", "/home/player", "/home/player/.local/share/torquetown"},
        {"relative XDG", "rel/data", "/home/player", "/home/player/.local/share/torquetown"},
        {"dot XDG", ".", "/home/player", "/home/player/.local/share/torquetown"},
        {"no HOME", std::nullopt, std::nullopt, listedHome},
        {"empty HOME", std::nullopt, "", listedHome},
        {"relative HOME", std::nullopt, "player", listedHome},
        {"relative both", "data", ".", listedHome},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both guards end with each round, so no case sees another's environment.
        EnvVar xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        fs::path dir = Paths::DefaultSaveDir();
        EXPECT_EQ(dir, c.expected);
        EXPECT_TRUE(dir.is_absolute()) << dir;
    }
}

}  // namespace
}  // namespace tt
