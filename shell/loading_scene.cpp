#include "shell/loading_scene.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/paths.h"
#include "platform/core/random.h"
#include "platform/ui/builder.h"
#include "shell/loader.h"
#include "shell/reward_buttons.h"

namespace tt {

void LoaderCallback::Start() {
    Loader::ApplyArrivalState();
    backgroundSprites = Picture::LoadFolder(Paths::GeneratedDir() / "Loading");
    if (!backgroundSprites.empty() && Background) {
        Background->picture = backgroundSprites[Random::Range(0, static_cast<int>(backgroundSprites.size()))];
        Background->color = {1, 1, 1, 1};
    }
    // Those buttons belonged to the scene that was just unloaded.
    if (RewardButtonSlots::live) RewardButtonSlots::live->ClearRewardButtons();
}

void LoaderCallback::Update() {
    if (isFirstUpdate) {
        isFirstUpdate = false;
        Loader::LoaderCallback();
    }
    Loader::Advance();
    float target = Loader::operation ? Loader::operation->progress : 0.0f;
    // Ease towards the real figure so the bar glides rather than jumps.
    shownProgress_ += (target - shownProgress_) * std::min(1.0f, GameTime().unscaledDeltaTime * 8.0f);
    if (target >= 1) shownProgress_ = 1;
    if (progressFill) progressFill->fillAmount = std::max(0.04f, shownProgress_);
    if (progressText) progressText->text = std::to_string(static_cast<int>(std::lround(shownProgress_ * 100))) + "%";
}

void RegisterLoadingScene() {
    SceneRegistry::Register(Loader::NameOf(Loader::Scene::Loading), [](Scene& scene) {
        Canvas& canvas = ui::MakeCanvas(scene, "LoadingCanvas");
        // Without any picture the screen stays a deep night blue.
        Image& bg = ui::MakeImage(canvas, ui::Fill(), nullptr, Color(0.05f, 0.06f, 0.12f, 1), "Background");
        bg.raycastTarget = false;
        // A dark band under the bar keeps it readable over any picture; the
        // pictures keep their cars above the bar and its figure.
        ui::MakeImage(canvas, ui::BottomStrip(240), ui::Gradient(Color(0, 0, 0, 0), Color(0, 0, 0, 0.75f)),
                      {1, 1, 1, 1}, "Shade")
            .raycastTarget = false;
        ui::MakeText(canvas, "TORQUE TOWN", ui::TopLeft({900, 130}, {70, 50}),
                     {.size = 96, .bold = true, .align = TextAlign::MiddleLeft, .color = {1, 1, 1, 1},
                      .shadow = true, .wrap = false},
                     "Title");
        Image& bar = ui::MakeFillBar(canvas, ui::Bottom({1200, 26}, 90), 0.04f, Color(1.0f, 0.62f, 0.1f, 1),
                                     "Progress");
        Text& figure = ui::MakeText(canvas, "0%", ui::Bottom({300, 60}, 120),
                                    {.size = 40, .bold = true, .color = {1, 1, 1, 1}, .shadow = true}, "Percent");
        auto& cb = canvas.gameObject().AddComponent<LoaderCallback>();
        cb.Background = &bg;
        cb.progressFill = &bar;
        cb.progressText = &figure;
    });
}

}  // namespace tt
