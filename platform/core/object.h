// Objects: name, tag, layer, active flag, parent and children, a transform and
// components. Objects are owned by their scene; Destroy() is deferred to the end
// of the frame, so a destroyed object is still found by look-ups until then.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace tt {

// Only declared here because scene.h includes this header, and including it back would form a
// cycle. Code in this header can hold pointers and references to a Scene but cannot use its
// members.
class Scene;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition{0, 0, 0};
    // The w part comes first, so this is the identity rotation.
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1, 1, 1};

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    Mat4 LocalMatrix() const;
    Mat4 WorldMatrix() const;  // local to world

    Vec3 position() const;
    void SetPosition(const Vec3& world);
    Quat rotation() const;
    void SetRotation(const Quat& world);
    // The angles are not stored but worked out from the quaternion, so a triple that was set may
    // read back as a different one for the same turn.
    Vec3 eulerAngles() const { return EulerAngles(rotation()); }
    void SetEulerAngles(const Vec3& e) { SetRotation(Euler(e)); }
    Vec3 localEulerAngles() const { return EulerAngles(localRotation); }
    void SetLocalEulerAngles(const Vec3& e) { localRotation = Euler(e); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    // Uses the rotation alone, as TransformDirection does, so position and scale have no effect
    // and the two undo each other.
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

    // Turns about an axis given in local space (Unity's Rotate with Space.Self).
    void Rotate(const Vec3& localAxis, float degrees);
    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = kUp);

private:
    GameObject& owner_;
    // The local matrix of the pose it was last built from: world queries walk
    // up the parents on every call, and most of them stand still.
    mutable Mat4 localCache_{1.0f};
    mutable Vec3 cachedPosition_{0, 0, 0};
    mutable Quat cachedRotation_{1, 0, 0, 0};
    mutable Vec3 cachedScale_{1, 1, 1};
};

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    // Copying is ruled out because the transform, the parent and the children all hold this
    // object's address.
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Re-parents, keeping the world pose when keepWorld is true.
    void SetParent(GameObject* parent, bool keepWorld = true);
    // Child by name, or by a path of names separated by '/'.
    GameObject* Find(std::string_view path) const;

    // Builds the component from the forwarded arguments, then hands ownership to the object
    // through Attach. The returned reference does not own it and ends with the component.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        // Taken before the move, which leaves c null; the component itself stays at the same heap
        // address.
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    // The dynamic cast also matches derived types, so asking for a base class gives the first fit
    // in the order of components_, or null when there is none.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object included; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // Returning here also skips the children, so an inactive object hides its whole subtree
        // even where a child's own flag is on.
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        // The first child's whole subtree is searched before the second child, so a deep match
        // there wins over a shallow one further along.
        for (auto* ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        // One vector is passed down the recursion and appended to, so the results come out parent
        // before child without merging lists.
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        // The search starts at this object, so its own component wins over an ancestor's. Active
        // flags are not tested on the way up.
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool destroyed() const { return destroyed_; }
    bool dontDestroyOnLoad() const { return keepAcrossScenes_; }
    Lifetime& lifetime() { return lifetime_; }

private:
    friend class Scene;
    friend class Engine;
    friend class Component;
    friend void DontDestroyOnLoad(GameObject*);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto* ch : children_) ch->CollectInChildren(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> c);
    void PropagateActive(bool nowActive);

    Scene* scene_;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    bool keepAcrossScenes_ = false;
    Lifetime lifetime_;
};

// An object held where it may be freed first (see Ref).
using ObjectRef = Ref<GameObject>;

// Free helpers in the engine's vocabulary.
void Destroy(GameObject* object);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject* object);

}  // namespace tt
