// The audio file picker. It runs on a worker thread and reports (message,
// path) on that thread, as a phone's picker does: a chosen file gives an empty
// message and its absolute path; a cancel or a failure gives a message and an
// empty path. On the desktop it opens the system's file chooser:
//   TT_FILE_CHOOSER (a program run as `PROGRAM START_FOLDER`, printing the
//   path), else zenity, else kdialog, else the in-game FileBrowser (or the
//   browser set with SetBrowser). Programs are started without a shell.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tt {

class FilePicker {
public:
    using ResultCallback = std::function<void(const std::string& message, const std::string& path)>;
    // Shows an in-game browser starting at a folder and calls `done` once.
    using Browser = std::function<void(const std::filesystem::path& start, ResultCallback done)>;

    static FilePicker& Instance();
    FilePicker() = default;
    ~FilePicker();

    void Init();
    void SetDebug(bool on) { debug_ = on; }
    void SetResultCallback(ResultCallback callback);
    void SetBrowser(Browser browser);  // replaces the in-game fallback

    void OpenAudioPicker();
    bool busy() const { return busy_; }
    void WaitIdle();

    // The user's music folder (XDG_MUSIC_DIR, else ~/Music, else home).
    static std::filesystem::path MusicFolder();
    // The endings offered in the chooser's filter.
    static const std::vector<std::string>& AudioEndings();

private:
    std::vector<std::string> ChooserCommand(std::string* what) const;
    void Report(const std::string& message, const std::string& path);

    mutable std::mutex mutex_;
    ResultCallback callback_;
    Browser browser_;
    std::thread worker_;
    std::atomic<bool> busy_{false};
    std::atomic<int> child_{0};  // the running chooser
    bool debug_ = true;
};

}  // namespace tt
