/*
 * Takes the game from one scene to another by way of the loading scene. Load stores a closure for
 * the target and switches to that scene, where LoaderCallback runs the closure and Begin starts
 * either the registered preparation or the engine's background load. Repeated calls to Advance
 * then move the work along and publish its progress in `operation`. The state is static, so a new
 * Begin replaces what was under way.
 */
#include "shell/loader.h"

#include <algorithm>
#include <map>

#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "shell/scene_names.h"

namespace tt {

const char* Loader::NameOf(Scene scene) {
    switch (scene) {
        case Scene::Menu: return scenes::kMenu;
        case Scene::Loading: return scenes::kLoading;
        case Scene::Garage: return scenes::kGarage;
        case Scene::Game: return scenes::kGame;
        case Scene::Tuning: return scenes::kTuning;
        case Scene::Drag: return scenes::kDrag;
        case Scene::Drift: return scenes::kDrift;
        case Scene::TimeRace: return scenes::kTimeRace;
        case Scene::Parking: return scenes::kParking;
    }
    return scenes::kMenu;
}

namespace {
std::map<std::string, std::function<float()>>& Preparations() {
    static std::map<std::string, std::function<float()>> steps;
    return steps;
}
// The share of the bar the preparation fills; the scene switch takes the rest.
constexpr float kPreparedShare = 0.9f;
}  // namespace

void Loader::SetPreparation(const std::string& scene, std::function<float()> step) {
    Preparations()[scene] = std::move(step);
}

void Loader::Begin(const std::string& scene) {
    switching_.reset();
    preparing_.clear();
    if (Preparations().count(scene)) {
        preparing_ = scene;
        // The engine's load does not exist yet, so the bar gets an operation of its own, which
        // Advance updates by hand.
        operation = std::make_shared<AsyncOperation>();
    } else {
        operation = switching_ = Engine::Current().LoadSceneAsync(scene);
    }
}

void Loader::Advance() {
    if (!preparing_.empty()) {
        float done = Preparations()[preparing_]();
        // A half-done preparation shows 0.45; a half-done switch later shows 0.9 + 0.1 * 0.5 =
        // 0.95.
        operation->progress = kPreparedShare * std::min(1.0f, done);
        if (done < 1) return;
        switching_ = Engine::Current().LoadSceneAsync(preparing_);
        preparing_.clear();
    }
    // Without a preparation both pointers share one object, and there is nothing to copy.
    if (switching_ && operation && switching_ != operation) {
        operation->progress = kPreparedShare + (1 - kPreparedShare) * switching_->progress;
        operation->isDone = switching_->isDone;
    }
}

void Loader::SceneTarget::LoadStep() const { Begin(NameOf(scene)); }
void Loader::NamedTarget::LoadStep() const { Begin(scene); }

void Loader::Load(Scene scene) {
    SceneTarget target{scene};
    onLoaderCallback = [target] { target.LoadStep(); };
    Engine::Current().LoadScene(NameOf(Scene::Loading));
}

void Loader::Load(const std::string& scene) {
    NamedTarget target{scene};
    onLoaderCallback = [target] { target.LoadStep(); };
    Engine::Current().LoadScene(NameOf(Scene::Loading));
}

void Loader::ApplyArrivalState() {
    AudioListener::SetVolume(kArrivalVolume);
    Engine::Current().SetTimeScale(1);
}

void Loader::LoaderCallback() {
    if (!onLoaderCallback) return;
    // Taken out and cleared before it runs, so a callback set during the step is not wiped
    // afterwards.
    auto step = std::move(onLoaderCallback);
    onLoaderCallback = nullptr;
    step();
}

}  // namespace tt
