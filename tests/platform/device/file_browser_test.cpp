/*
 * Drives the in-game file browser through FilePicker, from opening it to receiving the answer. The
 * picker's callback queues the answer on the dispatcher, so a result appears only once a further
 * engine frame has run. The fixture points the home, config and program folders into a scratch
 * folder, so the listing does not depend on the machine's own files.
 */
#include "platform/device/file_browser.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/core/log.h"
#include "platform/device/dispatcher.h"
#include "platform/device/file_picker.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "tests/platform/device/temp_dir.h"

using namespace tt;
using tt::testing::ScopedEnv;
using tt::testing::TempDir;

namespace {

// No chooser program anywhere on PATH: the picker falls back to the in-game
// browser, which the test drives like a player.
struct BrowserTest : ::testing::Test {
    BrowserTest() {
        Log::SetQuiet(true);
        music = home.path / "Music";
        std::filesystem::create_directories(music / "Rock");
        std::filesystem::create_directories(music / ".cache");
        // The mix covers a hidden file, a file that is not music, an upper-case extension and a
        // file one folder down.
        for (auto f : {"b.mp3", "A.OGG", "notes.txt", ".hidden.mp3", "Rock/x.wav"}) home.Write("Music/" + std::string(f), "x");
        picker.SetResultCallback([this](const std::string& m, const std::string& p) {
            dispatcher.Enqueue([this, m, p] { result = {m, p}; });
        });
    }
    // This body runs before any member is destroyed, so a callback set off by Cancel still finds
    // the dispatcher alive.
    ~BrowserTest() override {
        if (FileBrowser::isOpen()) FileBrowser::Cancel();
    }
    void Frame() { engine.Frame(0.02f); }

    // Declared first because the variables below are built from its path; it is therefore also
    // removed last, after they are restored.
    TempDir home;
    std::filesystem::path music;
    ScopedEnv homeEnv{"HOME", home.path.string()};
    ScopedEnv configEnv{"XDG_CONFIG_HOME", (home.path / "config").string()};
    ScopedEnv pathEnv{"PATH", (home.path / "bin").string()};
    ScopedEnv chooserEnv{"TT_FILE_CHOOSER", ""};
    Engine engine;
    UiSystem ui{engine};
    Dispatcher dispatcher;
    DispatcherSystem system{engine, dispatcher};
    FilePicker picker;
    // Message first, then path. It stays unset until the queued action has run.
    std::optional<std::pair<std::string, std::string>> result;
};

TEST_F(BrowserTest, ListsFoldersThenMusicAndPicksAFile) {
    picker.OpenAudioPicker();
    ASSERT_TRUE(FileBrowser::isOpen());
    EXPECT_EQ(FileBrowser::currentFolder(), music);
    EXPECT_EQ(FileBrowser::shownNames(), (std::vector<std::string>{"Rock", "A.OGG", "b.mp3"}));
    FileBrowser::Choose("Rock");
    EXPECT_EQ(FileBrowser::shownNames(), std::vector<std::string>{"x.wav"});
    FileBrowser::Up();
    Frame();
    Button* row = engine.Find("b.mp3")->GetComponent<Button>();
    ASSERT_NE(row, nullptr);
    row->Press();
    EXPECT_FALSE(FileBrowser::isOpen());
    // Pressing the row closes the browser at once, but the result waits in the dispatcher for this
    // frame.
    Frame();
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, std::make_pair(std::string(), (music / "b.mp3").string()));
    Frame();
    EXPECT_EQ(engine.Find("FileBrowser"), nullptr);
}

TEST_F(BrowserTest, CancelReportsLikeTheSystemChooserAndPagesHoldSevenRows) {
    // Nine new files and x.wav make ten rows: seven on the first page and three on the second.
    for (int i = 0; i < 9; ++i) home.Write("Music/Rock/t" + std::to_string(i) + ".mp3", "x");
    picker.OpenAudioPicker();
    FileBrowser::Choose("Rock");
    EXPECT_EQ(FileBrowser::shownNames().size(), 7u);
    FileBrowser::NextPage();
    EXPECT_EQ(FileBrowser::shownNames(), (std::vector<std::string>{"t7.mp3", "t8.mp3", "x.wav"}));
    engine.Find("Cancel")->GetComponent<Button>()->Press();
    Frame();
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, std::make_pair(std::string("Cancelled"), std::string()));
}

TEST(FileBrowserList, AnUnreadableFolderListsNothing) {
    // Starts as true, so the false below must have been written by List.
    bool readable = true;
    EXPECT_TRUE(FileBrowser::List("/no/such/folder", &readable).empty());
    EXPECT_FALSE(readable);
}

}  // namespace
