// How a run of the real program ends when it is not by its own frame count:
// a kill asks it to quit like the quit button; a window with nowhere to open
// stops the start.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/store/save_store.h"
#include "tests/app/program_run.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Starts the program with the given arguments, its output going to `log`;
// `noScreen` starts it as from a console with no display server.
pid_t Start(const std::vector<std::string>& args, const fs::path& log, bool noScreen = false) {
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    if (noScreen)
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) ::unsetenv(name);
    // The test's own shell may have left these ignored (a background job).
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGINT, SIG_DFL);
    int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(out, 1);
    ::dup2(out, 2);
    std::vector<char*> argv{const_cast<char*>(TT_PROGRAM)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(TT_PROGRAM, argv.data());
    ::_exit(127);
}

// The exit status, or -1 when it did not exit by itself within `limit`.
int WaitFor(pid_t pid, std::chrono::seconds limit) {
    for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
        int st = 0;
        if (::waitpid(pid, &st, WNOHANG) == pid) return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        std::this_thread::sleep_for(20ms);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return -1;
}

std::string Text(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Quit, TermAndIntEndAHeadlessRunLikeTheQuitButton) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig == SIGTERM ? "SIGTERM" : "SIGINT");
        tt::test::SaveDir dir(std::string("quit-") + std::to_string(sig));
        const fs::path log = dir.path / "log.txt";
        pid_t pid = Start({"--headless", "--scene", "Menu", "--frames", "100000000", "--stats", "--save-dir",
                           dir.path.string()},
                          log);
        ASSERT_GT(pid, 0);
        // The menu's first frame seeds the balance: from then on the run is in its frame loop.
        bool seeded = false;
        for (auto end = std::chrono::steady_clock::now() + 120s; !seeded && std::chrono::steady_clock::now() < end;) {
            std::this_thread::sleep_for(50ms);
            if (auto save = dir.Read()) seeded = save->GetInt("Money", -1) == 10000;
        }
        ASSERT_TRUE(seeded) << Text(log);
        ASSERT_EQ(::kill(pid, sig), 0);
        EXPECT_EQ(WaitFor(pid, 60s), 0) << Text(log);
        // The normal end ran: the figures printed at exit, the save there and whole.
        EXPECT_NE(Text(log).find("\"frames\":"), std::string::npos) << Text(log);
        auto save = dir.Read();
        ASSERT_TRUE(save);
        EXPECT_EQ(save->GetInt("Money", -1), 10000);
        EXPECT_EQ(save->GetInt("currentCar", -1), 0);
    }
}

TEST(Quit, AWindowWithNoScreenToShowOnStopsTheStart) {
    tt::test::SaveDir dir("no-screen");
    const fs::path log = dir.path / "log.txt";
    // Unbounded, as a player starts it: it must not run on unseen.
    pid_t pid = Start({"--scene", "Menu", "--save-dir", dir.path.string()}, log, true);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(WaitFor(pid, 60s), 2) << Text(log);
    EXPECT_NE(Text(log).find("no screen to open the window on"), std::string::npos) << Text(log);
    EXPECT_NE(Text(log).find("--headless"), std::string::npos) << Text(log);
    // The headless mode needs none.
    pid = Start({"--headless", "--scene", "Menu", "--frames", "3", "--save-dir", dir.path.string()}, log, true);
    EXPECT_EQ(WaitFor(pid, 60s), 0) << Text(log);
}

}  // namespace
