// A writer process is killed with SIGKILL at random moments; every write it
// acknowledged must be in the store afterwards, with its value, and a purchase
// must be there whole or not at all.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>

#include "tests/platform/store/durability_steps.h"
#include "tests/platform/store/store_fixture.h"

namespace tt::testing {
namespace {

using namespace durability;

// Reads acknowledgements, kills the writer `delay` after its start (or after
// its first acknowledgement), then drains the pipe: a number in the pipe was
// written after its store call returned.
int RunAndKill(const Started& writer, std::chrono::microseconds delay, bool afterFirstAck) {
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
    while (open && drain(0)) {
    }
    close(writer.out);
    int last = -1;
    std::size_t begin = 0;
    for (std::size_t end; (end = buffer.find('\n', begin)) != std::string::npos; begin = end + 1)
        last = std::stoi(buffer.substr(begin, end - begin));
    return last;
}

// Checks a killed round: steps up to `acked` are there; the one after may be.
void CheckRound(const SaveStore& store, int round, int acked) {
    for (int n = 0; n <= acked; ++n) {
        std::string key = Key(round, n);
        switch (KindOf(n)) {
            case Kind::Int: ASSERT_EQ(store.GetInt(key, -1), IntValue(n)) << key; break;
            case Kind::Float: ASSERT_EQ(Bits(store.GetFloat(key, -1)), Bits(FloatValue(n))) << key; break;
            case Kind::Vector:
                ASSERT_EQ(store.GetVector3(key, Vec3(-1)), Vec3(FloatValue(n), n, -n)) << key;
                break;
            case Kind::Purchase: ASSERT_EQ(store.GetInt(key), 1) << key; break;
        }
    }
    int next = acked + 1;
    bool nextLanded = store.HasKey(Key(round, next));
    EXPECT_FALSE(store.HasKey(Key(round, next + 1))) << "a step that was never started";
    // The balance belongs to the last purchase that landed, never one without the other.
    int lastPurchase = -1;
    for (int n = 0; n <= next; ++n)
        if (KindOf(n) == Kind::Purchase && (n <= acked || nextLanded)) lastPurchase = n;
    if (lastPurchase < 0)
        EXPECT_FALSE(store.HasKey(MoneyKey(round)));
    else
        EXPECT_EQ(store.GetInt(MoneyKey(round)), MoneyAfter(lastPurchase)) << "round " << round;
}

TEST(Durability, EveryAcknowledgedWriteSurvivesAKillAtAnyMoment) {
    TempDir dir("durability");
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> delayUs(0, 30000);
    constexpr int kRounds = 60;
    std::vector<int> acked(kRounds, -1);
    int roundsWithWrites = 0;
    for (int round = 0; round < kRounds; ++round) {
        Started writer = StartProgram(TT_DURABILITY_WRITER, {dir.path().string(), std::to_string(round)});
        ASSERT_GT(writer.pid, 0);
        // Half the kills count from the start, so some land while the file
        // opens; the others from the first write, so they land amid writes.
        acked[round] = RunAndKill(writer, std::chrono::microseconds(delayUs(random)), round % 2 == 1);
        roundsWithWrites += acked[round] >= 0;

        std::string error, notice;
        auto store = SaveStore::Open(dir.path(), &error, &notice);
        ASSERT_TRUE(store) << error;
        ASSERT_EQ(notice, "") << "a killed writer must never leave a damaged file";
        CheckRound(*store, round, acked[round]);
        if (::testing::Test::HasFailure()) return;
    }
    // Every round again at the end: later rounds and checkpoints lost nothing.
    std::string error;
    auto store = SaveStore::Open(dir.path(), &error);
    ASSERT_TRUE(store) << error;
    for (int round = 0; round < kRounds; ++round) CheckRound(*store, round, acked[round]);
    EXPECT_GE(roundsWithWrites, kRounds / 2) << "the kills after the first write must land amid writes";
}

}  // namespace
}  // namespace tt::testing
