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
    enum class Scene { Menu, Loading, Garage, Game, Tuning, Drag, Drift, TimeRace, Parking };

    // The pending step that loads the target scene; set by Load, run and
    // cleared by LoaderCallback.
    static inline std::function<void()> onLoaderCallback;

    static void Load(Scene scene);
    static void Load(const std::string& scene);
    // Called by the loading scene: runs the pending step once, then clears it.
    static void LoaderCallback();

    static const char* NameOf(Scene scene);
    // What every scene arrives with, whichever way it was started: the time
    // scale at 1 and the listener at a running game's volume (after a paused
    // or muted scene, or at the program's start, where the listener is at 1).
    static constexpr float kArrivalVolume = 0.5f;
    static void ApplyArrivalState();
    // The background load under way (for the loading screen's progress bar).
    static inline std::shared_ptr<AsyncOperation> operation;

    // A scene that takes long to build offers the work in slices: `step` does
    // one slice and returns the share done (1 when ready). The loading screen
    // runs one slice a frame before it switches, so the picture never freezes
    // and the bar shows the real progress.
    static void SetPreparation(const std::string& scene, std::function<float()> step);
    // Called by the loading scene every frame.
    static void Advance();

private:
    static void Begin(const std::string& scene);
    static inline std::string preparing_;
    static inline std::shared_ptr<AsyncOperation> switching_;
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
