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

// Loads the track files through LoadTrackContent, first the real ones and then copies with one
// fault at a time. The first test asks for the least the game needs from them: enough tracks, each
// kind of parking and the drag distances. The second works in a temporary folder, where it swaps
// one file for a faulty text, compares the error with the expected message and puts the good file
// back before the next case.
TEST(TrackContent, TheGameTracksLoad) {
    TrackContent c;
    std::string error;
    // Stops the test on failure, because the checks below would only report an empty or partly
    // filled result; the loader's own message is printed as the reason.
    ASSERT_TRUE(LoadTrackContent(Paths::ContentDir() / "tracks", c, error)) << error;
    EXPECT_GE(c.drift.size(), 3u);
    EXPECT_GE(c.timeRace.size(), 3u);
    ASSERT_GE(c.parking.size(), 3u);
    // A count of three layouts would not show that a kind is missing, so each of the four is
    // looked for by itself.
    for (ParkingKind kind : {ParkingKind::Forward, ParkingKind::Reverse, ParkingKind::Parallel, ParkingKind::Trailer})
        EXPECT_TRUE(std::any_of(c.parking.begin(), c.parking.end(), [&](const ParkingLayoutDesc& d) { return d.kind == kind; }))
            << ParkingKindKey(kind);
    for (int m : {400, 500, 800, 1000}) EXPECT_NE(std::find(c.drag.distancesM.begin(), c.drag.distancesM.end(), m), c.drag.distancesM.end());
    // The longest distance, 1000 m, plus 150 m in which the cars can still slow down.
    EXPECT_GE(c.drag.stripLengthM, 1000 + 150);
}

// Each case breaks one file of a good set with a small text of its own; the
// message is the file's path, the entry and the reason, and nothing loads.
TEST(TrackContent, FaultsNameFileEntryAndReason) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("tt_tracks_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The whole set is copied because the loader takes a folder, and a fault can only be pinned on
    // one file if the others are good. Overwriting copes with files left by an earlier run that
    // had the same id.
    for (const char* f : {"drag.json", "drift.json", "timerace.json", "parking.json"}) fs::copy_file(Paths::ContentDir() / "tracks" / f, dir / f, fs::copy_options::overwrite_existing);
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the loader opens the file. Opening it this way also drops the old content.
    auto write = [&](const char* f, const std::string& text) { std::ofstream(dir / f) << text; };
    // A valid part without braces, "kind" or "timeLimit"; each case adds those around it, so that
    // what it adds or leaves out is the fault.
    const std::string lot = R"("lot": [40, 60], "start": [0, -22, 0], "bay": [0, 20, 0], "baySize": [3, 5.6])";
    // The path has three points, numbered 0 to 2. That makes gate 3 point past the end, and gates
    // 2 then 1 run backwards.
    const std::string road = R"("referenceTime": 60, "roadWidth": 12, "scenery": "city", "path": [[0,0],[0,50],[0,90]])";
    // Positions count from the middle of the pad or lot, so the bounds are half its size. A ring
    // at x = 40 with radius 20 reaches 60 on a pad that ends at 50, and a bay at 29 that is 5.6 m
    // long reaches 31.8 on a lot that ends at 30.
    struct Case {
        const char* file;
        std::string text;
        std::string message;  // after "DIR/FILE: "; empty: only the start of it is checked
        // Read only when the message is empty, for errors whose later part is not pinned down
        // here, such as the JSON parser's own wording.
        std::string start = "";
    } cases[] = {
        {"drag.json", "{ nope", "", "not valid JSON: parse error at line 1, column 4"},
        {"drag.json", "[1, 2]", "is not a JSON object"},
        {"drag.json", R"({"distances": [400, 2000], "stripLength": 1250, "laneOffset": 2.8})",
         "distances: 2000 m leaves no run-off on the strip"},
        {"drag.json", R"({"distances": [400, "far"], "stripLength": 1250, "laneOffset": 2.8})",
         "", "distances[1]: "},
        {"drag.json", R"({"distances": [400], "stripLength": 1250})", "missing \"laneOffset\""},
        {"timerace.json", R"({"tracks": [{)" + road + R"(, "gates": [2, 1]}]})",
         "tracks[0].gates[1]: is not a later path point than the gate before it"},
        {"timerace.json", R"({"tracks": [{)" + road + R"(, "gates": [3]}]})", "", "tracks[0].gates[0]: "},
        {"timerace.json", R"({"tracks": [{"referenceTime": 60, "roadWidth": 12, "scenery": "moon", "path": [[0,0],[0,50],[0,90]], "gates": [2]}]})",
         "tracks[0]: \"scenery\" is \"city\" or \"open\", not \"moon\""},
        {"timerace.json", R"({"tracks": [{"referenceTime": 60, "roadWidth": 12, "scenery": "open", "path": [[0,0],[0,50,1],[0,90]], "gates": [2]}]})",
         "tracks[0].path[1]: needs 2 numbers"},
        {"timerace.json", R"({"tracks": [{"referenceTime": 2, "roadWidth": 12, "scenery": "open", "path": [[0,0],[0,50],[0,90]], "gates": [2]}]})",
         "", "tracks[0]: \"referenceTime\" is 2"},
        {"drift.json", R"({"tracks": [{"pad": [30, 30], "start": [0, 0, 0]}]})",
         "tracks[0]: \"pad\" leaves no room to slide (60 m at least)"},
        {"drift.json", R"({"tracks": [{"pad": [100, 100], "start": [0, 0, 0], "rings": [[0, 0, "wide", 12]]}]})",
         "", "tracks[0].rings[0][2]: "},
        {"drift.json", R"({"tracks": []})", "\"tracks\" needs a track at least"},
        {"drift.json", R"({"tracks": [{"pad": [100000, 100000], "start": [0, 0, 0]}]})",
         "tracks[0]: \"pad\" is larger than 1000 m across"},
        {"drift.json", R"({"tracks": [{"pad": [100, 100], "start": [0, 90, 0]}]})", "tracks[0]: \"start\" is off the pad"},
        {"drift.json", R"({"tracks": [{"pad": [100, 100], "start": [0, 0, 0], "rings": [[0, 0, -20, 12]]}]})",
         "", "tracks[0]: rings[0]: radius -20"},
        {"drift.json", R"({"tracks": [{"pad": [100, 100], "start": [0, 0, 0], "rings": [[0, 0, 20, -3]]}]})",
         "tracks[0]: rings[0]: needs 3 to 200 cones"},
        {"drift.json", R"({"tracks": [{"pad": [100, 100], "start": [0, 0, 0], "rings": [[40, 0, 20, 12]]}]})",
         "tracks[0]: rings[0]: reaches off the pad"},
        {"drift.json", R"({"tracks": [{"pad": [100, 100], "start": [0, 0, 0], "cones": [[5000, 0]]}]})",
         "tracks[0]: cones[0]: is off the pad"},
        {"timerace.json", R"({"tracks": [{"referenceTime": 60, "roadWidth": 12, "scenery": "open", "path": [[0,0],[0,50],[0,50],[0,90]], "gates": [3]}]})",
         "tracks[0]: path[1] and path[2] coincide"},
        {"parking.json", R"({"layouts": [{)" + lot + R"(, "kind": "sideways"}]})",
         "layouts[0]: \"kind\" is \"forward\", \"reverse\", \"parallel\" or \"trailer\", not \"sideways\""},
        {"parking.json", R"({"layouts": [{)" + lot + R"(, "kind": "forward", "timeLimit": 5}]})", "",
         "layouts[0]: \"timeLimit\" is 5"},
        {"parking.json", R"({"layouts": [{"kind": "forward", "timeLimit": 40, "lot": [40, 60], "start": [0, -22, 0], "bay": [0, 20, 0], "baySize": [1.5, 5.6]}]})",
         "layouts[0]: \"baySize\" is 2.2 to 6 m wide and 4.5 to 14 m long"},
        {"parking.json", R"({"layouts": [{"kind": "forward", "timeLimit": 40, "lot": [40, 60], "start": [0, 19, 0], "bay": [0, 20, 0], "baySize": [3, 5.6]}]})",
         "layouts[0]: \"start\" is in the bay: the run would be won at once"},
        {"parking.json", R"({"layouts": [{"kind": "forward", "timeLimit": 40, "lot": [40, 60], "start": [0, -22, 0], "bay": [0, 29, 0], "baySize": [3, 5.6]}]})",
         "layouts[0]: \"bay\" reaches off the lot"},
        {"parking.json", R"({"layouts": [{)" + lot + R"(, "kind": "forward", "timeLimit": 40, "cars": [[3, 20]]}]})",
         "layouts[0].cars[0]: needs 3 numbers"},
        {"parking.json", R"({"layouts": [{)" + lot + R"(, "kind": "forward", "timeLimit": 40, "cones": [[0, 0], [25, 0]]}]})",
         "layouts[0]: cones[1]: is off the lot"},
        {"parking.json", R"({"layouts": []})", "\"layouts\" needs a layout at least"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The inner block closes the input stream before the same file is written again.
        std::string keep;
        { std::ifstream in(dir / c.file); keep.assign(std::istreambuf_iterator<char>(in), {}); }
        write(c.file, c.text);
        // Fresh for each case, so neither tracks nor an error text can carry over from the one
        // before.
        TrackContent content;
        std::string error;
        EXPECT_FALSE(LoadTrackContent(dir, content, error));
        std::string prefix = (dir / c.file).string() + ": ";
        // A full comparison also catches extra text after the reason. The other branch uses rfind
        // at position 0, which is a test for how the error begins.
        if (!c.message.empty()) EXPECT_EQ(error, prefix + c.message);
        else EXPECT_EQ(error.rfind(prefix + c.start, 0), 0u) << error;
        // Without this the next case could fail on the old fault instead of its own. The checks
        // above are EXPECTs, which carry on after a failure, so the file is restored even then.
        write(c.file, keep);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tt::test
