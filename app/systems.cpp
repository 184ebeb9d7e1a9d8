#include "app/systems.h"

#include "app/script_taps.h"

#include "platform/ads/desktop_ads.h"
#include "platform/audio/audio_system.h"
#include "platform/device/application.h"
#include "platform/device/dispatcher.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/render/renderer.h"
#include "platform/store/save_checkpoints.h"
#include "platform/store/save_store.h"
#include "platform/ui/ui_system.h"

namespace tt {

// Created in frame order: main-thread actions first, then the frame's input,
// the interface's pointer events, physics, sound, and the picture last.
struct Systems::Parts {
    std::unique_ptr<DispatcherSystem> dispatcher;
    std::unique_ptr<Monkey> monkey;
    std::unique_ptr<InputScriptPlayer> script;
    std::unique_ptr<InputSystem> input;
    std::unique_ptr<UiSystem> ui;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<AudioSystem> audio;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<ads::DesktopAds> ads;
    SaveCheckpoints checkpoints;
};

Systems::Systems(Engine& engine, Display& display, bool headless, const InputScript* script,
                 const MonkeySettings* monkey)
    : engine_(engine), display_(display), parts_(std::make_unique<Parts>()) {
    Parts& p = *parts_;
    p.dispatcher = std::make_unique<DispatcherSystem>(engine);
    // The random player checks the last frame and chooses its moves before
    // they are played, and they are played like a script's.
    if (monkey) p.monkey = std::make_unique<Monkey>(engine, SaveStore::Current(), *monkey);
    // The script's events of a frame go in before the frame's input view is fixed.
    if (script) p.script = std::make_unique<InputScriptPlayer>(engine, *script, FindShownObject);
    else if (monkey && monkey->seed)
        p.script = std::make_unique<InputScriptPlayer>(engine, InputScript{monkey->scriptPath, {}}, FindShownObject);
    if (p.monkey) p.monkey->PlayThrough(p.script.get());
    p.input = std::make_unique<InputSystem>(engine);
    p.ui = std::make_unique<UiSystem>(engine);
    p.ui->SetScreenSize(display.width(), display.height());
    p.physics = std::make_unique<PhysicsWorld>(engine);
    p.audio = std::make_unique<AudioSystem>(engine, headless ? AudioSystem::Mode::Silent : AudioSystem::Mode::Device);
    p.ads = std::make_unique<ads::DesktopAds>(engine);
    engine.AddSystem(&p.checkpoints);
    // Headless, the renderer still plans every frame (culling, instancing,
    // detail levels) without drawing, so --stats sees what a window would.
    p.renderer = Renderer::Create(engine, display, &error_);
    if (!p.renderer) {
        if (error_.empty()) error_ = "the renderer could not start";
        return;
    }
    UiSystem* ui = p.ui.get();
    p.renderer->SetOverlay([ui]() -> const UiDrawList& { return ui->drawList(); });
}

Systems::~Systems() {
    // The picture goes before the world it draws.
    parts_->renderer.reset();
    parts_->ads.reset();
    parts_->script.reset();
    parts_->monkey.reset();
    engine_.RemoveSystem(&parts_->checkpoints);
}

bool Systems::PumpEvents() {
    bool open = display_.PollEvents([](const void* e) { Input::HandleSdlEvent(e); });
    parts_->ui->SetScreenSize(display_.width(), display_.height());
    return open;
}

bool Systems::QuitRequested() const {
    return Application::quitRequested() || (parts_->monkey && parts_->monkey->broken()) ||
           (parts_->script && (parts_->script->quitRequested() || !parts_->script->failure().empty()));
}

int Systems::FinishMonkey() { return parts_->monkey ? parts_->monkey->Finish() : 0; }

std::string Systems::ScriptFailure() const { return parts_->script ? parts_->script->failure() : std::string(); }

}  // namespace tt
