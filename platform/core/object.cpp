/*
 * Implements the object tree: poses, active state, ownership of components and the calls that hand
 * work to the engine. Only local poses are stored, so world values are worked out on request by
 * walking up the parents, and the world setters convert back into the parent's space. Switching an
 * object on or off runs down through its components and then its active children. Components reach
 * routines, timed calls and activation through Engine::Current(), which must therefore exist when
 * these are used.
 */
#include "platform/core/object.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "platform/core/engine.h"

namespace tt {

// ---- Transform ----

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Mat4 Transform::LocalMatrix() const {
    // The cache starts as the identity pose's matrix, so it is always valid
    // for the pose it was built from; the comparison is exact.
    // Compared bit for bit: -0 and 0 (or two NaNs) must not share a matrix.
    if (std::memcmp(&localPosition, &cachedPosition_, sizeof(Vec3)) == 0 &&
        std::memcmp(&localRotation, &cachedRotation_, sizeof(Quat)) == 0 &&
        std::memcmp(&localScale, &cachedScale_, sizeof(Vec3)) == 0)
        return localCache_;
    // Builds translate * rotate * scale, so a point is scaled first and moved last: with position
    // x = 5 and scale 2, local x = 1 lands at 7.
    Mat4 m = glm::translate(Mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    localCache_ = glm::scale(m, localScale);
    cachedPosition_ = localPosition;
    cachedRotation_ = localRotation;
    cachedScale_ = localScale;
    return localCache_;
}

Mat4 Transform::WorldMatrix() const {
    Mat4 m = LocalMatrix();
    // Each ancestor multiplies from the left, nearest first, so the root's matrix is applied last.
    for (Transform* p = parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    Transform* p = parent();
    // An object's own rotation and scale do not move its origin, so the parent's matrix is enough.
    // The 1 in w makes the translation count.
    return p ? Vec3(p->WorldMatrix() * Vec4(localPosition, 1.0f)) : localPosition;
}

void Transform::SetPosition(const Vec3& world) {
    Transform* p = parent();
    // Undoes the parent's matrix: under a parent at x = 10 with scale 2, world x = 14 becomes
    // local x = 2. This needs a parent matrix that can be inverted, so no zero scale above.
    localPosition = p ? Vec3(glm::inverse(p->WorldMatrix()) * Vec4(world, 1.0f)) : world;
}

// Combines the quaternions instead of taking the rotation out of the world matrix, so scale in the
// chain has no effect on it.
Quat Transform::rotation() const {
    Quat q = localRotation;
    for (Transform* p = parent(); p; p = p->parent()) q = p->localRotation * q;
    return q;
}

void Transform::SetRotation(const Quat& world) {
    Transform* p = parent();
    localRotation = p ? glm::normalize(glm::inverse(p->rotation()) * world) : glm::normalize(world);
}

// Multiplies the scales axis by axis and ignores rotation, so it is only approximate when a turned
// child sits under a parent scaled unevenly.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale;
    for (Transform* p = parent(); p; p = p->parent()) s *= p->localScale;
    return s;
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(WorldMatrix() * Vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(WorldMatrix()) * Vec4(world, 1.0f));
}

void Transform::Rotate(const Vec3& localAxis, float degrees) {
    // The new turn is multiplied on the right, which makes the axis local. Normalising the result
    // keeps rounding errors from building up over many calls; the axis must not have zero length.
    localRotation = glm::normalize(localRotation * glm::angleAxis(degrees * kDeg2Rad, glm::normalize(localAxis)));
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 dir = target - position();
    // A target at the object's own position gives no direction to normalise, so the rotation stays
    // as it was.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(LookAlong(dir, worldUp));
}

// ---- GameObject ----

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene), transform_(*this) {}

// References read null before the components and children go.
GameObject::~GameObject() { lifetime_.End(); }

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Below an inactive parent only the flag changes, since the object's effective state stays
    // off. The flag is set before the hooks run, so they see the new state.
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = active;
    if (parentActive && !destroyed_) PropagateActive(active);
}

void GameObject::PropagateActive(bool nowActive) {
    Engine& e = Engine::Current();
    // Copy: hooks may add components or children.
    std::vector<Component*> comps;
    for (auto& c : components_) comps.push_back(c.get());
    for (Component* c : comps) {
        if (nowActive) e.Activate(c);
        else e.Deactivate(c);
    }
    // Copied after the component loop, so children those hooks added are visited too. Children
    // switched off themselves are skipped, as their effective state does not change.
    std::vector<GameObject*> kids = children_;
    for (GameObject* ch : kids)
        if (ch->activeSelf_) ch->PropagateActive(nowActive);
}

void GameObject::SetParent(GameObject* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    assert(newParent != this);
    // The world pose has to be read before parent_ changes, because these calls walk up the
    // current parent.
    Vec3 wp = transform_.position();
    Quat wr = transform_.rotation();
    Vec3 ws = transform_.lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        transform_.SetPosition(wp);
        transform_.SetRotation(wr);
        // Divides out the new parent's scale: a world scale of 2 under a parent scaled by 4
        // becomes 0.5. Without keepWorld the local values stay and the object moves with its new
        // parent.
        Vec3 ps = parent_ ? parent_->transform_.lossyScale() : Vec3(1);
        transform_.localScale = ws / ps;
    }
}

GameObject* GameObject::Find(std::string_view path) const {
    std::string_view head = path, rest;
    if (auto slash = path.find('/'); slash != std::string_view::npos) {
        head = path.substr(0, slash);
        rest = path.substr(slash + 1);
    }
    for (GameObject* ch : children_) {
        if (ch->name == head) {
            if (rest.empty()) return ch;
            // A failed search goes on to the next child of the same name, so "a/b" is found even
            // when only the second "a" has a "b".
            if (GameObject* f = ch->Find(rest)) return f;
        }
    }
    return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    // The owner is set and the component stored before the engine hears of it, so anything run by
    // Register can already use transform() or find the component. raw is taken first because the
    // move empties c.
    c->object_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    Engine::Current().Register(raw);
}

void Destroy(GameObject* object) {
    if (object && !object->destroyed()) Engine::Current().MarkDestroyed(object);
}

void Destroy(Component* component) {
    if (component && !component->destroyed()) Engine::Current().MarkDestroyed(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Starts at the root, so calling this on a child moves the whole tree and no parent is left in
    // another scene.
    GameObject* root = object;
    while (root->parent()) root = root->parent();
    Engine& e = Engine::Current();
    Scene& from = root->scene();
    Scene& to = e.persistentScene();
    if (&from == &to) return;
    // The tree is listed before anything moves, with a stack of its own in place of recursion.
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        tree.push_back(o);
        for (GameObject* ch : o->children()) stack.push_back(ch);
    }
    for (GameObject* o : tree) {
        auto it = std::find_if(from.objects_.begin(), from.objects_.end(),
                               [&](const auto& p) { return p.get() == o; });
        if (it == from.objects_.end()) continue;
        // Only the owning pointer changes hands. The object keeps its address, so parent, child
        // and component pointers to it remain valid.
        to.objects_.push_back(std::move(*it));
        from.objects_.erase(it);
        o->scene_ = &to;
        o->keepAcrossScenes_ = true;
    }
}

// ---- Component ----

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return Engine::Current(); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && object_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // With the object inactive only the flag is kept; activeInHierarchy() decides whether hooks
    // may run now.
    if (!object_->activeInHierarchy() || destroyed_) return;
    if (on) Engine::Current().Activate(this);
    else if (onEnableCalled_) {
        // OnDisable runs only to match an earlier OnEnable. The mark is cleared first, so a hook
        // that comes back here does not run OnDisable twice.
        onEnableCalled_ = false;
        OnDisable();
    }
}

RoutineId Component::StartRoutine(Routine routine) { return Engine::Current().StartRoutine(this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { Engine::Current().StopRoutine(id); }
void Component::StopAllRoutines() { Engine::Current().StopRoutinesOf(this, false); }
RoutineId Component::Invoke(std::function<void()> fn, float delay) {
    // Passes -1 where InvokeRepeating passes its period; both share AddInvoke and give this
    // component as the owner, which CancelAllInvokes uses to find them.
    return Engine::Current().AddInvoke(this, std::move(fn), delay, -1.0f);
}
RoutineId Component::InvokeRepeating(std::function<void()> fn, float delay, float period) {
    return Engine::Current().AddInvoke(this, std::move(fn), delay, period);
}
void Component::CancelInvoke(RoutineId id) { Engine::Current().CancelInvoke(id); }
void Component::CancelAllInvokes() { Engine::Current().CancelInvokesOf(this); }

}  // namespace tt
