// The music player in its canvas, with the real picker (a chooser program
// standing in for the desktop's), the permission service, the dispatcher and
// the clip loader; music files are written by the test.
#include "shell/music_player.h"

#include <chrono>
#include <cmath>
#include <thread>

#include <sys/stat.h>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/device/dispatcher.h"
#include "platform/device/file_picker.h"
#include "platform/device/permissions.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shell/game_keys.h"
#include "shell/music_canvas.h"
#include "shell_fixture.h"
#include "tests/platform/device/ogg_writer.h"
#include "tests/platform/device/temp_dir.h"
#include "tests/shell/music_files.h"

using namespace tt;
using tt::testing::ScopedEnv;
using tt::testing::TempDir;

namespace {

class MusicPlayerTest : public tt::testing::ShellTest {
protected:
    // The base class comes first because the dispatcher is built on its engine.
    void SetUp() override {
        ShellTest::SetUp();
        Log::SetQuiet(true);
        dispatcher_ = std::make_unique<DispatcherSystem>(engine());
        std::filesystem::create_directories(files.path / "Music");
        // The chooser prints what the test put in "answer" and exits with "code".
        chooser_ = files.Script("chooser", "touch '" + (files.path / "opened").string() + "'\ncat '" +
                                               (files.path / "answer").string() + "'\nexit $(cat '" +
                                               (files.path / "code").string() + "')");
        env_ = std::make_unique<ScopedEnv>("TT_FILE_CHOOSER", chooser_.string());
        // The translator is created before the canvas, whose texts depend on the language.
        SceneRegistry::Register("MusicTest", [](Scene& s) {
            s.CreateObject("Translator").AddComponent<Translator>();
            BuildMusicCanvas(s);
        });
    }
    // Pending picker and permission work is waited for first, while the dispatcher that takes its
    // results still exists. The policy belongs to a singleton and has to be put back for the next
    // test. The dispatcher goes before the base class ends the engine.
    void TearDown() override {
        FilePicker::Instance().WaitIdle();
        PermissionService::Instance().WaitIdle();
        PermissionService::Instance().SetPolicy(PermissionService::Policy::Granted);
        dispatcher_.reset();
        ShellTest::TearDown();
    }
    // The language is stored before the scene loads, so the translator finds it at its start. A
    // fatal assertion leaves only this helper, not the test that called it.
    void Open(int language = 0) {
        store().SetInt(keys::kLanguage, language);
        engine().LoadSceneNow("MusicTest");
        engine().Frame(0.02f);
        player = engine().FindObjectOfType<AudioPickerDemo>();
        ASSERT_NE(player, nullptr);
    }
    // The chooser's next answer.
    void WillPick(const std::string& path, int exitCode = 0) {
        files.Write("answer", path.empty() ? "" : path + "\n");
        files.Write("code", std::to_string(exitCode));
        std::filesystem::remove(files.path / "opened");
    }
    bool ChooserOpened() const { return std::filesystem::exists(files.path / "opened"); }
    void Press(const char* name) {
        GameObject* o = engine().Find(name);
        ASSERT_NE(o, nullptr) << name;
        o->GetComponent<Button>()->Press();
    }
    // Frames until the status line stops saying it is busy (or 5 s pass).
    void Settle() {
        // Picking and loading go on outside the frames, so real time has to pass as well, hence
        // the sleep. If the limit is reached the helper just returns, and the caller's next
        // expectation reports the state it finds.
        for (int i = 0; i < 500; ++i) {
            engine().Frame(0.02f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            bool busy = FilePicker::Instance().busy() || Dispatcher::Instance().pending() > 0 ||
                        status().find("Loading") != std::string::npos ||
                        status().find("Carregando") != std::string::npos || status().find("Asking") != std::string::npos;
            // At least seven frames run, because right after a press the work may not have begun
            // and nothing would look busy yet.
            if (!busy && i > 5) return;
        }
    }
    std::string status() const { return player->statusText ? player->statusText->text : ""; }
    AudioSource& source() const { return *player->audioSource; }

    std::filesystem::path Song(const std::string& name) const { return files.path / "Music" / name; }
    void WriteOgg(const std::string& name) const {
        // One second of sound at 44100 samples a second. A step of 0.06 radians per sample makes a
        // tone of about 421 Hz.
        std::vector<float> s(44100);
        for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.3f * std::sin(0.06f * static_cast<float>(i));
        ASSERT_TRUE(tt::testing::WriteOgg(Song(name), s, 44100));
    }

    // The ID3 tag that crashed the MP3 decoder, and the game with it.
    void WriteDamagedMp3(const std::string& name) const {
        const char bytes[] = "ID3\x04\x00\x01\x00\x00\x00\x16TIT2TSSE\0\0\0LAME3\xbe\xc4\x22\xab\xd6\x6d\x55";
        // The bytes contain zeros, so the length is passed explicitly; a string built from the
        // pointer alone would end at the first one. The -1 leaves out the literal's own
        // terminator.
        files.Write("Music/" + name, std::string(bytes, sizeof bytes - 1));
    }

    TempDir files;
    AudioPickerDemo* player = nullptr;

private:
    std::unique_ptr<DispatcherSystem> dispatcher_;
    std::filesystem::path chooser_;
    std::unique_ptr<ScopedEnv> env_;
};

TEST_F(MusicPlayerTest, PermissionGrantedAskedOrDeniedDecidesWhetherThePickerOpens) {
    WriteOgg("theme.ogg");
    struct Case {
        PermissionService::Policy policy;
        bool opens;
        const char* status;  // after choosing
        bool askButton;
    };
    for (Case c : {Case{PermissionService::Policy::Granted, true, "theme", false},
                   Case{PermissionService::Policy::AskThenGrant, true, "theme", false},
                   Case{PermissionService::Policy::Deny, false, "Permission deny by user!", true}}) {
        // The policy is set before the canvas opens, so the player meets it from its first frame.
        PermissionService::Instance().SetPolicy(c.policy);
        Open();
        WillPick(Song("theme.ogg").string());
        Press("chooseMusicButton");
        Settle();
        EXPECT_EQ(ChooserOpened(), c.opens) << status();
        EXPECT_EQ(status(), c.status);
        EXPECT_EQ(source().isPlaying(), c.opens);
        // The ask button can be pressed only after a refusal; in the other two cases it stays
        // disabled.
        EXPECT_EQ(player->permission->askPermissionButton->interactable, c.askButton);
        // The old canvas is destroyed and a frame run to carry that out, so the next Open finds
        // the new player and not this one.
        Destroy(AnimPanel::CanvasMusic);
        engine().Frame(0.02f);
    }
    // After a refusal the ask button asks again; a grant then opens the picker at once.
    Open();
    Press("chooseMusicButton");
    Settle();
    ASSERT_FALSE(ChooserOpened());
    PermissionService::Instance().SetPolicy(PermissionService::Policy::AskThenGrant);
    WillPick(Song("theme.ogg").string());
    // This single press covers both steps, the question and the picker; chooseMusicButton is not
    // pressed again.
    Press("askPermissionButton");
    Settle();
    EXPECT_TRUE(ChooserOpened());
    EXPECT_EQ(status(), "theme");
}

TEST_F(MusicPlayerTest, EachPickShowsWhatHappenedInThePlayersLanguage) {
    WriteOgg("good.ogg");
    ASSERT_TRUE(tt::testing::WriteMp3(Song("road.mp3")));
    ASSERT_TRUE(tt::testing::WriteXm(Song("chip.xm")));
    // Both files are refused by their names, so their content does not matter. "broken.ogg" is the
    // opposite case: its ending is accepted and only loading it fails.
    files.Write("Music/LOUD.MP3", "not looked at");
    files.Write("Music/noending", "not looked at");
    files.Write("Music/broken.ogg", "OggS" + std::string(3000, '\x11'));
    const std::string broken = "file://" + Song("broken.ogg").string();
    WriteDamagedMp3("tags.mp3");
    const std::string tags = "file://" + Song("tags.mp3").string();
    std::filesystem::copy_file(Song("good.ogg"), Song("LOUD.OGG"));
    // Opening a named pipe for reading normally waits for a writer, and there is none here. The
    // player has to answer with an error instead of hanging.
    ASSERT_EQ(mkfifo(Song("pipe.ogg").c_str(), 0600), 0);
    struct Case {
        int language;  // 0 English, 1 Portuguese
        std::string pick;
        int exitCode;
        std::string status;
        bool plays;
    };
    const Case cases[] = {
        {0, "", 1, "Local: Cancelled", false},
        {0, Song("LOUD.MP3").string(), 0, "Unsupported format: .MP3", false},
        {1, Song("LOUD.MP3").string(), 0, "Formato não suportado: .MP3", false},
        {0, Song("noending").string(), 0, "Unsupported format: ", false},
        {0, Song("broken.ogg").string(), 0, "Error: " + broken, false},
        {1, Song("broken.ogg").string(), 0, "Erro: " + broken, false},
        {0, Song("tags.mp3").string(), 0, "Error: " + tags, false},  // crashed the game once
        {1, Song("tags.mp3").string(), 0, "Erro: " + tags, false},
        {0, Song("pipe.ogg").string(), 0, "Error: file://" + Song("pipe.ogg").string(), false},
        {0, Song("LOUD.OGG").string(), 0, "LOUD", true},
        {0, Song("good.ogg").string(), 0, "good", true},
        {0, Song("road.mp3").string(), 0, "road", true},
        {0, Song("chip.xm").string(), 0, "chip", true},
    };
    for (const Case& c : cases) {
        Open(c.language);
        WillPick(c.pick, c.exitCode);
        Press("chooseMusicButton");
        Settle();
        EXPECT_EQ(status(), c.status) << c.pick;
        EXPECT_EQ(source().isPlaying(), c.plays) << c.pick;
        Destroy(AnimPanel::CanvasMusic);
        engine().Frame(0.02f);
    }
}

TEST_F(MusicPlayerTest, PlayPausesAndResumesStopRestartsAndANewChoiceStopsTheOldSong) {
    WriteOgg("one.ogg");
    Open();
    Press("playButton");
    // With no clip chosen, play only leaves a hint in the status line.
    EXPECT_EQ(status(), "Choose a song first!");
    WillPick(Song("one.ogg").string());
    Press("chooseMusicButton");
    Settle();
    ASSERT_TRUE(source().isPlaying());
    Press("playButton");
    // The same button pauses and resumes, and the status line follows: "Paused: one", then "one"
    // again.
    EXPECT_EQ(status(), "Paused: one");
    EXPECT_TRUE(source().isPaused());
    Press("playButton");
    EXPECT_EQ(status(), "one");
    EXPECT_TRUE(source().isPlaying());
    Press("stopButton");
    EXPECT_FALSE(source().isPlaying());
    EXPECT_EQ(status(), "one");  // stop leaves the line as it was
    // A cancelled choice leaves the old song stopped but on the source.
    Press("playButton");
    // Choosing stops the current song even when the chooser is then cancelled. The clip stays on
    // the source, so it is silent but not lost.
    WillPick("", 1);
    Press("chooseMusicButton");
    Settle();
    EXPECT_FALSE(source().isPlaying());
    EXPECT_NE(source().clip, nullptr);
}

TEST_F(MusicPlayerTest, TheLastSongIsOfferedAfterARestartWhileItStillExists) {
    WriteOgg("favourite.ogg");
    Open();
    ASSERT_NE(player->lastMusicButton, nullptr);
    // With no song remembered in the store, the button exists but is hidden.
    EXPECT_FALSE(player->lastMusicButton->gameObject().activeSelf());
    WillPick(Song("favourite.ogg").string());
    Press("chooseMusicButton");
    Settle();
    // The full path is remembered, so a later run can load the file without the chooser.
    EXPECT_EQ(store().GetString(keys::kMusicFile), Song("favourite.ogg").string());

    // A new run: a fresh canvas offers it, and one press plays it without the chooser.
    Destroy(AnimPanel::CanvasMusic);
    engine().Frame(0.02f);
    Open();
    ASSERT_TRUE(player->lastMusicButton->gameObject().activeSelf());
    EXPECT_EQ(player->lastMusicText->text, "Play again: favourite");
    // Sets a trap: if the button opened the chooser after all, the marker would appear and the
    // cancelled answer would leave nothing playing.
    WillPick("", 1);
    Press("lastMusicButton");
    Settle();
    EXPECT_FALSE(ChooserOpened());
    EXPECT_TRUE(source().isPlaying());
    EXPECT_EQ(status(), "favourite");

    // Gone from the disk: not offered.
    Destroy(AnimPanel::CanvasMusic);
    engine().Frame(0.02f);
    // Removed before the canvas is built again, since the offer is decided when it opens.
    std::filesystem::remove(Song("favourite.ogg"));
    Open();
    EXPECT_FALSE(player->lastMusicButton->gameObject().activeSelf());
}

TEST_F(MusicPlayerTest, ARememberedSongThatWasDamagedSinceSaysSoEachTimeAndTheGameGoesOn) {
    WriteOgg("favourite.ogg");
    Open();
    WillPick(Song("favourite.ogg").string());
    Press("chooseMusicButton");
    Settle();
    ASSERT_EQ(store().GetString(keys::kMusicFile), Song("favourite.ogg").string());
    Destroy(AnimPanel::CanvasMusic);
    engine().Frame(0.02f);

    // The file is overwritten by the damaged MP3's bytes: "Play again" crashed on it.
    WriteDamagedMp3("favourite.ogg");
    Open();
    // The offer depends on the file being there, not on its content, so the damaged song is still
    // offered.
    ASSERT_TRUE(player->lastMusicButton->gameObject().activeSelf());
    // Pressed twice, because the first failure must neither use up the button nor leave the player
    // stuck in loading.
    for (int press = 0; press < 2; ++press) {
        Press("lastMusicButton");
        Settle();
        EXPECT_EQ(status(), "Error: file://" + Song("favourite.ogg").string()) << press;
        EXPECT_FALSE(source().isPlaying());
    }
    // A sound file afterwards shows that the failed loads have not spoilt the player for the next
    // song.
    WriteOgg("other.ogg");
    WillPick(Song("other.ogg").string());
    Press("chooseMusicButton");
    Settle();
    EXPECT_EQ(status(), "other");
    EXPECT_TRUE(source().isPlaying());
}

TEST_F(MusicPlayerTest, ASongWhoseDecodingBreaksOffPartWaySaysSo) {
    WriteOgg("good.ogg");
    // A decoder that sends a tenth of a second and then crashes.
    auto decoder = files.Script("decoder", "printf 'tt-pcm 44100 2 60.000\\n'; head -c 17640 /dev/zero; kill -SEGV $$");
    ScopedEnv env("TT_MUSIC_DECODER", decoder.string());
    Open();
    WillPick(Song("good.ogg").string());
    Press("chooseMusicButton");
    Settle();
    // Loading succeeds and the song begins, so Settle can return with "good" on show. The failure
    // comes only while it plays; this waits for the line to change, for at most 500 frames.
    for (int i = 0; i < 500 && status() == "good"; ++i) {
        engine().Frame(0.02f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    engine().Frame(0.02f);
    EXPECT_EQ(status(), "Error: file://" + Song("good.ogg").string());
    EXPECT_FALSE(source().isPlaying());
}

}  // namespace
