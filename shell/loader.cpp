#include "shell/loader.h"

#include "platform/core/engine.h"

namespace tt {

const char* Loader::NameOf(Scene scene) {
    switch (scene) {
        case Scene::Menu: return "Menu";
        case Scene::Loading: return "Loading";
        case Scene::Garage: return "Garage";
        case Scene::Game: return "Game";
        case Scene::Tuning: return "Tuning";
        case Scene::Drag: return "Drag";
        case Scene::Drift: return "Drift";
        case Scene::TimeRace: return "TimeRace";
    }
    return "Menu";
}

void Loader::SceneTarget::LoadStep() const { operation = Engine::Current().LoadSceneAsync(NameOf(scene)); }
void Loader::NamedTarget::LoadStep() const { operation = Engine::Current().LoadSceneAsync(scene); }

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

void Loader::LoaderCallback() {
    if (!onLoaderCallback) return;
    auto step = std::move(onLoaderCallback);
    onLoaderCallback = nullptr;
    step();
}

}  // namespace tt
