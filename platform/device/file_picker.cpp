/*
 * Runs one file choice at a time and ends it in Report. OpenAudioPicker claims busy_, waits for
 * the previous worker, then asks ChooserCommand what to run: an empty command leads to an in-game
 * browser where there is one, a filled one to a worker thread that runs the chooser. mutex_ guards
 * the callback, the browser and the thread handle; busy_ and child_ are atomic and used without
 * it.
 */
#include "platform/device/file_picker.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/file_browser.h"
#include "platform/device/process.h"

namespace tt {

FilePicker& FilePicker::Instance() {
    static FilePicker picker;
    return picker;
}

FilePicker::~FilePicker() {
    // At exit the game that asked may be gone already: report to no one.
    SetResultCallback(nullptr);
    if (int pid = child_.load(); pid > 0) kill(pid, SIGTERM);  // a chooser left open at quit
    // Comes after the SIGTERM, because the worker waits for the chooser's exit code before it can
    // be joined.
    WaitIdle();
}

const std::vector<std::string>& FilePicker::AudioEndings() {
    // What the music player takes; the browser also shows other letter cases,
    // as a phone's picker would, and the player then says it cannot play them.
    static const std::vector<std::string> endings = {".mp3", ".wav", ".ogg", ".oga", ".mogg",
                                                     ".aiff", ".xm", ".it", ".s3m", ".xma"};
    return endings;
}

std::filesystem::path FilePicker::MusicFolder() {
    namespace fs = std::filesystem;
    const char* homeEnv = std::getenv("HOME");
    fs::path home = homeEnv && *homeEnv ? homeEnv : "/";
    const char* cfg = std::getenv("XDG_CONFIG_HOME");
    fs::path dirs = (cfg && *cfg ? fs::path(cfg) : home / ".config") / "user-dirs.dirs";
    std::ifstream in(dirs);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_MUSIC_DIR=\"";
        if (!line.starts_with(key) || line.back() != '"') continue;
        // With home "/home/a", the line XDG_MUSIC_DIR="$HOME/Tunes" gives "$HOME/Tunes" here and
        // "/home/a/Tunes" below.
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.starts_with("$HOME")) value = home.string() + value.substr(5);
        std::error_code ec;
        if (fs::is_directory(value, ec)) return value;
    }
    std::error_code ec;
    if (fs::is_directory(home / "Music", ec)) return home / "Music";
    return home;
}

void FilePicker::Init() {
    std::string what;
    ChooserCommand(&what);
    if (debug_) Log::Info("file picker: using " + what);
}

void FilePicker::SetResultCallback(ResultCallback callback) {
    std::lock_guard lock(mutex_);
    callback_ = std::move(callback);
}

void FilePicker::SetBrowser(Browser browser) {
    std::lock_guard lock(mutex_);
    browser_ = std::move(browser);
}

// An empty result means no outside program; otherwise the program comes first and its arguments
// follow.
std::vector<std::string> FilePicker::ChooserCommand(std::string* what) const {
    std::string start = MusicFolder().string();
    // "in-game" asks for the game's own browser even where a desktop chooser
    // is installed: it runs in the frame, so a scripted run stays repeatable.
    if (const char* custom = std::getenv("TT_FILE_CHOOSER"); custom && std::string_view(custom) == "in-game") {
        *what = "the in-game browser";
        return {};
    }
    if (const char* custom = std::getenv("TT_FILE_CHOOSER"); custom && *custom) {
        *what = std::string("the chooser ") + custom;
        std::string prog = process::FindProgram(custom);
        // A name that is not found is kept as given, so a wrong setting does not quietly switch to
        // another chooser.
        return {prog.empty() ? std::string(custom) : prog, start};
    }
    std::string patterns;
    for (const auto& e : AudioEndings()) patterns += (patterns.empty() ? "*" : " *") + e;
    if (std::string z = process::FindProgram("zenity"); !z.empty()) {
        *what = "zenity";
        // The slash at the end makes zenity open inside the folder instead of preselecting it by
        // name.
        return {z, "--file-selection", "--title=Choose music", "--filename=" + start + "/",
                "--file-filter=Music | " + patterns, "--file-filter=All files | *"};
    }
    if (std::string k = process::FindProgram("kdialog"); !k.empty()) {
        *what = "kdialog";
        return {k, "--title", "Choose music", "--getopenfilename", start, patterns + "|Music"};
    }
    *what = "the in-game browser";
    return {};
}

void FilePicker::Report(const std::string& message, const std::string& path) {
    ResultCallback cb;
    {
        std::lock_guard lock(mutex_);
        cb = callback_;
    }
    if (debug_) Log::Info("file picker: " + (path.empty() ? "no file: " + message : path));
    // Cleared before the callback, so the callback may open the picker again. The lock is already
    // released, so it may also set a new callback.
    busy_ = false;
    if (cb) cb(message, path);
}

void FilePicker::OpenAudioPicker() {
    // Test and claim in one step. Only Report releases the claim, so a browser that never calls
    // back leaves the picker busy.
    if (busy_.exchange(true)) {
        Log::Warn("file picker: already open");
        return;
    }
    // busy_ can be false while the old worker is still in its callback, and assigning to a
    // joinable std::thread would end the program.
    WaitIdle();
    std::string what;
    std::vector<std::string> argv;
    Browser browser;
    {
        std::lock_guard lock(mutex_);
        argv = ChooserCommand(&what);
        browser = browser_;
    }
    auto report = [this](const std::string& m, const std::string& p) { Report(m, p); };
    if (argv.empty() && browser) return browser(MusicFolder(), report);
    if (argv.empty() && Engine::HasCurrent()) return FileBrowser::Open(MusicFolder(), report);
    // Held until worker_ is assigned: a quick worker stops at the lock in Report, so its callback
    // cannot reach WaitIdle before the handle is stored.
    std::lock_guard lock(mutex_);
    worker_ = std::thread([this, argv] {
        if (argv.empty()) return Report("No file chooser is installed (zenity or kdialog)", "");
        process::Result r = process::Run(argv, &child_);
        std::string path = r.output.substr(0, r.output.find('\n'));
        if (!r.started) return Report("Cannot open the file chooser: " + r.error, "");
        if (r.exitCode == 0 && !path.empty() && path.front() == '/') return Report("", path);
        if (r.exitCode == 0 && !path.empty()) return Report("The chooser gave no absolute path", "");
        // Exit 0 gets here only with an empty path; zenity and kdialog exit with 1 on cancel.
        // Codes from 2 up are failures.
        if (r.exitCode <= 1) return Report("Cancelled", "");
        Report("The file chooser failed (exit " + std::to_string(r.exitCode) + ")", "");
    });
}

void FilePicker::WaitIdle() {
    std::thread t;
    {
        std::lock_guard lock(mutex_);
        // Moved out so the join runs without the lock, which the worker needs in Report; joining
        // under it would deadlock.
        t = std::move(worker_);
    }
    // A thread cannot join itself: when a callback on the worker opens the picker again, that
    // worker is detached and finishes alone.
    if (t.joinable() && t.get_id() != std::this_thread::get_id()) t.join();
    else if (t.joinable()) t.detach();
}

}  // namespace tt
