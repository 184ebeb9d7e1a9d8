/*
 * Registers scenes as builder functions and checks when a load takes effect and which objects
 * outlive it. A plain or asynchronous load only asks for the change, and frames carry it out;
 * LoadSceneNow acts at once.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"

using namespace tt;

namespace {

struct Marker : Component {
    // Static, so it counts across all markers and outlives a test; it has to be reset before use.
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

TEST(Scenes, LoadEndsObjectsExceptSurvivors) {
    SceneRegistry::Register("SceneA", [](Scene& s) {
        s.CreateObject("a-object").AddComponent<Marker>();
        GameObject& keep = s.CreateObject("keeper");
        keep.AddComponent<Marker>();
        DontDestroyOnLoad(&keep);
    });
    SceneRegistry::Register("SceneB", [](Scene& s) { s.CreateObject("b-object"); });
    Engine engine;
    Marker::destroyed = 0;
    engine.LoadSceneNow("SceneA");
    engine.LoadScene("SceneB");
    EXPECT_NE(engine.Find("a-object"), nullptr);  // takes effect at the frame's end
    engine.Frame(0);
    EXPECT_EQ(engine.activeScene().name(), "SceneB");
    EXPECT_EQ(engine.Find("a-object"), nullptr);
    EXPECT_NE(engine.Find("keeper"), nullptr);
    EXPECT_NE(engine.Find("b-object"), nullptr);
    // Two objects carry a marker and only a-object is destroyed; a count of 2 would mean that the
    // keeper was lost too.
    EXPECT_EQ(Marker::destroyed, 1);
}

TEST(Scenes, AsyncLoadBuildsInALaterFrame) {
    SceneRegistry::Register("SceneC", [](Scene& s) { s.CreateObject("c-object"); });
    Engine engine;
    auto op = engine.LoadSceneAsync("SceneC");
    // The first frame leaves the operation pending and the second builds the scene, so isDone and
    // the new object appear together.
    engine.Frame(0);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine.Find("c-object"), nullptr);
    engine.Frame(0);
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(engine.Find("c-object"), nullptr);
}

TEST(Scenes, UnknownSceneIsRefused) {
    Engine engine;
    EXPECT_FALSE(engine.HasScene("NoSuchScene"));
    // Loading an unregistered name must leave the engine usable: the frame runs and no scene of
    // that name becomes active.
    engine.LoadScene("NoSuchScene");
    engine.Frame(0);
    EXPECT_EQ(engine.activeScene().name(), "");
}

}  // namespace
