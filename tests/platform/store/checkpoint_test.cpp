// Checkpoints fold the log into the save file itself: a copy of save.db alone
// holds the values afterwards, and not before (writes never sync on their own).
#include <chrono>
#include <thread>

#include "platform/core/engine.h"
#include "platform/store/save_checkpoints.h"
#include "tests/platform/store/store_fixture.h"

namespace tt::testing {
namespace {

using Checkpoints = StoreTest;

// What a power cut would leave if the log were lost: the main file alone.
int MoneyInFileAlone(const std::filesystem::path& dir) {
    TempDir copy("copy");
    std::filesystem::copy_file(dir / "save.db", copy.path() / "save.db");
    std::string error;
    auto alone = SaveStore::Open(copy.path(), &error);
    return alone ? alone->GetInt("Money", -1) : -2;
}

TEST_F(Checkpoints, TheFileAloneHoldsTheValuesAfterACheckpointOnly) {
    store->SetInt("Money", 10000);
    store->SetVector3("car0Pos", Vec3(1, 2, 3));
    EXPECT_EQ(MoneyInFileAlone(dir.path()), -1) << "a write went further than the log";
    store->CheckpointAndWait();
    EXPECT_EQ(MoneyInFileAlone(dir.path()), 10000);
}

TEST_F(Checkpoints, ASceneChangeStartsOne) {
    SceneRegistry::Register("CheckpointTestFirst", [](Scene&) {});
    SceneRegistry::Register("CheckpointTestSecond", [](Scene&) {});
    Engine engine;
    SaveCheckpoints checkpoints;
    engine.AddSystem(&checkpoints);
    SaveStore::SetCurrent(store.get());
    engine.LoadSceneNow("CheckpointTestFirst");
    store->SetInt("Money", 250);
    engine.LoadSceneNow("CheckpointTestSecond");
    int money = -1;
    for (int i = 0; i < 200 && money != 250; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        money = MoneyInFileAlone(dir.path());
    }
    EXPECT_EQ(money, 250);
    engine.RemoveSystem(&checkpoints);
    SaveStore::SetCurrent(nullptr);
}

}  // namespace
}  // namespace tt::testing
