/*
 * Takes the parsed options through start-up, the frame loop and shutdown, and turns the outcome
 * into an exit status. The resize setting, scene name, content and input script are checked before
 * the save folder and the window are opened. RunGame owns the store and publishes it through
 * SaveStore::SetCurrent, so every exit after that point clears it again before the store is
 * destroyed.
 */
#include "app/game_app.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/scenes.h"
#include "app/systems.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/core/random.h"
#include "platform/render/display.h"
#include "platform/render/frame_stats.h"
#include "platform/store/save_store.h"
#include "shell/driving_settings.h"

namespace tt {

namespace {

constexpr float kHeadlessStep = 1.0f / 60.0f;

std::unique_ptr<SaveStore> OpenSave(const Options& o) {
    std::filesystem::path dir = o.saveDir.empty() ? Paths::DefaultSaveDir() : std::filesystem::path(o.saveDir);
    std::string error, notice;
    auto store = SaveStore::Open(dir, &error, &notice);
    if (!store) {
        std::fprintf(stderr, "torquetown: cannot use the save folder: %s\n", error.c_str());
        return nullptr;
    }
    // Told once here; the menu shows it to the player (TakeOpenNotice).
    if (!notice.empty()) std::fprintf(stderr, "torquetown: %s\n", notice.c_str());
    return store;
}

}  // namespace

// Returns 2 for a bad resize setting, scene name or input script, and 1 when the content, the
// save, the window, an engine layer or the screenshot fails.
int RunGame(const Options& options, const std::string& program) {
    std::vector<WindowResize> resizes;
    if (const char* steps = std::getenv("TT_DEV_WINDOW_SIZES")) {
        std::string error;
        if (!ParseWindowResizes(steps, resizes, error)) {
            std::fprintf(stderr, "torquetown: TT_DEV_WINDOW_SIZES: %s\n", error.c_str());
            return 2;
        }
    }
    // Must come before the lookup below, which knows only registered scenes; an empty scene option
    // becomes Menu and goes through the same check.
    RegisterAllScenes();
    const std::string firstScene = options.scene.empty() ? "Menu" : options.scene;
    if (!SceneRegistry::Find(firstScene)) {
        std::fprintf(stderr, "torquetown: unknown scene '%s'\nscenes:", firstScene.c_str());
        for (auto& n : SceneRegistry::Names()) std::fprintf(stderr, " %s", n.c_str());
        std::fprintf(stderr, "\n%s", UsageText(program).c_str());
        return 2;
    }
    std::string contentError;
    if (!LoadContent(contentError)) {
        std::fprintf(stderr, "torquetown: %s\n", contentError.c_str());
        return 1;
    }
    std::optional<InputScript> script;
    if (!options.inputScript.empty()) {
        std::string scriptError;
        script = LoadInputScript(options.inputScript, scriptError);
        if (!script) {
            std::fprintf(stderr, "torquetown: %s\n", scriptError.c_str());
            return 2;
        }
    }
    // Seeded before the first scene is built, so numbers drawn from this source during the build
    // are repeatable too.
    if (options.seed) Random::Seed(*options.seed);
    if (options.headless) Log::SetQuiet(true);

    auto store = OpenSave(options);
    if (!store) return 1;
    SaveStore::SetCurrent(store.get());
    ApplyStoredDrivingSettings(*store);

    std::string error;
    DisplayOptions displayOptions;
    displayOptions.headless = options.headless;
    auto display = Display::Create(displayOptions, &error);
    if (!display) {
        std::fprintf(stderr, "torquetown: cannot open the window: %s\n", error.c_str());
        SaveStore::SetCurrent(nullptr);
        return 1;
    }

    int status = 0;
    {
        // Systems is declared after Engine and so destroyed first, as its destructor still calls
        // into the engine. Both are gone before SaveUnsavedChanges below, while the store is still
        // current for anything their teardown touches.
        Engine engine;
        Systems systems(engine, *display, options.headless, script ? &*script : nullptr);
        if (!systems.error().empty()) {
            std::fprintf(stderr, "torquetown: %s\n", systems.error().c_str());
            SaveStore::SetCurrent(nullptr);
            return 1;
        }
        engine.LoadSceneNow(firstScene);

        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        long frame = 0;
        // Tests that compare two windowed runs' pictures need the same steps in both.
        const bool fixedStep = options.headless || std::getenv("TT_DEV_FIXED_STEP") != nullptr;
        while (!options.frames || frame < *options.frames) {
            // frame counts finished frames from 0, so a resize marked @5 is requested before the
            // sixth frame, and --frames 3 runs frames 0, 1 and 2.
            for (const WindowResize& r : resizes)
                if (r.frame == frame) display->RequestSize(r.width, r.height);
            if (!systems.PumpEvents() || systems.QuitRequested()) break;
            auto now = Clock::now();
            // A gap of 0.5 s gives a step of 0.1 s, yet FrameStats records the full 0.5 s. With a
            // fixed step the clock does not affect the simulation, and each frame advances it by
            // 1/60 s.
            float real = std::chrono::duration<float>(now - last).count();
            last = now;
            // A hitch (a scene build, a breakpoint) must not become one huge step.
            float dt = fixedStep ? kHeadlessStep : std::min(real, 0.1f);
            engine.Frame(dt);
            display->Present();
            if (options.stats) FrameStats::Record(real);
            ++frame;
        }
        if (!options.screenshot.empty() && !display->Screenshot(options.screenshot)) {
            std::fprintf(stderr, "torquetown: could not write the screenshot %s\n", options.screenshot.c_str());
            status = 1;
        }
        store->Checkpoint();
        // A script failure sets 2 even over the 1 of a failed screenshot; the final save check can
        // still turn it into 1.
        if (std::string failure = systems.ScriptFailure(); !failure.empty()) {
            std::fprintf(stderr, "torquetown: %s\n", failure.c_str());
            status = 2;
        }
    }
    if (!store->SaveUnsavedChanges()) {
        std::fprintf(stderr, "torquetown: %zu changes of this session could not be saved: %s\n",
                     store->UnsavedChanges(), store->SavingProblem().c_str());
        status = 1;
    }
    if (options.stats) std::printf("%s\n", FrameStats::Json().c_str());
    SaveStore::SetCurrent(nullptr);
    return status;
}

}  // namespace tt
