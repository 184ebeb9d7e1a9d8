// A writer process is killed with SIGKILL at random moments while it writes
// single values, purchases, groups of keys in one change, restores of the
// whole save through the save tool's import, and checkpoints; every write it
// acknowledged must be in the store afterwards, with its value, each change
// must be there whole or not at all, and no write probe may stay behind.
// TT_DURABILITY_KILLS sets the number of kills (tools/store_kills.sh runs 500).
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>

#include "tests/platform/store/durability_checks.h"
#include "tests/platform/store/store_fixture.h"

namespace tt::testing {
namespace {

using namespace durability;

// Reads acknowledgements, kills the writer `delay` after its start (or after
// its first acknowledgement), then drains the pipe: a number in the pipe was
// written after its store call returned.
// `killed` says whether the writer was still running when the kill came.
int RunAndKill(const Started& writer, std::chrono::microseconds delay, bool afterFirstAck, bool* killed) {
    using Clock = std::chrono::steady_clock;
    std::string buffer;
    bool open = true;
    auto drain = [&](int timeoutMs) {
        pollfd p{writer.out, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return false;
        char chunk[4096];
        ssize_t n = read(writer.out, chunk, sizeof chunk);
        if (n <= 0) {
            open = false;
            return false;
        }
        buffer.append(chunk, static_cast<std::size_t>(n));
        return true;
    };
    auto start = Clock::now();
    auto giveUp = start + std::chrono::seconds(20);  // a writer that never gets going
    std::optional<Clock::time_point> deadline;
    if (!afterFirstAck) deadline = start + delay;
    while (open && Clock::now() < (deadline ? *deadline : giveUp)) {
        auto until = deadline ? *deadline : giveUp;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        drain(static_cast<int>(std::clamp<long long>(left, 0, 50)));
        if (!deadline && buffer.find('\n') != std::string::npos) deadline = Clock::now() + delay;
    }
    kill(writer.pid, SIGKILL);
    int status = 0;
    waitpid(writer.pid, &status, 0);
    *killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    while (open && drain(0)) {
    }
    close(writer.out);
    int last = -1;
    std::size_t begin = 0;
    for (std::size_t end; (end = buffer.find('\n', begin)) != std::string::npos; begin = end + 1)
        last = std::stoi(buffer.substr(begin, end - begin));
    return last;
}

int Probes(const std::filesystem::path& dir) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        n += e.path().filename().string().rfind(".write-test-", 0) == 0;
    return n;
}

int KillsWanted() {
    const char* env = std::getenv("TT_DURABILITY_KILLS");
    return env && std::atoi(env) > 0 ? std::atoi(env) : 60;
}

TEST(Durability, EveryAcknowledgedWriteSurvivesAKillAtAnyMoment) {
    TempDir base("durability");
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> delayUs(0, 30000);
    // Ten rounds share a save, so later rounds, restores and checkpoints must
    // keep what earlier ones wrote, and no save grows large enough to slow
    // its restores down.
    constexpr int kRoundsPerSave = 10;
    const int rounds = KillsWanted();
    std::vector<int> acked(rounds, -1);
    int roundsWithWrites = 0, killedMidStep = 0, nextLanded = 0, probesLeftByKills = 0;
    long long acknowledged = 0;
    std::vector<int> killedIn(6, 0);  // by the kind of step the writer was in
    for (int round = 0; round < rounds; ++round) {
        std::filesystem::path dir = base.path() / ("save" + std::to_string(round / kRoundsPerSave));
        Started writer = StartProgram(TT_DURABILITY_WRITER, {dir.string(), std::to_string(round)});
        ASSERT_GT(writer.pid, 0);
        // Half the kills count from the start, so some land while the file
        // opens; the others from the first write, so they land amid writes.
        bool killed = false;
        acked[round] = RunAndKill(writer, std::chrono::microseconds(delayUs(random)), round % 2 == 1, &killed);
        ASSERT_TRUE(killed) << "the writer stopped on its own in round " << round << ", after step " << acked[round];
        roundsWithWrites += acked[round] >= 0;
        acknowledged += acked[round] + 1;
        if (std::filesystem::exists(dir)) probesLeftByKills += Probes(dir);

        std::string error, notice;
        auto store = SaveStore::Open(dir, &error, &notice);
        ASSERT_TRUE(store) << error;
        ASSERT_EQ(notice, "") << "a killed writer must never leave a damaged file";
        ASSERT_EQ(Probes(dir), 0) << "a write probe stayed behind in round " << round;
        CheckRound(*store, round, acked[round]);
        if (acked[round] >= 0) {
            ++killedMidStep;
            ++killedIn[static_cast<int>(KindOf(acked[round] + 1))];
            nextLanded += Landed(*store, round, acked[round] + 1);
        }
        if (::testing::Test::HasFailure()) return;
        // Every round of this save again at its end: later rounds lost nothing.
        if (round % kRoundsPerSave == kRoundsPerSave - 1 || round == rounds - 1) {
            for (int r = round - round % kRoundsPerSave; r <= round; ++r) CheckRound(*store, r, acked[r]);
            if (::testing::Test::HasFailure()) return;
        }
    }
    EXPECT_GE(roundsWithWrites, rounds / 2) << "the kills after the first write must land amid writes";
    std::printf("%d kills, %lld acknowledged steps checked, none lost; %d kills amid writes (in a single write %d, "
                "a purchase %d, a group %d, a restore %d), %d of those steps had landed, none in part; %d probes "
                "left by kills, all removed at the next open\n",
                rounds, acknowledged, killedMidStep,
                killedIn[0] + killedIn[1] + killedIn[2], killedIn[3], killedIn[4], killedIn[5], nextLanded,
                probesLeftByKills);
}

}  // namespace
}  // namespace tt::testing
