// Every scene change goes through the loading screen: Load() swaps in the
// "Loading" scene at once; that scene's first frame starts loading the target
// in the background.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/scene.h"

namespace tt {

class Loader {
public:
    enum class Scene { Menu, Loading, Garage, Game, Tuning, Drag, Drift, TimeRace };

    // The pending step that loads the target scene; set by Load, run and
    // cleared by LoaderCallback.
    static inline std::function<void()> onLoaderCallback;

    static void Load(Scene scene);
    static void Load(const std::string& scene);
    // Called by the loading scene: runs the pending step once, then clears it.
    static void LoaderCallback();

    static const char* NameOf(Scene scene);
    // The background load under way (for the loading screen's progress bar).
    static inline std::shared_ptr<AsyncOperation> operation;

private:
    // The closure records that remember the target.
    struct SceneTarget {
        Scene scene;
        void LoadStep() const;
    };
    struct NamedTarget {
        std::string scene;
        void LoadStep() const;
    };
};

}  // namespace tt
