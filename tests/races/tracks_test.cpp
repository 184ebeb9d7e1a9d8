// The authored tracks load, and a fault in them names the file, the entry and the reason.
#include "races/track_content.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/core/paths.h"

namespace tt::test {
namespace {

namespace fs = std::filesystem;

TEST(TrackContent, TheGameTracksLoad) {
    TrackContent c;
    std::string error;
    ASSERT_TRUE(LoadTrackContent(Paths::ContentDir() / "tracks", c, error)) << error;
    EXPECT_GE(c.drift.size(), 3u);
    EXPECT_GE(c.timeRace.size(), 3u);
    for (int m : {400, 500, 800, 1000}) EXPECT_NE(std::find(c.drag.distancesM.begin(), c.drag.distancesM.end(), m), c.drag.distancesM.end());
    EXPECT_GE(c.drag.stripLengthM, 1000 + 150);
}

TEST(TrackContent, FaultsNameFileEntryAndReason) {
    fs::path dir = fs::temp_directory_path() / ("tt_tracks_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const char* f : {"drag.json", "drift.json", "timerace.json"}) fs::copy_file(Paths::ContentDir() / "tracks" / f, dir / f, fs::copy_options::overwrite_existing);
    auto write = [&](const char* f, const std::string& text) { std::ofstream(dir / f) << text; };
    struct Case {
        const char* file;
        std::string text;
        std::string piece;
    } cases[] = {
        {"drag.json", "{ nope", "drag.json: file: is not valid JSON"},
        {"drag.json", R"({"distances": [400, 2000], "stripLength": 1250, "laneOffset": 2.8})", "2000 m leaves no run-off"},
        {"timerace.json", R"({"tracks": [{"referenceTime": 60, "roadWidth": 12, "scenery": "city", "path": [[0,0],[0,50],[0,90]], "gates": [2, 1]}]})",
         "tracks[0].gates"},
        {"timerace.json", R"({"tracks": [{"referenceTime": 60, "roadWidth": 12, "scenery": "moon", "path": [[0,0],[0,50],[0,90]], "gates": [2]}]})",
         "tracks[0].scenery"},
        {"drift.json", R"({"tracks": [{"pad": [30, 30], "start": [0, 0, 0]}]})", "tracks[0].pad: leaves no room"},
    };
    for (const Case& c : cases) {
        std::string keep;
        { std::ifstream in(dir / c.file); keep.assign(std::istreambuf_iterator<char>(in), {}); }
        write(c.file, c.text);
        TrackContent content;
        std::string error;
        EXPECT_FALSE(LoadTrackContent(dir, content, error));
        EXPECT_NE(error.find(c.piece), std::string::npos) << error;
        write(c.file, keep);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tt::test
