#include "app/game_app.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <filesystem>
#include <optional>

#include "app/scenes.h"
#include "app/systems.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/core/random.h"
#include "platform/device/application.h"
#include "platform/device/frame_loop.h"
#include "platform/render/display.h"
#include "platform/render/frame_stats.h"
#include "platform/store/money_ledger.h"
#include "platform/store/save_store.h"
#include "shell/driving_settings.h"
#include "shell/loader.h"
#include "shell/sound_manager.h"

namespace tt {

namespace {

constexpr float kHeadlessStep = 1.0f / 60.0f;

// `status` is the exit status when the save cannot be used: 2 when another
// copy of the game has it, 1 otherwise.
std::unique_ptr<SaveStore> OpenSave(const Options& o, int* status) {
    *status = 1;
    std::filesystem::path dir = o.saveDir.empty() ? Paths::DefaultSaveDir() : std::filesystem::path(o.saveDir);
    if (dir.empty()) {
        std::fprintf(stderr, "torquetown: no home folder to keep the saved game in; give one with --save-dir DIR\n");
        return nullptr;
    }
    std::string error, notice;
    bool inUse = false;
    auto store = SaveStore::Open(dir, &error, &notice, &inUse);
    if (!store) {
        std::fprintf(stderr, "torquetown: cannot use the save folder: %s\n", error.c_str());
        if (inUse) *status = 2;
        return nullptr;
    }
    // Told once here; the menu shows it to the player (TakeOpenNotice).
    if (!notice.empty()) std::fprintf(stderr, "torquetown: %s\n", notice.c_str());
    return store;
}

// The random player of --monkey, or only its checks with --check; none otherwise.
std::optional<MonkeySettings> MonkeyFor(const Options& o, const std::string& firstScene) {
    if (!o.monkey && !o.check) return std::nullopt;
    MonkeySettings m;
    m.seed = o.monkey;
    m.scriptPath = o.monkeyScript;
    const std::uint32_t gameSeed = o.seed ? *o.seed : o.monkey.value_or(0);
    m.replayLine = "torquetown --headless --scene '" + firstScene + "' --seed " + std::to_string(gameSeed) +
                   (o.frames ? " --frames " + std::to_string(*o.frames) : std::string()) +
                   " --save-dir EMPTY_FOLDER --input " + (o.monkeyScript.empty() ? "SCRIPT" : o.monkeyScript) +
                   " --check";
    return m;
}

// One run of the game, from the opened save to the last frame.
class GameRun {
public:
    GameRun(const Options& options, std::vector<WindowResize> resizes, std::unique_ptr<SaveStore> store,
            std::chrono::steady_clock::time_point started)
        : options_(options), resizes_(std::move(resizes)), store_(std::move(store)), started_(started),
          // Tests that compare two windowed runs' pictures need the same steps in both.
          fixedStep_(options.headless || std::getenv("TT_DEV_FIXED_STEP") != nullptr) {
        SaveStore::SetCurrent(store_.get());
        MoneyLedger::Open(*store_);
        ApplyStoredDrivingSettings(*store_);
    }
    ~GameRun() { MoneyLedger::Close(); }  // before the store goes

    // False with the exit status in `failStatus` when the run cannot start.
    bool Open(const InputScript* script, const std::string& firstScene, int* failStatus) {
        *failStatus = 1;
        const std::optional<MonkeySettings> monkey = MonkeyFor(options_, firstScene);
        std::string error;
        DisplayOptions displayOptions;
        displayOptions.headless = options_.headless;
        displayOptions.keepLastFrame = !options_.screenshot.empty();
        bool noScreen = false;
        display_ = Display::Create(displayOptions, &error, &noScreen);
        if (!display_) {
            std::fprintf(stderr, "torquetown: cannot open the window: %s\n", error.c_str());
            SaveStore::SetCurrent(nullptr);
            if (noScreen) *failStatus = 2;
            return false;
        }
        engine_ = std::make_unique<Engine>();
        systems_ = std::make_unique<Systems>(*engine_, *display_, options_.headless, script, monkey ? &*monkey : nullptr);
        if (!systems_->error().empty()) {
            std::fprintf(stderr, "torquetown: %s\n", systems_->error().c_str());
            SaveStore::SetCurrent(nullptr);
            return false;
        }
        // A scene started on its own arrives as one reached through the loading scene.
        Loader::ApplyArrivalState();
        engine_->LoadSceneNow(firstScene);
        last_ = Clock::now();
        return true;
    }

    // One frame; false when the run is over.
    bool Frame() {
        if (options_.frames && frame_ >= *options_.frames) return false;
        for (const WindowResize& r : resizes_)
            if (r.frame == frame_) display_->RequestSize(r.width, r.height);
        if (!systems_->PumpEvents() || systems_->QuitRequested()) return false;
        auto now = Clock::now();
        float real = std::chrono::duration<float>(now - last_).count();
        last_ = now;
        // A hitch (a scene build, a breakpoint) must not become one huge step.
        float dt = fixedStep_ ? kHeadlessStep : std::min(real, 0.1f);
        engine_->Frame(dt);
        display_->Present();
        if (frame_ == 0) ReportFirstFrame();
        if (options_.stats) {
            if (engine_->activeScene().name() != scene_) FrameStats::StartScene(scene_ = engine_->activeScene().name());
            FrameStats::Record(real);
        }
        ++frame_;
        return true;
    }

    // Writes what the run leaves behind; returns the exit status.
    int Finish() {
        int status = 0;
        if (!options_.screenshot.empty() && !display_->Screenshot(options_.screenshot)) {
            std::fprintf(stderr, "torquetown: could not write the screenshot %s\n", options_.screenshot.c_str());
            status = 1;
        }
        store_->Checkpoint();
        if (std::string failure = systems_->ScriptFailure(); !failure.empty()) {
            std::fprintf(stderr, "torquetown: %s\n", failure.c_str());
            status = 2;
        }
        if (int monkey = systems_->FinishMonkey(); monkey != 0) status = monkey;
        systems_.reset();
        engine_.reset();
        if (!store_->SaveUnsavedChanges()) {
            std::fprintf(stderr, "torquetown: %zu changes of this session could not be saved: %s\n",
                         store_->UnsavedChanges(), store_->SavingProblem().c_str());
            status = 1;
        }
        if (options_.stats) std::printf("%s\n", FrameStats::Json().c_str());
        SaveStore::SetCurrent(nullptr);
        return status;
    }

private:
    using Clock = std::chrono::steady_clock;

    // How long the player waits for the first picture: content, templates,
    // shaders and the first scene all come before it.
    void ReportFirstFrame() {
        double seconds = std::chrono::duration<double>(Clock::now() - started_).count();
        FrameStats::RecordFirstFrame(seconds);
        Log::Info("first frame " + std::to_string(static_cast<int>(seconds * 1000)) + " ms after the start");
    }

    const Options options_;
    const std::vector<WindowResize> resizes_;
    // Declared in the order they go last: the save outlives the window, the
    // window the engine.
    std::unique_ptr<SaveStore> store_;
    const Clock::time_point started_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Systems> systems_;
    const bool fixedStep_;
    Clock::time_point last_{};
    long frame_ = 0;
    std::string scene_;  // the scene the figures are counting
};

// The window sizes a dev run steps through (TT_DEV_WINDOW_SIZES); false after saying what is wrong.
bool ReadWindowResizes(std::vector<WindowResize>& resizes) {
    const char* steps = std::getenv("TT_DEV_WINDOW_SIZES");
    if (!steps) return true;
    std::string error;
    if (ParseWindowResizes(steps, resizes, error)) return true;
    std::fprintf(stderr, "torquetown: TT_DEV_WINDOW_SIZES: %s\n", error.c_str());
    return false;
}

// False, with the scenes there are, when the first scene is not one of them.
bool KnownScene(const std::string& scene, const std::string& program) {
    if (SceneRegistry::Find(scene)) return true;
    std::fprintf(stderr, "torquetown: unknown scene '%s'\nscenes:", scene.c_str());
    for (auto& n : SceneRegistry::Names()) std::fprintf(stderr, " %s", n.c_str());
    std::fprintf(stderr, "\n%s", UsageText(program).c_str());
    return false;
}

// The --input script, when one is given; false after saying why it cannot be used.
bool ReadInputScript(const Options& options, std::optional<InputScript>& script) {
    if (options.inputScript.empty()) return true;
    std::string error;
    script = LoadInputScript(options.inputScript, error);
    if (script) return true;
    std::fprintf(stderr, "torquetown: %s\n", error.c_str());
    return false;
}

// The process-wide settings of a run: the random seed, a random player's
// environment, quiet logs headless, and how a kill ends the run.
void PrepareProcess(const Options& options) {
    if (options.seed) Random::Seed(*options.seed);
    // A random run is one game seed too, so that its script replays it.
    else if (options.monkey) Random::Seed(*options.monkey);
    if (options.monkey || options.check) Monkey::PrepareEnvironment();
    if (options.headless) Log::SetQuiet(true);
    // A window's close and a headless run's kill end the same way: the frame
    // loop stops and the save is flushed.
    Application::QuitOnTerminationSignals();
}

}  // namespace

int RunGame(const Options& options, const std::string& program) {
    const auto started = std::chrono::steady_clock::now();
    std::vector<WindowResize> resizes;
    if (!ReadWindowResizes(resizes)) return 2;
    // Made beside the window and the content rather than before the first picture.
    StartMakingGameSoundEffects();
    RegisterAllScenes();
    const std::string firstScene = options.scene.empty() ? Loader::NameOf(Loader::Scene::Menu) : options.scene;
    if (!KnownScene(firstScene, program)) return 2;
    std::string contentError;
    if (!LoadContent(contentError)) {
        std::fprintf(stderr, "torquetown: %s\n", contentError.c_str());
        return 1;
    }
    std::optional<InputScript> script;
    if (!ReadInputScript(options, script)) return 2;
    PrepareProcess(options);

    int openStatus = 1;
    auto store = OpenSave(options, &openStatus);
    if (!store) return openStatus;
    auto run = std::make_shared<GameRun>(options, std::move(resizes), std::move(store), started);
    int failStatus = 1;
    if (!run->Open(script ? &*script : nullptr, firstScene, &failStatus)) return failStatus;
    // The frame loop owns the run: in the browser it outlives this call.
    return RunFrameLoop([run] { return run->Frame(); }, [run] { return run->Finish(); });
}

}  // namespace tt
