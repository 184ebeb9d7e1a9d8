// Internal: the live (enabled, active) renderers, lights, flares and cameras,
// kept by their components so the frame need not search the scene.
#pragma once

#include <algorithm>
#include <vector>

namespace tt {

template <class T>
class RenderRegistry {
public:
    static std::vector<T*>& list() {
        static auto* l = new std::vector<T*>;  // never destroyed: components may outlive it at exit
        return *l;
    }
    static void Add(T* t) {
        auto& l = list();
        if (std::find(l.begin(), l.end(), t) == l.end()) l.push_back(t);
        ++changes();
    }
    static void Remove(T* t) {
        auto& l = list();
        auto it = std::find(l.begin(), l.end(), t);
        if (it != l.end()) {
            *it = l.back();
            l.pop_back();
        }
        ++changes();
    }
    // Bumped on every change, so a cache built from the list knows it is stale.
    static unsigned& changes() {
        static unsigned c = 0;
        return c;
    }
};

}  // namespace tt
