/*
 * Runs the object world one frame at a time: Frame sets the clock, starts waiting components, runs
 * the fixed steps, then Update, routines, invokes, LateUpdate, rendering and end-of-frame
 * routines, and after that deletes what was marked and switches scene. Destroy calls merely mark
 * and queue; FlushDestroyed does the freeing, so the raw pointers in live_ and the queues stay
 * usable while a frame's hooks run. Routines and invokes are likewise marked dead first and swept
 * from their lists after a pass. Scenes own the objects; the lists here do not.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/log.h"

namespace tt {

namespace {
// Set in the constructor and cleared as the last step of the destructor, so hooks that run during
// teardown can still call Current().
Engine* gCurrent = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;  // a long hitch slows the game instead of spiralling
}  // namespace

// One started routine. A dead entry must not be resumed again; a running one has its code on the
// call stack, so its frame must not be destroyed yet. Entries sit behind unique_ptr, which keeps
// references to them good when routines_ grows.
struct Engine::RoutineEntry {
    std::uint64_t id;
    Component* owner;
    Routine::Handle handle;
    std::uint64_t suspendedFrame = 0;
    bool dead = false;
    bool running = false;
};

// One timed call. nextAt is in scaled time, so the wait stands still while time is held.
struct Engine::InvokeEntry {
    std::uint64_t id;
    Component* owner;
    std::function<void()> fn;
    double nextAt;
    float period;  // < 0: once
    bool dead = false;
};

Engine::Engine() {
    assert(!gCurrent && "one Engine at a time");
    gCurrent = this;
    active_ = std::make_unique<Scene>("");
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
}

// Marking the roots is enough, because DestroyNow takes the children along. Routines left after
// the flush, such as those without an owner, have frames that must be destroyed by hand.
Engine::~Engine() {
    // End every object so that components see OnDisable/OnDestroy.
    for (auto* scene : {active_.get(), persistent_.get()})
        for (auto& o : scene->objects_)
            if (!o->parent()) MarkDestroyed(o.get());
    FlushDestroyed();
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
    routines_.clear();
    gCurrent = nullptr;
}

Engine& Engine::Current() {
    assert(gCurrent && "no Engine running");
    return *gCurrent;
}

bool Engine::HasCurrent() { return gCurrent != nullptr; }

// A child goes into its parent's scene, so a child of a persistent object survives a scene switch
// with it.
GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
    Scene& s = parent ? parent->scene() : *active_;
    return s.CreateObject(std::move(name), parent);
}

void Engine::AddSystem(EngineSystem* s) { systems_.push_back(s); }
void Engine::RemoveSystem(EngineSystem* s) { systems_.erase(std::remove(systems_.begin(), systems_.end(), s), systems_.end()); }

// ---- lifecycle ----

void Engine::Register(Component* c) {
    live_.push_back(c);
    if (buildDepth_ > 0) awakeQueue_.push_back(c);
    else if (c->object_->activeInHierarchy()) Activate(c);
}

void Engine::EndBuild() {
    // Scopes nest: closing an inner one takes the depth from 2 to 1 and wakes nobody; the
    // outermost one wakes the whole queue in the order it was filled.
    assert(buildDepth_ > 0);
    if (--buildDepth_ > 0) return;
    std::vector<Component*> q;
    q.swap(awakeQueue_);
    // Checked again here because an earlier Awake in this loop may have destroyed or deactivated a
    // later component.
    for (Component* c : q)
        if (!c->destroyed_ && c->object_->activeInHierarchy()) Activate(c);
}

// Can be called repeatedly: awoken_ limits Awake to one call, and onEnableCalled_ pairs each
// OnEnable with a later OnDisable. Inside a build scope it only queues the component, once.
void Engine::Activate(Component* c) {
    if (c->destroyed_) return;
    if (buildDepth_ > 0) {
        if (std::find(awakeQueue_.begin(), awakeQueue_.end(), c) == awakeQueue_.end()) awakeQueue_.push_back(c);
        return;
    }
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        // Awake may destroy its own component or switch its object off; OnEnable must not follow
        // then.
        if (c->destroyed_ || !c->object_->activeInHierarchy()) return;
    }
    if (c->enabled_ && !c->onEnableCalled_) {
        // Set before the call, so an Activate that OnEnable itself triggers does not run OnEnable
        // a second time.
        c->onEnableCalled_ = true;
        c->OnEnable();
        // A component toggled before its Start can be queued twice; RunStarts checks started_ and
        // runs it once.
        if (!c->started_) startQueue_.push_back(c);
    }
}

void Engine::Deactivate(Component* c) {
    if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        c->OnDisable();
    }
    // Invokes are kept: RunInvokes passes over them while the owner is inactive, and they can fire
    // once it is active again.
    StopRoutinesOf(c, false);
}

void Engine::RunStarts() {
    // Start may create components that need a Start too, so batches are taken until the queue
    // stays empty. One skipped as inactive leaves the queue, and Activate puts it back.
    while (!startQueue_.empty()) {
        std::vector<Component*> q;
        q.swap(startQueue_);
        for (Component* c : q) {
            if (c->started_ || c->destroyed_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

void Engine::ForEachLive(void (Component::*hook)()) {
    // Components added meanwhile wait for the next frame; indices stay valid.
    std::size_t n = live_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        if (!c || c->destroyed_ || !c->started_ || !c->enabled_ || !c->onEnableCalled_) continue;
        (c->*hook)();
    }
}

// ---- time ----

void Engine::SetTimeScale(float s) {
    // Under a hold only the stored speed changes. Set 0.5 while held and timeScale stays 0 until
    // the last release, then becomes 0.5.
    setTimeScale_ = s < 0 ? 0 : s;
    time_.timeScale = timeHeld() ? 0 : setTimeScale_;
}

void Engine::HoldTime(const void* holder) {
    assert(holder && "a time hold needs its holder, to let go of it later");
    // A holder counts once however often it asks, so a single ReleaseTime undoes repeated holds.
    if (std::find(timeHolders_.begin(), timeHolders_.end(), holder) == timeHolders_.end()) timeHolders_.push_back(holder);
    time_.timeScale = 0;
}

void Engine::ReleaseTime(const void* holder) {
    std::erase(timeHolders_, holder);
    time_.timeScale = timeHeld() ? 0 : setTimeScale_;
}

// ---- frame ----

void Engine::Frame(float dt) {
    if (dt < 0) dt = 0;
    time_.unscaledDeltaTime = dt;
    // Fixed here for the whole frame: a speed change made by a hook shows in deltaTime from the
    // next frame on.
    time_.deltaTime = dt * time_.timeScale;
    time_.unscaledTime += dt;
    for (auto* s : systems_) s->OnFrameStart();

    RunStarts();
    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    const double scaledStart = time_.time;
    // Runs the whole steps that fit: a 0.05 s frame with 0.02 s steps runs two and carries 0.01 s
    // over. The small tolerance keeps rounding from delaying a step that is due.
    while (fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        ++steps;
        time_.inFixedStep = true;
        float savedDelta = time_.deltaTime;
        // FixedUpdate code reading deltaTime gets the step length; the frame's own value is put
        // back after each step.
        time_.deltaTime = time_.fixedDeltaTime;
        RunStarts();
        ForEachLive(&Component::FixedUpdate);
        // Iterates a copy, since a hook may add or remove systems and so invalidate iterators into
        // systems_.
        std::vector<EngineSystem*> sys = systems_;
        for (auto* s : sys) s->OnFixedStep(time_.fixedDeltaTime);
        time_.deltaTime = savedDelta;
        time_.inFixedStep = false;
    }
    // Drops the backlog after a hitch: 0.5 s asks for 25 steps, 8 run, and the 0.34 s left is cut
    // to 0.02 s, or one step.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, (double)time_.fixedDeltaTime);
    // Scaled time moves only now, so fixed steps still see the previous frame's time, while
    // Update, routines and invokes see the new one.
    time_.time = scaledStart + time_.deltaTime;

    RunStarts();
    ForEachLive(&Component::Update);
    ResumeRoutines(false);
    RunInvokes();
    ForEachLive(&Component::LateUpdate);
    {
        std::vector<EngineSystem*> sys = systems_;
        for (auto* s : sys) s->OnRender();
    }
    ResumeRoutines(true);
    FlushDestroyed();
    CompactLive();
    ++time_.frameCount;

    // A plain load switches at the end of this frame. An asynchronous one requested at frameCount
    // 10 sees 11 at the first check and waits, then 12 at the second and switches.
    if (!pendingScene_.empty() && (!pendingAsync_ || time_.frameCount > pendingFrame_ + 1)) {
        // The request is taken out before the switch, so a load asked for by an Awake in the new
        // scene stays pending instead of being wiped.
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        auto op = std::move(pendingOp_);
        SwitchScene(name);
        if (op) {
            op->progress = 1;
            op->isDone = true;
        }
    } else if (pendingOp_) {
        // Progress stops at 0.9 while waiting; 1 is set only once the scene has been built.
        pendingOp_->progress = std::min(0.9f, pendingOp_->progress + 0.45f);
    }
}

// ---- scenes ----

bool Engine::HasScene(const std::string& name) const { return SceneRegistry::Find(name) != nullptr; }

void Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("scene '" + name + "' is not part of the build");
        return;
    }
    pendingScene_ = name;
    pendingAsync_ = false;
    // Lets go of an earlier asynchronous request's operation, so this load does not report that
    // one as done.
    pendingOp_.reset();
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!HasScene(name)) {
        Log::Error("scene '" + name + "' is not part of the build");
        return op;
    }
    pendingScene_ = name;
    pendingAsync_ = true;
    pendingFrame_ = time_.frameCount;
    pendingOp_ = op;
    return op;
}

void Engine::LoadSceneNow(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("scene '" + name + "' is not part of the build");
        return;
    }
    SwitchScene(name);
}

// The name must be registered, as the builder is called without a check; callers test HasScene
// first. Old objects get their last hooks while their scene is still active_, and persistent_ is
// left alone.
void Engine::SwitchScene(const std::string& name) {
    for (auto& o : active_->objects_)
        if (!o->parent()) MarkDestroyed(o.get());
    FlushDestroyed();
    CompactLive();
    for (auto* s : systems_) s->OnSceneUnloaded();
    active_ = std::make_unique<Scene>(name);
    // Holds back Awake until the builder has placed every object, so an Awake can look up objects
    // created after its own.
    BeginBuild();
    (*SceneRegistry::Find(name))(*active_);
    EndBuild();
}

// ---- look-ups ----

void Engine::ForEachObject(const std::function<void(GameObject&)>& fn) const {
    for (auto* scene : {active_.get(), persistent_.get()}) {
        std::size_t n = scene->objects_.size();
        // The bound is checked against both sizes: objects added by the callback are not visited,
        // and removals cannot push the index past the end. The active scene comes first, so Find
        // prefers its objects.
        for (std::size_t i = 0; i < n && i < scene->objects_.size(); ++i) fn(*scene->objects_[i]);
    }
}

GameObject* Engine::Find(std::string_view name) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& o) {
        if (!found && o.name == name && o.activeInHierarchy()) found = &o;
    });
    return found;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& o) {
        if (!found && o.tag == tag && o.activeInHierarchy()) found = &o;
    });
    return found;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    ForEachObject([&](GameObject& o) {
        if (o.tag == tag && o.activeInHierarchy()) out.push_back(&o);
    });
    return out;
}

// ---- destroy ----

void Engine::MarkDestroyed(GameObject* o) {
    if (o->destroyed_) return;
    // Flags this object alone. Its components are flagged in DestroyNow, so they keep getting
    // frame hooks until the flush.
    o->destroyed_ = true;
    destroyQueue_.push_back(o);
}

void Engine::MarkDestroyed(Component* c) {
    if (c->destroyed_) return;
    componentDestroyQueue_.push_back(c);
    // Frame hooks stop now; look-ups still find it until the frame ends.
    c->destroyed_ = true;
}

void Engine::FlushDestroyed() {
    // OnDisable and OnDestroy may destroy more, so this repeats until both queues are empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> cq;
        cq.swap(componentDestroyQueue_);
        for (Component* c : cq) {
            GameObject* o = c->object_;
            if (c->onEnableCalled_) {
                c->onEnableCalled_ = false;
                c->OnDisable();
            }
            // A component that never woke gets no OnDestroy.
            if (c->awoken_) c->OnDestroy();
            StopRoutinesOf(c, true);
            // The slot is nulled, not removed, so positions in live_ hold until CompactLive;
            // ForEachLive skips nulls.
            std::replace(live_.begin(), live_.end(), c, static_cast<Component*>(nullptr));
            std::erase(startQueue_, c);
            std::erase(awakeQueue_, c);
            liveDirty_ = true;
            auto& v = o->components_;
            v.erase(std::remove_if(v.begin(), v.end(), [&](auto& p) { return p.get() == c; }), v.end());
        }
        std::vector<GameObject*> q;
        q.swap(destroyQueue_);
        // An object whose ancestor is also going is deleted with that ancestor.
        std::vector<GameObject*> roots;
        // If a parent and its child are both queued, only the parent becomes a root; deleting the
        // child separately would leave a dangling pointer in this list.
        for (GameObject* o : q) {
            bool underDestroyed = false;
            for (GameObject* p = o->parent_; p; p = p->parent_)
                if (p->destroyed_) underDestroyed = true;
            if (!underDestroyed) roots.push_back(o);
        }
        for (GameObject* o : roots) DestroyNow(o);
    }
}

void Engine::DestroyNow(GameObject* o) {
    // Children go first, then this object's components, then the object.
    std::vector<GameObject*> kids = o->children_;
    // Works on a copy, because each child removes itself from children_ as it goes.
    for (GameObject* ch : kids) {
        ch->destroyed_ = true;
        DestroyNow(ch);
    }
    bool wasActive = o->activeInHierarchy();
    // All components get OnDisable before the first OnDestroy, so no OnDisable meets a sibling
    // that has already ended.
    for (auto& c : o->components_) {
        Component* cp = c.get();
        if (wasActive && cp->onEnableCalled_) {
            cp->onEnableCalled_ = false;
            cp->OnDisable();
        }
        cp->onEnableCalled_ = false;
    }
    for (auto& c : o->components_) {
        Component* cp = c.get();
        cp->destroyed_ = true;
        if (cp->awoken_) cp->OnDestroy();
        StopRoutinesOf(cp, true);
        std::replace(live_.begin(), live_.end(), cp, static_cast<Component*>(nullptr));
        std::erase(startQueue_, cp);
        std::erase(awakeQueue_, cp);
        std::erase(componentDestroyQueue_, cp);
    }
    liveDirty_ = true;
    // Systems are told while the object and its components still exist, so they can look up what
    // they keep for it.
    for (auto* s : systems_) s->OnObjectDestroyed(*o);
    if (o->parent_) {
        auto& sib = o->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
        o->parent_ = nullptr;
    }
    Scene* scene = o->scene_;
    auto& objs = scene->objects_;
    auto it = std::find_if(objs.begin(), objs.end(), [&](auto& p) { return p.get() == o; });
    if (it != objs.end()) objs.erase(it);  // deletes o
}

void Engine::CompactLive() {
    if (!liveDirty_) return;
    std::erase(live_, static_cast<Component*>(nullptr));
    liveDirty_ = false;
}

// ---- routines and invokes ----

RoutineId Engine::StartRoutine(Component* owner, Routine r) {
    // The handle is now this function's to manage: it must end up in an entry or be destroyed, as
    // in the refusal below.
    Routine::Handle h = r.Release();
    if (!h) return {};
    if (owner && (owner->destroyed_ || !owner->object_->activeInHierarchy())) {
        Log::Warn("routine not started: its object '" + (owner ? owner->object_->name : std::string()) + "' is inactive");
        h.destroy();
        return {};
    }
    auto e = std::make_unique<RoutineEntry>();
    e->id = nextId_++;
    e->owner = owner;
    e->handle = h;
    RoutineEntry& ref = *e;
    routines_.push_back(std::move(e));
    // Runs the routine up to its first wait before the caller gets the id.
    ResumeOne(ref);
    return {ref.id};
}

void Engine::ResumeOne(RoutineEntry& e) {
    auto& p = e.handle.promise();
    // Cleared so that an old wait cannot count again; the wait the routine stops at sets a new
    // one.
    p.wait = WaitKind::None;
    e.running = true;
    e.handle.resume();
    e.running = false;
    if (e.handle.done()) {
        e.dead = true;
        return;
    }
    if (p.wait == WaitKind::Scaled) p.wakeAt = time_.time + p.seconds;
    else if (p.wait == WaitKind::Unscaled) p.wakeAt = time_.unscaledTime + p.seconds;
    // Lets a next-frame wait tell frames apart: suspended at frameCount 7, it is not due while the
    // count is 7 and is due at 8.
    e.suspendedFrame = time_.frameCount;
}

void Engine::ResumeRoutines(bool endOfFrame) {
    // Index loop: routines started meanwhile are appended and run on their own.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry* e = routines_[i].get();
        // A routine stopped by another one earlier in this pass may already have lost its frame,
        // so dead must be tested before the handle is touched.
        if (e->dead || e->running) continue;
        auto& p = e->handle.promise();
        bool due = false;
        if (endOfFrame) due = p.wait == WaitKind::EndOfFrame;
        else switch (p.wait) {
                case WaitKind::Scaled: due = time_.time + 1e-9 >= p.wakeAt; break;
                case WaitKind::Unscaled: due = time_.unscaledTime + 1e-9 >= p.wakeAt; break;
                case WaitKind::NextFrame: due = time_.frameCount > e->suspendedFrame; break;
                case WaitKind::None: due = true; break;
                default: break;
            }
        if (due) ResumeOne(*e);
    }
    // Frees routines that finished, or were stopped while running and could not be freed then.
    // Entries leave the list only after the loop, which keeps its indices valid.
    for (auto& r : routines_)
        if (r->dead && !r->running && r->handle) {
            r->handle.destroy();
            r->handle = {};
        }
    std::erase_if(routines_, [](auto& r) { return r->dead && !r->handle; });
}

void Engine::StopRoutine(RoutineId id) {
    for (auto& r : routines_)
        if (r->id == id.value) r->dead = true;
    // Routines and invokes draw ids from the same counter, so an id matches at most one entry
    // across both lists.
    CancelInvoke(id);
}

void Engine::StopRoutinesOf(Component* owner, bool invokesToo) {
    for (auto& r : routines_)
        if (r->owner == owner) r->dead = true;
    // A stopped routine's frame is freed at once unless it is the one running.
    for (auto& r : routines_)
        if (r->dead && !r->running && r->handle) {
            r->handle.destroy();
            r->handle = {};
        }
    if (invokesToo) CancelInvokesOf(owner);
}

std::size_t Engine::routineCount() const {
    std::size_t n = 0;
    // Dead entries may still be listed until the next sweep, so they are not counted.
    for (auto& r : routines_) n += !r->dead;
    for (auto& i : invokes_) n += !i->dead;
    return n;
}

RoutineId Engine::AddInvoke(Component* owner, std::function<void()> fn, float delay, float period) {
    auto e = std::make_unique<InvokeEntry>();
    e->id = nextId_++;
    e->owner = owner;
    e->fn = std::move(fn);
    // A negative delay counts as 0. With 0, an invoke added from inside another invoke's call runs
    // in the same pass, as the loop in RunInvokes reaches appended entries.
    e->nextAt = time_.time + std::max(0.0f, delay);
    e->period = period;
    RoutineId id{e->id};
    invokes_.push_back(std::move(e));
    return id;
}

void Engine::CancelInvoke(RoutineId id) {
    for (auto& i : invokes_)
        if (i->id == id.value) i->dead = true;
}

void Engine::CancelInvokesOf(Component* owner) {
    for (auto& i : invokes_)
        if (i->owner == owner) i->dead = true;
}

void Engine::RunInvokes() {
    for (std::size_t k = 0; k < invokes_.size(); ++k) {
        InvokeEntry* e = invokes_[k].get();
        if (e->dead || time_.time + 1e-9 < e->nextAt) continue;
        // Passed over without moving nextAt, so an overdue call runs in the first pass after its
        // owner is active again.
        if (e->owner && (e->owner->destroyed_ || !e->owner->isActiveAndEnabled())) continue;
        // A repeat is scheduled from its due time, not from now, so lateness does not add up: due
        // at 1.0 with period 0.5 and run at 1.03, it is next due at 1.5. It fires at most once per
        // pass, and the minimum period keeps nextAt moving when the period is 0.
        if (e->period < 0) e->dead = true;
        else e->nextAt += std::max(e->period, 1e-4f);
        auto fn = e->fn;  // the call may add invokes and move the vector
        fn();
    }
    std::erase_if(invokes_, [](auto& i) { return i->dead; });
}

}  // namespace tt
