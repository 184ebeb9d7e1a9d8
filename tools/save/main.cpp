// torquetown-save: the player's saved game from the command line.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/paths.h"
#include "platform/store/save_store.h"
#include "tools/save/save_commands.h"

namespace {

using namespace tt::savetool;

constexpr const char* kUsage =
    "usage: torquetown-save [--save-dir DIR] COMMAND\n"
    "  list                       every key with its type and value\n"
    "  get KEY                    the value alone (vectors, rotations, colours as numbers)\n"
    "  set KEY TYPE VALUE...      TYPE: int, float, text, vector2, vector3, rotation (x y z w), colour (r g b a)\n"
    "  delete KEY\n"
    "  export FILE                every value as JSON (FILE - for standard output)\n"
    "  import FILE                replace the saved game with an export, in one change\n"
    "The save folder is DIR, else $XDG_DATA_HOME/torquetown or ~/.local/share/torquetown.\n";

// Null means help was asked for: the text goes to standard output and the status is 0. A problem
// sends both to standard error with status 2.
int Usage(const char* problem) {
    if (problem) std::fprintf(stderr, "torquetown-save: %s\n", problem);
    std::fputs(kUsage, problem ? stderr : stdout);
    return problem ? kBadInput : kOk;
}

// The limits count the arguments after the command's name. writes concerns the saved game only, so
// export is false although it can create a file.
struct Command {
    const char* name;
    std::size_t minArgs, maxArgs;
    bool writes;
};

// set takes a key, a type and one to four numbers, hence 3 to 6.
constexpr Command kCommands[] = {
    {"list", 0, 0, false},  {"get", 1, 1, false},    {"set", 3, 6, true},
    {"delete", 1, 1, true}, {"export", 1, 1, false}, {"import", 1, 1, true},
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::filesystem::path dir;
    bool dirGiven = false;
    std::size_t at = 0;
    // Options end at the first argument without "--", so later ones reach the command untouched.
    // If the folder is given twice, the last one counts.
    while (at < args.size() && args[at].rfind("--", 0) == 0) {
        const std::string& opt = args[at];
        if (opt == "--help") return Usage(nullptr);
        if (opt == "--save-dir") {
            if (at + 1 >= args.size()) return Usage("--save-dir needs a folder");
            dir = args[at + 1];
            dirGiven = true;
            at += 2;
        } else if (opt.rfind("--save-dir=", 0) == 0) {
            dir = opt.substr(std::strlen("--save-dir="));
            dirGiven = true;
            ++at;
        } else {
            return Usage(("unknown option " + opt).c_str());
        }
    }
    // An empty folder name must not quietly mean the player's own save.
    if (dirGiven && dir.empty()) return Usage("--save-dir needs a folder, not an empty name");
    if (at >= args.size()) return Usage("no command given");
    const std::string name = args[at];
    std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(at) + 1, args.end());
    const Command* command = nullptr;
    for (const Command& c : kCommands)
        if (name == c.name) command = &c;
    if (!command) return Usage(("unknown command " + name).c_str());
    if (rest.size() < command->minArgs || rest.size() > command->maxArgs)
        return Usage(("wrong number of arguments for " + name).c_str());
    // Still empty here means no --save-dir was given, as an empty one was refused above.
    if (dir.empty()) dir = tt::Paths::DefaultSaveDir();
    if (dir.empty()) return Usage("no home folder to find the saved game in; give it with --save-dir DIR");

    // Reading opens the file to read only: nothing is created or changed,
    // and it works on a full disk or a read-only mount.
    std::string error, notice;
    auto store = command->writes ? tt::SaveStore::Open(dir, &error, &notice)
                                 : tt::SaveStore::OpenToRead(dir, &error, &notice);
    if (!store) {
        std::fprintf(stderr, "torquetown-save: %s\n", error.c_str());
        return kFailed;
    }
    // Notices go to standard error so that they don't mix with values or an export on standard
    // output.
    if (!notice.empty()) std::fprintf(stderr, "torquetown-save: %s\n", notice.c_str());

    // The table has already checked the name and the argument count, so rest[0], and rest[1] for
    // set, exist. A new row in the table needs its own branch here, or it would fall through to
    // Import and replace the saved game.
    if (name == "list") return List(*store);
    if (name == "get") return Get(*store, rest[0]);
    if (name == "set") return Set(*store, rest[0], rest[1], {rest.begin() + 2, rest.end()});
    if (name == "delete") return Delete(*store, rest[0]);
    if (name == "export") return Export(*store, rest[0]);
    return Import(*store, rest[0]);
}
