/*
 * Checks when the engine calls a component's hooks and when objects become visible to look-ups or
 * vanish from them. Most of the order tests attach a Recorder, which writes its hook calls to one
 * shared log, then run frames and compare the whole log. Awake and OnEnable come as soon as a
 * component is added to an active object, Start waits for a frame, and destruction waits for a
 * frame's end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"

using namespace tt;

namespace {

// Shared by all recorders, so calls on different objects land in one sequence; the fixture empties
// it before each test.
std::vector<std::string> gCalls;

// Logs each hook as id.Hook. The id tells recorders apart when a test names them.
struct Recorder : Component {
    explicit Recorder(std::string name = "r") : id(std::move(name)) {}
    std::string id;
    void Awake() override { gCalls.push_back(id + ".Awake"); }
    void OnEnable() override { gCalls.push_back(id + ".OnEnable"); }
    void Start() override { gCalls.push_back(id + ".Start"); }
    void FixedUpdate() override { gCalls.push_back(id + ".FixedUpdate"); }
    void Update() override { gCalls.push_back(id + ".Update"); }
    void LateUpdate() override { gCalls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { gCalls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(id + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls.clear(); }
    Engine engine;
};

TEST_F(LifecycleTest, HooksRunInOrderOverFrames) {
    GameObject& o = engine.CreateObject("a");
    o.AddComponent<Recorder>();
    engine.Frame(0.02f);  // one fixed step
    engine.Frame(0.0f);   // no fixed step
    // Destroy only marks the object: the next frame still runs Update and LateUpdate on it, and
    // OnDisable and OnDestroy follow at its end.
    Destroy(&o);
    engine.Frame(0.0f);
    const std::vector<std::string> expected = {
        "r.Awake", "r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate",
        "r.Update", "r.LateUpdate", "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"};
    EXPECT_EQ(gCalls, expected);
}

// The parent is switched while the recorder sits on the child, so this also shows that activation
// passes down the hierarchy. No frame runs before the comparison, hence no Start in the lists.
TEST_F(LifecycleTest, ActivationTable) {
    struct Case {
        const char* name;
        bool startActive;
        bool toggleTo;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"created inactive, awakes on first activation", false, true, {"r.Awake", "r.OnEnable"}},
        {"active then deactivated", true, false, {"r.Awake", "r.OnEnable", "r.OnDisable"}},
    };
    for (const auto& c : cases) {
        gCalls.clear();
        GameObject& parent = engine.CreateObject("p");
        parent.SetActive(c.startActive);
        GameObject& child = engine.CreateObject("c", &parent);
        child.AddComponent<Recorder>();
        parent.SetActive(c.toggleTo);
        EXPECT_EQ(gCalls, c.expected) << c.name;
        Destroy(&parent);
        // The frame carries out the destruction. What it logs is dropped by the clear at the top
        // of the next round.
        engine.Frame(0);
    }
}

TEST_F(LifecycleTest, TemplateFieldsAreSetBeforeAwake) {
    struct Field : Component {
        int value = 0;
        // -1 differs from both the default 0 and the template's 7, so a missing Awake and one that
        // came too early give different failures.
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    TemplateRef t = Templates::Register("field-test", [](GameObject& root) {
        auto& f = root.AddComponent<Field>();
        // Set after AddComponent has returned, yet Awake must see it: in a template, Awake has to
        // wait until the builder is done.
        f.value = 7;
        root.scene().CreateObject("wheel", &root);
    });
    GameObject& inst = Instantiate(t, Vec3(1, 2, 3));
    EXPECT_EQ(inst.GetComponent<Field>()->seenInAwake, 7);
    EXPECT_EQ(inst.transform().position(), Vec3(1, 2, 3));
    EXPECT_NE(inst.Find("wheel"), nullptr);
}

TEST_F(LifecycleTest, DestroyIsDeferredToFrameEnd) {
    struct Killer : Component {
        GameObject* victim = nullptr;
        bool foundAfterDestroy = false;
        void Update() override {
            if (!victim) return;
            Destroy(victim);
            // Looks the victim up right after Destroy, within the same Update, when it must still
            // be found.
            foundAfterDestroy = engine().Find("victim") != nullptr;
            // Dropped here because the object is gone after this frame and the pointer would
            // dangle.
            victim = nullptr;
        }
    };
    GameObject& victim = engine.CreateObject("victim");
    victim.tag = "Target";
    auto& k = engine.CreateObject("killer").AddComponent<Killer>();
    k.victim = &victim;
    engine.Frame(0);
    EXPECT_TRUE(k.foundAfterDestroy);
    EXPECT_EQ(engine.Find("victim"), nullptr);
    EXPECT_EQ(engine.FindWithTag("Target"), nullptr);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        bool spawned = false;
        void Update() override {
            if (spawned) return;
            // The flag limits the spawner to one recorder; without it the second frame would add
            // another and lengthen the log.
            spawned = true;
            gameObject().AddComponent<Recorder>("late");
        }
    };
    engine.CreateObject("s").AddComponent<Spawner>();
    engine.Frame(0);
    // In the frame that adds it, the component wakes but gets neither Start nor Update nor
    // LateUpdate. The outer parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    engine.Frame(0);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Update",
                                                "late.LateUpdate"}));
}

TEST_F(LifecycleTest, LookUpsByTagTypeAndName) {
    GameObject& car = engine.CreateObject("car1");
    car.tag = "Player";
    GameObject& wheel = engine.CreateObject("wheel", &car);
    wheel.AddComponent<Recorder>("w");
    EXPECT_EQ(engine.FindWithTag("Player"), &car);
    EXPECT_EQ(car.GetComponentInChildren<Recorder>()->id, "w");
    EXPECT_EQ(wheel.GetComponentInParent<Recorder>()->id, "w");
    // GetComponent looks at the object itself and not at its children, where the recorder is.
    EXPECT_EQ(car.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(engine.FindObjectsOfType<Recorder>().size(), 1u);
    wheel.SetActive(false);
    // Inactive children are skipped unless the argument true asks for them.
    EXPECT_EQ(car.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(car.GetComponentInChildren<Recorder>(true), nullptr);
}

}  // namespace
