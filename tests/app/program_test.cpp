// The real program, run as a player or a script would.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <set>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/paths.h"
#include "platform/render/picture.h"
#include "platform/store/save_store.h"

namespace fs = std::filesystem;

namespace {

// The default of -1 stands for a run that could not be started or did not exit normally, so it can
// never match the 0, 1 or 2 the tests expect.
struct Result {
    int status = -1;
    std::string output;
};

// The command line goes through the shell, which splits args at blanks, and 2>&1 folds error
// messages into the text the tests search. The call returns only when the program has closed its
// output and ended, so the arguments must make it end by themselves.
Result RunProgram(const std::string& args) {
    std::string cmd = std::string(TT_PROGRAM) + " " + args + " 2>&1";
    Result r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    // The output is read to its end before this wait; waiting first could hang both sides once the
    // pipe is full.
    int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// The process id keeps test programs running side by side apart. Within one process each name must
// be used by one test at a time, since the call wipes whatever the folder held. The caller removes
// the folder at its end; a failed ASSERT returns before that and leaves it on disk.
fs::path TempDir(const std::string& name) {
    fs::path d = fs::temp_directory_path() / ("tt-program-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

TEST(Program, RefusesUnknownOptionsAndScenesWithUsage) {
    // One case each for an option that does not exist, a scene that does not exist and an option
    // that lacks its value.
    for (const char* args : {"--fly", "--headless --scene Nowhere --frames 1", "--frames"}) {
        Result r = RunProgram(args);
        EXPECT_EQ(r.status, 2) << args << "\n" << r.output;
        EXPECT_NE(r.output.find("usage: torquetown"), std::string::npos) << args;
    }
}

TEST(Program, HeadlessMenuRunSeedsTheSave) {
    fs::path dir = TempDir("menu");
    Result r = RunProgram("--headless --scene Menu --frames 5 --seed 3 --save-dir " + dir.string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fs::exists(dir / "save.db"));
    fs::remove_all(dir);
}

TEST(Program, InputScriptErrorsStopTheStartNamingFileAndLine) {
    fs::path dir = TempDir("script");
    fs::path bad = dir / "bad.txt";
    std::FILE* f = std::fopen(bad.c_str(), "w");
    ASSERT_TRUE(f);
    std::fputs("1 key down W\n2 key sideways W\n", f);
    std::fclose(f);
    struct Case {
        fs::path script;
        // Text that must appear in the output. For the bad script it includes the line number 2:
        // the first line is valid, so the reader has to get past it and count. /dev/zero never
        // reaches an end, so it must be turned down without being read through.
        std::string expected;
    } cases[] = {
        {bad, bad.string() + ":2: "},
        {dir / "missing.txt", (dir / "missing.txt").string()},
        {dir, dir.string() + ": is a folder"},
        {"/dev/zero", "/dev/zero: is not a regular file"},
    };
    for (const Case& c : cases) {
        Result r = RunProgram("--headless --frames 5 --save-dir " + dir.string() + " --input " + c.script.string());
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
    }
    fs::remove_all(dir);
}

TEST(Program, InputScriptTapsAndQuits) {
    fs::path dir = TempDir("script-run");
    fs::path script = dir / "play.txt";
    std::FILE* f = std::fopen(script.c_str(), "w");
    ASSERT_TRUE(f);
    // A tap on an object that is never shown fails the run; Play is on the menu.
    std::fputs("0.2s tap Play\n+0.2s quit\n", f);
    // The buffered text is certain to be in the file only after the close, so this has to come
    // before the run.
    std::fclose(f);
    Result r = RunProgram("--headless --frames 100000 --save-dir " + dir.string() + " --input " + script.string());
    EXPECT_EQ(r.status, 0) << r.output;
    fs::remove_all(dir);
}

TEST(Program, PlacesPrintsOneJsonLinePerMarkedPlace) {
    Result r = RunProgram("--places");
    ASSERT_EQ(r.status, 0) << r.output;
    size_t lines = 0;
    // Each step goes to the character after the next newline; after the last newline that is the
    // size of the output, which ends the loop. For "a\nb\n" the positions are 0, 2 and 4, giving 2
    // lines.
    for (size_t at = 0; at < r.output.size(); at = r.output.find('\n', at) + 1, ++lines) {
        std::string line = r.output.substr(at, r.output.find('\n', at) - at);
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // line's beginning.
        EXPECT_EQ(line.rfind("{\"kind\":\"", 0), 0u) << line;
        EXPECT_NE(line.find("\"position\":["), std::string::npos) << line;
        EXPECT_NE(line.find("\"size\":["), std::string::npos) << line;
    }
    EXPECT_NE(r.output.find("{\"kind\":\"Spawn\",\"name\":\"Spawn0\""), std::string::npos) << "the start is listed";
    EXPECT_GT(lines, 20u);
}

TEST(Program, UnwritableSaveFolderStopsTheStart) {
    // A file where the folder should be stops even root.
    fs::path dir = TempDir("blocked");
    std::FILE* f = std::fopen((dir / "file").c_str(), "w");
    ASSERT_TRUE(f);
    std::fclose(f);
    // A path that runs through a regular file cannot be created by any user, whereas permission
    // bits would not hold root back.
    fs::path saveDir = dir / "file" / "inner";
    Result r = RunProgram("--headless --frames 1 --save-dir " + saveDir.string());
    // A save that cannot be opened ends with 1, while wrong options and scripts end with 2.
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find(saveDir.string()), std::string::npos) << r.output;
    fs::remove_all(dir);
}

// Two copies of the game on one save would each charge a purchase against a
// balance the other one already spent.
TEST(Program, ASecondCopyOnTheSameSaveIsRefusedAndTheFirstPlaysOn) {
    fs::path dir = TempDir("twice");
    fs::path save = dir / "save";
    // Long enough (some seconds) for the second copy to start meanwhile.
    std::string first = std::string(TT_PROGRAM) + " --headless --scene Menu --frames 20000 --save-dir " +
                        save.string() + " 2>&1";
    // Started with popen directly because RunProgram would wait for the end; this copy has to be
    // alive while the second one tries the same save.
    FILE* running = ::popen(first.c_str(), "r");
    ASSERT_TRUE(running);
    // The first copy holds the save once its process id is in the lock file.
    std::string holder;
    // Up to 200 tries with 20 ms between them, about 4 s. A lock file that is not there yet leaves
    // holder empty, which counts as not ready.
    for (int i = 0; i < 200 && holder.empty(); ++i) {
        std::ifstream lock(save / "save.db-lock");
        std::getline(lock, holder);
        if (holder.empty()) ::usleep(20000);
    }
    ASSERT_FALSE(holder.empty()) << "the first copy never took the save";
    Result second = RunProgram("--headless --scene Menu --frames 5 --save-dir " + save.string());
    EXPECT_EQ(second.status, 2) << second.output;
    // The message must name the very process id read from the lock file, not just say that the
    // save is taken.
    EXPECT_NE(second.output.find("in use by process " + holder), std::string::npos) << second.output;
    std::string firstOutput;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), running)) firstOutput += buf.data();
    // Reading to the end of the output and then waiting here makes sure the first copy has
    // finished, so the save opened below is its final state.
    int st = ::pclose(running);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << firstOutput;
    std::string error;
    auto store = tt::SaveStore::OpenToRead(save, &error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->GetInt("Money"), 10000) << "the first copy's save";
    store.reset();
    fs::remove_all(dir);
}

// The save folder taken away while the game runs: the game makes it again
// and writes everything back, or says at quit what it could not save.
TEST(Program, ASaveFolderRemovedWhilePlayingIsMadeAgainOrReportedAtQuit) {
    struct Case {
        const char* name;
        bool blocked;  // a file takes the folder's place
        int status;
    };
    const Case cases[] = {{"removed", false, 0}, {"removed and blocked", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path dir = TempDir("gone");
        fs::path save = dir / "save";
        std::string cmd = std::string(TT_PROGRAM) + " --headless --scene Menu --frames 6000 --save-dir " +
                          save.string() + " 2>&1";
        FILE* running = ::popen(cmd.c_str(), "r");
        ASSERT_TRUE(running);
        // Playing: the menu has seeded the balance.
        bool playing = false;
        // Up to 500 tries with 10 ms between them. The save may not exist yet or may not hold the
        // balance yet; both count as not playing.
        for (int i = 0; i < 500 && !playing; ++i) {
            std::string error;
            auto seen = tt::SaveStore::OpenToRead(save, &error);
            playing = seen && seen->HasKey("Money");
            if (!playing) ::usleep(10000);
        }
        ASSERT_TRUE(playing) << "the game never seeded its save";
        // The balance was seen on disk before this removal, so finding it again afterwards proves
        // that the running game wrote it a second time.
        fs::remove_all(save);
        // The temporary stream creates a regular file at the folder's path and closes it at the
        // end of the statement, so a folder can no longer be made there.
        if (c.blocked) std::ofstream(save) << "in the way";
        std::string output;
        std::array<char, 4096> buf{};
        while (std::fgets(buf.data(), buf.size(), running)) output += buf.data();
        int st = ::pclose(running);
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == c.status) << output;
        if (c.blocked) {
            EXPECT_NE(output.find("could not be saved"), std::string::npos) << output;
            EXPECT_NE(output.find("cannot be made again"), std::string::npos) << output;
        } else {
            std::string error;
            auto store = tt::SaveStore::OpenToRead(save, &error);
            ASSERT_TRUE(store) << error << "\n" << output;
            EXPECT_EQ(store->GetInt("Money"), 10000) << "the save written back";
            // A second key, so that writing back the balance alone is not enough.
            EXPECT_EQ(store->GetInt("car1Buy"), 1);
        }
        fs::remove_all(dir);
    }
}

TEST(Program, UnsoundCityPlanStopsTheStartNamingFileAndEntry) {
    // A copy of the content whose plan has a lane that leads nowhere.
    fs::path dir = TempDir("plan");
    // The test damages a plan file, so it works on its own copy and leaves the real content as it
    // was.
    fs::copy(tt::Paths::ContentDir(), dir / "content", fs::copy_options::recursive);
    fs::path plan = dir / "content" / "city" / "plan.json";
    std::string text;
    {
        std::FILE* f = std::fopen(plan.c_str(), "r");
        ASSERT_TRUE(f);
        // The character is kept as an int so that EOF stays distinct from every byte value.
        for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
        std::fclose(f);
    }
    size_t lane = text.find("{\"id\":0,");
    size_t next = text.find("\"next\":[", lane);
    // This covers both searches: if lane 0 is not found, the second search starts at npos and
    // gives npos as well.
    ASSERT_NE(next, std::string::npos);
    // The length reaches from the key through the closing bracket. For "next":[4,7] the bracket is
    // 11 characters on, so 12 are replaced.
    text.replace(next, text.find(']', next) - next + 1, "\"next\":[]");
    std::FILE* f = std::fopen(plan.c_str(), "w");
    ASSERT_TRUE(f);
    std::fputs(text.c_str(), f);
    std::fclose(f);
    ::setenv("TT_CONTENT_DIR", (dir / "content").c_str(), 1);
    // The child inherits the content folder from the environment. The variable is cleared straight
    // after, or later tests in this process would run on the damaged plan.
    Result r = RunProgram("--headless --frames 1 --save-dir " + (dir / "save").string());
    ::unsetenv("TT_CONTENT_DIR");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("city/plan.json: lane 0: has no successor"), std::string::npos) << r.output;
    fs::remove_all(dir);
}

TEST(Program, MenuScreenshotUnderXvfbShowsTheLitStand) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path dir = TempDir("shot");
    fs::path shot = dir / "menu.png";
    std::string cmd = "xvfb-run -a -s \"-screen 0 1280x720x24\" " + std::string(TT_PROGRAM) +
                      " --scene Menu --frames 40 --seed 1 --save-dir " + dir.string() + " --screenshot " +
                      shot.string() + " > " + (dir / "log.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    auto pic = tt::Picture::Load(shot);
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width, 1280);
    EXPECT_EQ(pic->height, 720);
    // Not blank: many distinct colours, and the bright accent of the play button.
    std::set<unsigned> colours;
    int orange = 0;
    // Every seventh pixel is enough. A row of 1280 is not a multiple of 7, so the sampled columns
    // shift from row to row.
    for (int i = 0; i < pic->width * pic->height; i += 7) {
        const std::uint8_t* p = &pic->rgba[i * 4];
        // Each channel keeps its top five bits, so near shades count as one colour: 200 and 207
        // both become 25.
        colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
        // The comparison adds 1 or 0. A pixel of 240, 140, 30 counts; white does not, as its green
        // is above 180.
        orange += p[0] > 200 && p[1] > 100 && p[1] < 180 && p[2] < 80;
    }
    EXPECT_GT(colours.size(), 200u);
    EXPECT_GT(orange, 200);
    fs::remove_all(dir);
}

TEST(Program, StatsCountEveryFrame) {
    fs::path dir = TempDir("stats");
    Result r = RunProgram("--headless --scene Menu --frames 120 --stats --save-dir " + dir.string());
    EXPECT_EQ(r.status, 0) << r.output;
    // The comma after the number keeps a count such as 1200 from matching.
    EXPECT_NE(r.output.find("\"frames\":120,"), std::string::npos) << r.output;
    fs::remove_all(dir);
}

// The share of pixels in a rectangle that differ clearly between two shots.
double ChangedShare(const tt::Picture& a, const tt::Picture& b, int x0, int y0, int x1, int y1) {
    // The right and bottom edges are exclusive. The rectangle must lie inside both pictures, which
    // the caller ensures by first checking that their sizes are equal.
    int changed = 0, total = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++total) {
            const std::uint8_t* p = &a.rgba[(static_cast<std::size_t>(y) * a.width + x) * 4];
            const std::uint8_t* q = &b.rgba[(static_cast<std::size_t>(y) * b.width + x) * 4];
            // A pixel counts once, at the first of red, green or blue that differs by more than
            // 40; alpha is ignored.
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(p[c]) - int(q[c])) > 40) {
                    ++changed;
                    break;
                }
        }
    // An empty rectangle gives 0 instead of a division by zero.
    return total ? double(changed) / total : 0;
}

TEST(Program, MenuLooksTheSameAfterWindowResizes) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path dir = TempDir("resize");
    // Each shot gets its own save folder, so the second does not start from what the first one
    // saved. The resizes text stands before the command as an environment setting for that run
    // only.
    auto shoot = [&](const std::string& name, const std::string& resizes) {
        fs::path shot = dir / (name + ".png");
        std::string cmd = resizes + " xvfb-run -a -s \"-screen 0 1600x900x24\" " + std::string(TT_PROGRAM) +
                          " --scene Menu --frames 60 --seed 1 --save-dir " + (dir / name).string() +
                          " --screenshot " + shot.string() + " > " + (dir / (name + ".txt")).string() + " 2>&1";
        // The lambda returns a value, which rules out ASSERT here; a shot that failed to load is
        // caught by the caller's check of both pictures.
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        return tt::Picture::Load(shot);
    };
    auto before = shoot("before", "");
    auto after = shoot("after", "TT_DEV_WINDOW_SIZES=960x540@5,1600x900@10,1280x720@15");
    ASSERT_TRUE(before && after);
    ASSERT_EQ(after->width, before->width);
    ASSERT_EQ(after->height, before->height);
    // The interface in the four corners (logo, balance, settings row, shop and
    // play); the turning car in the middle differs from run to run.
    const int w = before->width, h = before->height;
    // Multiplying before dividing matters in whole numbers, since 3 / 10 alone would be 0. At
    // 1280x720 this corner is 384 by 180 pixels, 69120 in all, so at most 1382 may differ under
    // the 2 percent limit.
    const int rects[][4] = {{0, 0, w * 3 / 10, h / 4},
                            {w * 7 / 10, 0, w, h / 6},
                            {0, h * 3 / 4, w * 9 / 20, h},
                            {w * 27 / 40, h * 13 / 20, w, h}};
    for (const auto& r : rects)
        EXPECT_LT(ChangedShare(*before, *after, r[0], r[1], r[2], r[3]), 0.02)
            << "corner " << r[0] << "," << r[1] << " (shots in " << dir << ")";
    // After a failure the folder stays, because the message above points to the shots in it.
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
