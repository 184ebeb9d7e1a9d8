/*
 * Drives a real Engine frame by frame to check how Loader takes the game from one scene to
 * another. Loader::Load only asks for the change; the frames that follow bring up the Loading
 * scene, run the target's preparation in slices if it has one, and then open the target.
 * Registered scenes, preparations and the reward button slot are static and outlive a test, so
 * what a test leaves there must be put back or replaced.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <set>

#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/render/picture.h"
#include "platform/ui/image.h"
#include "tests/shell/pending_load.h"
#include "shell/loader.h"
#include "shell/loading_scene.h"
#include "shell/reward_buttons.h"

using namespace tt;

namespace {

// Counts the calls, so a test can tell one clearing from several.
struct FakeRewardManager : RewardButtonSlots {
    int cleared = 0;
    void ClearRewardButtons() override { ++cleared; }
};

class LoaderTest : public ::testing::Test {
protected:
    // Runs once for the suite, as the registry outlasts each test's engine. The four scenes get
    // just a root object, enough to arrive in.
    static void SetUpTestSuite() {
        RegisterLoadingScene();
        for (const char* name : {"Menu", "Game", "Drag", "Garage"})
            SceneRegistry::Register(name, [name](Scene& s) { s.CreateObject(std::string(name) + "-root"); });
    }
    void SetUp() override {
        engine.LoadSceneNow("Menu");
    }
    // The slot may point at an object on the test's stack, so it is emptied before the next test.
    void TearDown() override { RewardButtonSlots::live = nullptr; }
    // Frames until the loading scene has handed over (or a limit).
    void RunUntilNotLoading(int limit = 10) {
        // Menu counts as not yet arrived, because a load asked for there needs a frame to show.
        // The limit ends a load that gets stuck, and the caller's check of the scene name then
        // fails.
        for (int i = 0; i < limit; ++i) {
            engine.Frame(1.0f / 60);
            if (engine.activeScene().name() != "Loading" && engine.activeScene().name() != "Menu") return;
        }
    }
    // Declared ahead of the engine, so it is destroyed after it.
    test::PendingLoadScope pendingLoad;
    Engine engine;
};

TEST_F(LoaderTest, GoesThroughTheLoadingSceneToTheTarget) {
    Loader::Load(Loader::Scene::Drag);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(engine.activeScene().name(), "Loading");
    RunUntilNotLoading();
    EXPECT_EQ(engine.activeScene().name(), "Drag");
    EXPECT_FALSE(Loader::onLoaderCallback);
}

TEST_F(LoaderTest, APreparedSceneBuildsInSlicesWithRealProgress) {
    SceneRegistry::Register("Drift", [](Scene& s) { s.CreateObject("Drift-root"); });
    int slices = 0;
    // Returns 0.25, 0.5, 0.75 and then 1, which ends the preparation.
    Loader::SetPreparation("Drift", [&slices] { return ++slices / 4.0f; });
    Loader::Load(Loader::Scene::Drift);
    std::vector<float> seen;
    for (int i = 0; i < 12 && engine.activeScene().name() != "Drift"; ++i) {
        engine.Frame(1.0f / 60);
        if (Loader::operation) seen.push_back(Loader::operation->progress);
    }
    EXPECT_EQ(engine.activeScene().name(), "Drift");
    EXPECT_EQ(slices, 4) << "one slice a frame, none after the last";
    ASSERT_GE(seen.size(), 4u);
    // The preparation fills the first 0.9 of the progress: 0.25 gives 0.225 and 0.5 gives 0.45.
    EXPECT_FLOAT_EQ(seen[0], 0.9f * 0.25f);
    EXPECT_FLOAT_EQ(seen[1], 0.9f * 0.5f);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // The earlier preparation refers to the local slices, so it is replaced before that variable
    // goes away.
    Loader::SetPreparation("Drift", [] { return 1.0f; });
}

TEST_F(LoaderTest, OnlyTheLastOfTwoLoadsInOneFrameArrives) {
    // No frame runs between the two calls, so the second changes the target before the first is
    // acted on.
    Loader::Load(Loader::Scene::Drag);
    Loader::Load("Garage");
    RunUntilNotLoading();
    EXPECT_EQ(engine.activeScene().name(), "Garage");
}

TEST_F(LoaderTest, ResetsTimeScaleVolumeAndRewardButtons) {
    FakeRewardManager ads;
    RewardButtonSlots::live = &ads;
    // Starts from values unlike those expected after the load, so the checks cannot pass by
    // themselves.
    engine.SetTimeScale(0);
    AudioListener::SetVolume(0.1f);
    Loader::Load(Loader::Scene::Game);
    RunUntilNotLoading();
    EXPECT_EQ(engine.activeScene().name(), "Game");
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);
    EXPECT_EQ(ads.cleared, 1);
}

TEST_F(LoaderTest, CallbackWithoutPendingLoadKeepsTheLoadingScene) {
    // Opens the scene directly and not through Loader::Load, so there is no target to go on to.
    engine.LoadSceneNow("Loading");
    for (int i = 0; i < 5; ++i) engine.Frame(1.0f / 60);
    EXPECT_EQ(engine.activeScene().name(), "Loading");
    Loader::LoaderCallback();  // a second call does nothing either
    engine.Frame(1.0f / 60);
    EXPECT_EQ(engine.activeScene().name(), "Loading");
}

TEST_F(LoaderTest, BackgroundIsARandomPictureOfTheFolder) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("tt-loading-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Loading");
    // Opens the loading scene afresh, so each call draws a picture anew; "none" stands for a
    // missing background or picture.
    auto pictureShown = [&] {
        engine.LoadSceneNow("Loading");
        engine.Frame(1.0f / 60);
        auto* cb = engine.FindObjectOfType<LoaderCallback>();
        return cb && cb->Background && cb->Background->picture ? cb->Background->picture->name : std::string("none");
    };
    ::setenv("TT_GENERATED_DIR", dir.c_str(), 1);
    EXPECT_EQ(pictureShown(), "none");  // an empty folder leaves the plain background
    Picture::Solid(4, 4, 255, 0, 0)->SavePng(dir / "Loading/a.png");
    std::set<std::string> seen;
    for (int i = 0; i < 5; ++i) seen.insert(pictureShown());
    EXPECT_EQ(seen.size(), 1u);
    Picture::Solid(4, 4, 0, 255, 0)->SavePng(dir / "Loading/b.png");
    Picture::Solid(4, 4, 0, 0, 255)->SavePng(dir / "Loading/c.png");
    // A fixed seed repeats the same 40 draws in each run, so seeing all three pictures does not
    // hang on luck.
    Random::Seed(1);
    seen.clear();
    for (int i = 0; i < 40; ++i) seen.insert(pictureShown());
    EXPECT_EQ(seen.size(), 3u);
    ::unsetenv("TT_GENERATED_DIR");
    fs::remove_all(dir);
}

}  // namespace
