// References to objects and components that this side does not own and may
// outlive: a Ref reads null once what it points at is freed (at the end of the
// frame it was destroyed in, or when its scene ends), where a plain pointer
// would dangle. Between Destroy and the frame's end it still reads the thing,
// as look-ups do; check destroyed() where that matters.
//
//   Ref<Button> shown = &button;   // held across frames
//   if (Button* b = shown.get()) b->interactable = on;
#pragma once

#include <memory>
#include <type_traits>

namespace tt {

// What a Ref watches: set when its owner is freed. Made on the first Ref, so
// most objects never pay for it.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    ~Lifetime() { End(); }
    // Called by the owner's destructor, before its parts are taken apart.
    void End() {
        if (alive_) *alive_ = false;
    }
    std::shared_ptr<const bool> Token() {
        if (!alive_) alive_ = std::make_shared<bool>(true);
        return alive_;
    }

private:
    std::shared_ptr<bool> alive_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* p) : p_(p), alive_(p ? p->lifetime().Token() : nullptr) {}  // NOLINT: stands in for a plain pointer
    T* get() const { return alive_ && *alive_ ? p_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const Ref& r, const T* p) { return r.get() == p; }

private:
    T* p_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

}  // namespace tt
