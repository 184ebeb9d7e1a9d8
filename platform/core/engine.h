// The engine: the object world, scenes, the frame loop, time and timer routines.
// One Engine runs at a time; Engine::Current() reaches it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace tt {

struct Time {
    float deltaTime = 0;          // scaled frame time
    float unscaledDeltaTime = 0;
    double time = 0;              // scaled seconds since start
    double unscaledTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

// Engine layers (physics, renderer, input, audio) hook into the frame here.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnFrameStart() {}
    virtual void OnFixedStep(float /*dt*/) {}  // after every FixedUpdate of a step
    virtual void OnRender() {}                 // after LateUpdate
    virtual void OnObjectDestroyed(GameObject& /*object*/) {}
    virtual void OnSceneUnloaded() {}
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // Runs one frame of the given real duration.
    void Frame(float unscaledDt);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    // The speed of game time (time().timeScale is what the frame uses). A
    // screen that must keep the game still whatever else sets the speed (the
    // pause panel, a rewarded video) holds time instead: the game stands still
    // while any hold is on and runs at the set speed when the last one lets go.
    void SetTimeScale(float s);
    void HoldTime(const void* holder);
    void ReleaseTime(const void* holder);
    bool timeHeld() const { return !timeHolders_.empty(); }

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);

    // Scene changes take effect at the end of the frame; an asynchronous load
    // builds the target at the end of the next frame, so the current scene
    // draws meanwhile. A newer request replaces a pending one.
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Loads now (between frames only: start-up and tests).
    void LoadSceneNow(const std::string& name);
    bool HasScene(const std::string& name) const;

    // Look-ups over active objects of every open scene.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType() const {
        T* found = nullptr;
        ForEachObject([&](GameObject& o) {
            if (!found && o.activeInHierarchy()) found = o.GetComponent<T>();
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        ForEachObject([&](GameObject& o) {
            if (o.activeInHierarchy())
                for (T* t : o.GetComponents<T>()) out.push_back(t);
        });
        return out;
    }
    void ForEachObject(const std::function<void(GameObject&)>& fn) const;

    // While a build scope is open, new components wait for Awake until it closes.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    void AddSystem(EngineSystem* s);
    void RemoveSystem(EngineSystem* s);

    // Called by GameObject/Component; not for game code.
    void Register(Component* c);
    void Activate(Component* c);           // Awake (once) and OnEnable if due
    void Deactivate(Component* c);         // OnDisable if due, stop routines
    void MarkDestroyed(GameObject* o);
    void MarkDestroyed(Component* c);
    RoutineId StartRoutine(Component* owner, Routine r);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(Component* owner, bool invokesToo);
    RoutineId AddInvoke(Component* owner, std::function<void()> fn, float delay, float period);
    void CancelInvoke(RoutineId id);
    void CancelInvokesOf(Component* owner);
    std::size_t routineCount() const;

private:
    struct RoutineEntry;
    struct InvokeEntry;
    void RunStarts();
    void ForEachLive(void (Component::*hook)());
    void ResumeRoutines(bool endOfFrame);
    void RunInvokes();
    void ResumeOne(RoutineEntry& e);
    void FlushDestroyed();
    void DestroyNow(GameObject* o);
    void SwitchScene(const std::string& name);
    void CompactLive();

    Time time_;
    float setTimeScale_ = 1;
    std::vector<const void*> timeHolders_;
    double fixedAccumulator_ = 0;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<Component*> live_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> awakeQueue_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::unique_ptr<InvokeEntry>> invokes_;
    std::vector<EngineSystem*> systems_;
    std::uint64_t nextId_ = 1;
    int buildDepth_ = 0;
    bool liveDirty_ = false;
    std::string pendingScene_;
    bool pendingAsync_ = false;
    std::uint64_t pendingFrame_ = 0;
    std::shared_ptr<AsyncOperation> pendingOp_;
};

// Shorthands for game code.
inline Time& GameTime() { return Engine::Current().time(); }

}  // namespace tt
