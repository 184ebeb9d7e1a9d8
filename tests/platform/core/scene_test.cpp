/*
 * Registers small scenes by name, loads them and checks which objects survive, when a load takes
 * effect and what an ObjectRef reads once its object is gone. LoadSceneNow builds the scene within
 * the call, LoadScene acts at the end of the frame, and LoadSceneAsync builds in a later one.
 * Scenes are registered apart from an engine, and each test uses its own names. Static members
 * record what happens to components that no longer exist when the checks run.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/engine.h"

using namespace tt;

namespace {

struct Marker : Component {
    // Shared by all markers, because the count has to outlive the components it counts. A test
    // resets it before loading.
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
    // Two markers were created, but the one on the keeper lives on, so a single OnDestroy has run.
    EXPECT_EQ(Marker::destroyed, 1);
}

TEST(Scenes, AsyncLoadBuildsInALaterFrame) {
    SceneRegistry::Register("SceneC", [](Scene& s) { s.CreateObject("c-object"); });
    Engine engine;
    auto op = engine.LoadSceneAsync("SceneC");
    // The first frame after the request must leave the scene unbuilt. The second builds it and
    // sets isDone.
    engine.Frame(0);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine.Find("c-object"), nullptr);
    engine.Frame(0);
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(engine.Find("c-object"), nullptr);
}

// A component on one root that reaches, in its OnDisable, an object on another
// root: whichever root the scene ends first, the reference must not dangle.
struct Watcher : Component {
    ObjectRef other;
    // Static, so the entries remain after the watchers are freed, even after the engine itself is
    // gone.
    static inline std::vector<bool> seen;  // whether `other` read as an object
    void OnDisable() override { seen.push_back(other.get() != nullptr); }
};

TEST(Scenes, ObjectRefReadsNullOnceItsObjectIsFreed) {
    struct Case {
        const char* name;
        std::function<void(Engine&, GameObject&)> end;
        bool liveUntilFrameEnd;
    };
    // Three ways to end the same object: directly, through its parent and with its scene. In each,
    // the object stays reachable until the frame ends.
    const Case cases[] = {
        {"destroyed", [](Engine&, GameObject& o) { Destroy(&o); }, true},
        {"parent destroyed", [](Engine& e, GameObject& o) { Destroy(o.parent()); }, true},
        {"scene ended", [](Engine& e, GameObject&) { e.LoadScene("RefSceneB"); }, true},
    };
    SceneRegistry::Register("RefSceneA", [](Scene& s) { s.CreateObject("target", &s.CreateObject("holder")); });
    SceneRegistry::Register("RefSceneB", [](Scene&) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        engine.LoadSceneNow("RefSceneA");
        // Index 1 is the target: its parent has to exist before it can be passed along, so the
        // holder comes first.
        GameObject* target = engine.activeScene().objects()[1].get();
        // The copy is made while the object lives and must turn null as well, not just the
        // reference it was copied from.
        ObjectRef ref(target), copy = ref;
        ASSERT_EQ(ref.get(), target);
        c.end(engine, *target);
        EXPECT_EQ(ref.get() == target, c.liveUntilFrameEnd);  // look-ups still find it
        engine.Frame(0);
        EXPECT_EQ(ref.get(), nullptr);
        EXPECT_EQ(copy.get(), nullptr);
        EXPECT_FALSE(ref);
    }
    EXPECT_EQ(ObjectRef().get(), nullptr);
    EXPECT_EQ(ObjectRef(nullptr).get(), nullptr);
}

TEST(Scenes, AReferenceToAnotherRootIsSafeInOnDisableWhenTheSceneEnds) {
    // Created in both orders, so one watcher's target is freed before the
    // watcher's OnDisable runs, and the other's after.
    SceneRegistry::Register("RefSceneC", [](Scene& s) {
        GameObject& early = s.CreateObject("early");
        GameObject& w1 = s.CreateObject("watcher1");
        GameObject& late = s.CreateObject("late");
        // The references form a chain: watcher1 looks at early, and early looks at late.
        w1.AddComponent<Watcher>().other = &early;
        early.AddComponent<Watcher>().other = &late;
    });
    SceneRegistry::Register("RefSceneD", [](Scene&) {});
    Watcher::seen.clear();
    {
        Engine engine;
        engine.LoadSceneNow("RefSceneC");
        engine.LoadScene("RefSceneD");
        engine.Frame(0);
        // The root called early goes first and still sees late, hence true. By the time watcher1
        // is disabled early has been freed, hence false.
        EXPECT_EQ(Watcher::seen, (std::vector<bool>{true, false}));
        // Loaded again and left in place, so that the engine's destructor is what ends the scene
        // at the closing brace.
        engine.LoadSceneNow("RefSceneC");
    }
    // The engine's end frees every object the same way.
    EXPECT_EQ(Watcher::seen, (std::vector<bool>{true, false, true, false}));
}

TEST(Scenes, UnknownSceneIsRefused) {
    Engine engine;
    EXPECT_FALSE(engine.HasScene("NoSuchScene"));
    engine.LoadScene("NoSuchScene");
    // LoadScene acts at the frame's end, so an unknown scene that was wrongly accepted would show
    // only after this.
    engine.Frame(0);
    EXPECT_EQ(engine.activeScene().name(), "");
}

}  // namespace
