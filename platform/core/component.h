// Components: the behaviour on an object. Override the hooks you need; the
// engine calls them in this order: Awake, OnEnable, Start, then each frame
// FixedUpdate (zero or more physics steps), Update, LateUpdate; OnDisable,
// OnDestroy at the end.
#pragma once

#include <functional>
#include <string>

#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace tt {

class GameObject;
class Transform;
class Engine;
class Collider;
struct Collision;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Physics events, delivered after each physics step.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;

    // A disabled component gets no frame hooks; its object stays as it is.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Timer routines and timed calls; all end with this component.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    RoutineId Invoke(std::function<void()> fn, float delaySeconds);
    RoutineId InvokeRepeating(std::function<void()> fn, float delaySeconds, float periodSeconds);
    void CancelInvoke(RoutineId id);
    void CancelAllInvokes();

    bool destroyed() const { return destroyed_; }
    Lifetime& lifetime() { return lifetime_; }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable has run and OnDisable not since
    bool destroyed_ = false;
    Lifetime lifetime_;
};

}  // namespace tt
