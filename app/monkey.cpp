#include "app/monkey.h"

#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/core/log.h"
#include "platform/device/application.h"
#include "platform/input/input_script.h"
#include "platform/store/save_store.h"

namespace tt {

namespace {

// What a crash handler may read: plain numbers and a fixed buffer.
volatile std::sig_atomic_t gFrame = 0;
char gScriptPath[512] = "";

void WriteText(const char* text) { (void)!::write(2, text, std::strlen(text)); }

void OnCrash(int signal) {
    char digits[24];
    char* end = digits + sizeof digits - 1;
    *end = '\0';
    char* p = end;
    long frame = gFrame;
    do *--p = static_cast<char>('0' + frame % 10); while ((frame /= 10) > 0);
    WriteText("monkey: frame ");
    WriteText(p);
    WriteText(signal == SIGABRT ? ": crash (an assertion or abort)" : ": crash (a fatal signal)");
    if (gScriptPath[0]) {
        WriteText("; the moves up to it are in ");
        WriteText(gScriptPath);
    }
    WriteText("\n");
    std::raise(signal);  // the handler was reset: the default action follows
}

void CatchCrashes() {
    struct sigaction action {};
    action.sa_handler = OnCrash;
    action.sa_flags = SA_RESETHAND;
    for (int s : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) sigaction(s, &action, nullptr);
}

}  // namespace

void Monkey::PrepareEnvironment() {
    // A random tap must not open a web browser on the desk; music is chosen
    // in the game's own browser, which answers in the frame (a desktop
    // chooser answers on its own thread, whenever it is done).
    setenv("TT_LINK_OPENER", "true", 1);
    setenv("TT_FILE_CHOOSER", "in-game", 1);
    // The local video networks draw their fill from the clock's seed; always
    // filled, two runs of one script see the same videos. Short videos so a
    // random player sees some of them to the end.
    setenv("TT_ADS_FILL_1", "1", 1);
    setenv("TT_ADS_FILL_2", "1", 1);
    setenv("TT_ADS_VIDEO_SECONDS", "3", 0);
}

Monkey::Monkey(Engine& engine, const SaveStore& store, MonkeySettings settings)
    : engine_(engine), settings_(std::move(settings)), checks_(store) {
    engine_.AddSystem(this);
    if (settings_.seed) moves_.emplace(*settings_.seed);
    if (!settings_.scriptPath.empty()) {
        script_ = std::fopen(settings_.scriptPath.c_str(), "w");
        if (!script_) Log::Error("monkey: cannot write the script " + settings_.scriptPath + ": " + std::strerror(errno));
        std::snprintf(gScriptPath, sizeof gScriptPath, "%s", settings_.scriptPath.c_str());
    }
    if (script_) {
        std::fprintf(script_, "# Random play, seed %u. Replay it on an empty save folder with:\n#   %s\n",
                     settings_.seed.value_or(0), settings_.replayLine.c_str());
        std::fflush(script_);
    }
    CatchCrashes();
}

Monkey::~Monkey() {
    engine_.RemoveSystem(this);
    if (script_) std::fclose(script_);
}

void Monkey::OnFrameStart() {
    const std::uint64_t frame = engine_.time().frameCount;
    gFrame = static_cast<std::sig_atomic_t>(frame);
    if (broken_) return;
    if (frame > 0 && !CheckFrame(frame - 1)) return;
    if (moves_ && player_) Play(frame);
}

void Monkey::Play(std::uint64_t frame) {
    for (const std::string& move : moves_->Next(frame, engine_)) {
        const std::string line = std::to_string(frame) + " " + move;
        std::string error;
        // Played as parsed from its own line, so the file replays exactly this.
        std::optional<InputScript> parsed = ParseInputScript(line, settings_.scriptPath, error);
        assert(parsed && parsed->events.size() == 1 && "the random player wrote a line scripts do not take");
        if (!parsed || parsed->events.empty()) continue;
        player_->Append(parsed->events.front());
        if (script_) std::fprintf(script_, "%s\n", line.c_str());
        ++moveCount_;
    }
    if (script_) std::fflush(script_);
}

bool Monkey::CheckFrame(std::uint64_t frame) {
    const std::string& scene = engine_.activeScene().name();
    if (moves_ && !lastScene_.empty() && scene != lastScene_) moves_->SceneLeft(lastScene_, frame);
    lastScene_ = scene;
    auto seen = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.first == scene; });
    if (seen == scenes_.end()) scenes_.emplace_back(scene, 1);
    else ++seen->second;
    broken_ = checks_.Check(engine_);
    if (!broken_) return true;
    brokenFrame_ = frame;
    std::fprintf(stderr, "monkey: frame %llu: %s broken: %s\n", static_cast<unsigned long long>(frame),
                 broken_->invariant.c_str(), broken_->detail.c_str());
    if (!settings_.scriptPath.empty()) std::fprintf(stderr, "monkey: the moves up to it are in %s\n", settings_.scriptPath.c_str());
    return false;
}

int Monkey::Finish() {
    const std::uint64_t frames = engine_.time().frameCount;
    if (!broken_ && frames > 0) CheckFrame(frames - 1);
    std::string seen;
    for (const auto& [scene, count] : scenes_) seen += (seen.empty() ? "" : ", ") + scene + " " + std::to_string(count);
    // A move may press the menu's quit button through the keys' focus; the run ends there.
    std::fprintf(stderr, "monkey: %s%llu frames%s, %llu moves, frames by scene: %s; %s\n",
                 settings_.seed ? ("seed " + std::to_string(*settings_.seed) + ", ").c_str() : "",
                 static_cast<unsigned long long>(frames), Application::quitRequested() ? " (the game was quit)" : "",
                 static_cast<unsigned long long>(moveCount_), seen.c_str(),
                 broken_ ? "an invariant broke" : "no invariant broken");
    return broken_ ? kBrokenStatus : 0;
}

}  // namespace tt
