// The power cut the saved game promises to survive: the store writes single
// values, purchases, groups and restores while its checkpoints run, and the
// disk is cut at a random one of its writes, truncations or syncs, keeping
// what was synced and any part of the rest (writes dropped, torn or kept).
// The save must then open as it is (never set aside as damaged), hold the
// steps up to some point with their values and nothing after it, each change
// whole, and lose nothing acknowledged before the last finished checkpoint.
// TT_POWER_CUTS sets the number of cuts (tools/store_kills.sh runs 300).
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "tests/platform/store/durability_checks.h"
#include "tests/platform/store/power_cut_vfs.h"

namespace tt::testing {
namespace {

using namespace durability;
namespace fs = std::filesystem;

int CutsWanted() {
    const char* env = std::getenv("TT_POWER_CUTS");
    return env && std::atoi(env) > 0 ? std::atoi(env) : 20;
}

// The import reports each restore on standard error; quiet while writing.
struct QuietErrors {
    int saved = ::dup(2);
    QuietErrors() {
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        ::dup2(null, 2);
        ::close(null);
    }
    ~QuietErrors() {
        ::dup2(saved, 2);
        ::close(saved);
    }
};

constexpr int kCheckpointEvery = 150;  // steps between the game's own checkpoints (scene changes)

TEST(PowerCut, LosesAtMostWhatCameAfterTheLastCheckpoint) {
    Log::SetQuiet(true);
    TempDir base("power_cut");
    std::mt19937 random(4242);
    const int cuts = CutsWanted();
    int made = 0, withLoss = 0, maxLost = 0, maxSinceCheckpoint = 0;
    long long lost = 0;
    PowerCutDisk::Choices choices;
    for (int cut = 0; cut < cuts; ++cut) {
        fs::path live = base.path() / ("live" + std::to_string(cut)), image = base.path() / ("cut" + std::to_string(cut));
        std::atomic<int> acked{-1}, checkpointed{-1};
        int ackedAtCut = -1, checkpointedAtCut = -1;
        {
            PowerCutDisk disk;
            std::string error;
            auto store = SaveStore::Open(live, &error);
            ASSERT_TRUE(store) << error;
            store->CheckpointAndWait();  // the cut comes once the save exists
            disk.CutAt(1 + random() % 6000, image, static_cast<std::uint32_t>(random()), [&] {
                ackedAtCut = acked;
                checkpointedAtCut = checkpointed;
            });
            QuietErrors quiet;
            for (int n = 0; n < 4000 && !disk.HasCut(); ++n) {
                ASSERT_TRUE(WriteStep(*store, 0, n, (base.path() / "import.json").string()));
                acked = n;
                if (n % kCheckpointEvery == kCheckpointEvery - 1) {
                    store->CheckpointAndWait();
                    checkpointed = n;
                }
            }
            store.reset();
            Log::SetQuiet(true);
            if (!disk.HasCut()) continue;
            PowerCutDisk::Choices c = disk.choices();
            choices.dropped += c.dropped, choices.torn += c.torn, choices.kept += c.kept;
        }
        ++made;
        std::string error, notice;
        auto store = SaveStore::Open(image, &error, &notice);
        ASSERT_TRUE(store) << "cut " << cut << ": " << error;
        ASSERT_EQ(notice, "") << "cut " << cut << ": a power cut must never leave a damaged save";
        int landed = 0;
        while (landed <= ackedAtCut + 1 && Landed(*store, 0, landed)) ++landed;
        CheckRound(*store, 0, landed - 1);  // a prefix of the steps, the next one absent, each whole
        EXPECT_GE(landed, checkpointedAtCut + 1) << "cut " << cut << " lost steps from before the last checkpoint";
        if (::testing::Test::HasFailure()) return;
        int lostHere = std::max(0, ackedAtCut + 1 - landed);
        lost += lostHere;
        withLoss += lostHere > 0;
        maxLost = std::max(maxLost, lostHere);
        maxSinceCheckpoint = std::max(maxSinceCheckpoint, ackedAtCut - checkpointedAtCut);
        store.reset();
        fs::remove_all(live);
        fs::remove_all(image);
    }
    EXPECT_GE(made, cuts / 2) << "most sessions must reach their cut";
    std::printf("%d power cuts (unsynced writes: %d dropped, %d torn, %d kept): none damaged the save, none lost a "
                "step from before the last checkpoint; %d lost acknowledged steps (%lld in all, at most %d, with up to "
                "%d steps since the last checkpoint)\n",
                made, choices.dropped, choices.torn, choices.kept, withLoss, lost, maxLost, maxSinceCheckpoint);
}

}  // namespace
}  // namespace tt::testing
