// The in-game file browser: what the picker falls back to on a desktop with
// no system file chooser. A full-screen panel over the game that lists the
// folders and music files of a folder, a page at a time; the player opens
// folders, goes up, picks a file or cancels. It reports once, like the
// system chooser: (empty, path) or ("Cancelled", empty).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tt {

class GameObject;

class FileBrowser {
public:
    using Done = std::function<void(const std::string& message, const std::string& path)>;
    struct Entry {
        std::string name;
        bool folder = false;
    };

    // Opens over the running engine's scenes; a second Open while one shows
    // answers "The file browser is already open".
    static void Open(const std::filesystem::path& start, Done done);
    static bool isOpen();
    // What a folder shows: visible sub-folders, then files with a music
    // ending (any letter case), each group by name. Empty when unreadable.
    static std::vector<Entry> List(const std::filesystem::path& folder, bool* readable = nullptr);

    // For tests: act as the player would.
    static std::filesystem::path currentFolder();
    static std::vector<std::string> shownNames();  // the rows of the page
    static void Choose(const std::string& name);   // press a row
    static void Up();
    static void NextPage();
    static void Cancel();
};

}  // namespace tt
