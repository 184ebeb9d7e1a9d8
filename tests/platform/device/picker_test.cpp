/*
 * Runs FilePicker against small shell scripts named in TT_FILE_CHOOSER, with the home and settings
 * folders moved to a scratch folder so that the user's own play no part. A script's answer reaches
 * the result callback on another thread, goes through the Dispatcher, and arrives in an engine
 * frame; the fixture notes the thread at both ends. The in-game choice takes a shorter way: a
 * browser callback is asked and the answer comes back inside the call.
 */
#include "platform/device/file_picker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/core/log.h"
#include "platform/device/dispatcher.h"
#include "tests/platform/device/temp_dir.h"

using namespace tt;
using tt::testing::ScopedEnv;
using tt::testing::TempDir;

namespace {

struct PickerTest : ::testing::Test {
    PickerTest() {
        Log::SetQuiet(true);
        // What MusicFolder is expected to give as long as no user-dirs.dirs names another folder.
        std::filesystem::create_directories(home.path / "Music");
    }
    // This body runs before any member is destroyed, so the picker's work ends while the
    // dispatcher and the variables are still there.
    ~PickerTest() override { picker.WaitIdle(); }

    // Opens the picker the way the music player does: the callback only
    // hands the result to the dispatcher; frames run until it arrives.
    std::pair<std::string, std::string> Pick() {
        // Optional, so that "no answer yet" differs from an answer made of two empty strings.
        std::optional<std::pair<std::string, std::string>> got;
        picker.SetResultCallback([&](const std::string& message, const std::string& path) {
            callbackThread = std::this_thread::get_id();
            // The task runs in a later frame, so it takes copies of message and path. It also does
            // the writing to got, which keeps that on the thread that reads it in the loop below.
            dispatcher.Enqueue([&, message, path] {
                gameThread = std::this_thread::get_id();
                got = {message, path};
            });
        });
        picker.OpenAudioPicker();
        // At least five seconds in all (500 x 10 ms), for a shell to start, print and exit.
        for (int i = 0; i < 500 && !got; ++i) {
            engine.Frame(0.02f);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(got) << "no answer from the picker";
        // After a timeout the test goes on with two empty strings and does not read an empty
        // optional.
        return got.value_or(std::pair<std::string, std::string>{});
    }

    // Has to come first: both variables take their values from its path, and they are put back
    // before the folder is removed.
    TempDir home;
    ScopedEnv homeEnv{"HOME", home.path.string()};
    ScopedEnv configEnv{"XDG_CONFIG_HOME", (home.path / "config").string()};
    Engine engine;
    Dispatcher dispatcher;
    DispatcherSystem system{engine, dispatcher};
    FilePicker picker;
    std::thread::id callbackThread, gameThread;
};

TEST_F(PickerTest, AChosenFileComesBackOffTheMainThreadAndReachesTheGameThroughTheDispatcher) {
    // The chooser is started in the music folder and prints the chosen path.
    auto chooser = home.Script("chooser", "echo \"$1/my song.mp3\"");
    ScopedEnv env("TT_FILE_CHOOSER", chooser.string());
    EXPECT_EQ(FilePicker::MusicFolder(), home.path / "Music");
    auto [message, path] = Pick();
    EXPECT_EQ(message, "");
    // The space in the name has to survive, and the line end that echo adds must not become part
    // of the path.
    EXPECT_EQ(path, (home.path / "Music" / "my song.mp3").string());
    EXPECT_NE(callbackThread, std::this_thread::get_id());
    EXPECT_EQ(gameThread, std::this_thread::get_id());
    EXPECT_FALSE(picker.busy());
}

TEST_F(PickerTest, CancelAndFailuresGiveAMessageAndNoPath) {
    struct Case {
        const char* script;
        const char* message;
    };
    for (Case c : {Case{"exit 1", "Cancelled"}, Case{"echo song.mp3", "The chooser gave no absolute path"},
                   Case{"exit 3", "The file chooser failed (exit 3)"}}) {
        auto chooser = home.Script("chooser", c.script);
        ScopedEnv env("TT_FILE_CHOOSER", chooser.string());
        auto [message, path] = Pick();
        EXPECT_EQ(message, c.message) << c.script;
        EXPECT_EQ(path, "") << c.script;
    }
    ScopedEnv env("TT_FILE_CHOOSER", (home.path / "no such chooser").string());
    auto [message, path] = Pick();
    // Searching backwards from position 0 can match only at the start, so this checks how the
    // message begins and leaves its ending open.
    EXPECT_EQ(message.rfind("Cannot open the file chooser", 0), 0u) << message;
    EXPECT_EQ(path, "");
}

TEST_F(PickerTest, InGameAsksForTheGamesOwnBrowserOnTheGameThread) {
    // Even with a desktop chooser at hand (a random player's runs must not
    // depend on when another program answers).
    auto chooser = home.Script("zenity", "echo /elsewhere/song.mp3");
    // With the scratch folder first in PATH, a search for zenity would find this script, and its
    // /elsewhere path would show up in the result.
    ScopedEnv path("PATH", home.path.string() + ":/usr/bin:/bin");
    ScopedEnv env("TT_FILE_CHOOSER", "in-game");
    std::filesystem::path shown;
    picker.SetBrowser([&](const std::filesystem::path& folder, FilePicker::ResultCallback report) {
        shown = folder;
        report("", (folder / "picked.ogg").string());
    });
    std::thread::id answered;
    std::string got;
    picker.SetResultCallback([&](const std::string&, const std::string& p) {
        answered = std::this_thread::get_id();
        got = p;
    });
    picker.OpenAudioPicker();
    EXPECT_EQ(shown, home.path / "Music");
    EXPECT_EQ(got, (home.path / "Music" / "picked.ogg").string()) << "answered at once, in the call";
    EXPECT_EQ(answered, std::this_thread::get_id());
}

TEST_F(PickerTest, TheMusicFolderComesFromTheUsersFolderSettings) {
    std::filesystem::create_directories(home.path / "Músicas");
    std::filesystem::create_directories(home.path / "config");
    // The desktop entry comes first, so the reader has to pick by key and not take the first line.
    // $HOME in the value stands for the fixture's scratch folder.
    home.Write("config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_MUSIC_DIR=\"$HOME/Músicas\"\n");
    EXPECT_EQ(FilePicker::MusicFolder(), home.path / "Músicas");
}

}  // namespace
