/*
 * Runs LoadClip from the URL to the finished clip: the tests put real, broken and odd files in a
 * scratch folder, start the load as a routine on a component, and step engine frames until one of
 * the two handlers answers. Load gathers what the handlers were given into an Outcome, and the
 * tests compare it with tables of cases. The last test needs no engine: it checks the plain
 * functions that split a path into ending and stem and turn the ending into an AudioKind.
 */
#include "platform/device/clip_loader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <cmath>
#include <thread>

#include <sys/stat.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "tests/platform/device/ogg_writer.h"
#include "tests/platform/device/temp_dir.h"

using namespace tt;
using tt::testing::TempDir;

namespace {

// The wave moves 0.05 radians per sample whatever the rate, so the pitch follows the rate: about
// 175 Hz at 22050 and 351 Hz at 44100. The length is cut to whole samples: 0.5 s at 22050 gives
// 11025.
std::vector<float> Sine(float seconds, int rate) {
    std::vector<float> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.4f * std::sin(0.05f * static_cast<float>(i));
    return s;
}

// Does nothing itself; StartRoutine is called on a component, and this one owns the load.
struct Player : Component {};

struct LoaderTest : ::testing::Test {
    LoaderTest() { Log::SetQuiet(true); }

    // Counts instead of flags, so a handler called twice, or both handlers called, gives a sum
    // other than 1.
    struct Outcome {
        int loaded = 0, failed = 0;
        AudioClipPtr clip;
        std::string reason;
    };
    // Loads the way the music player does: the ending picks the kind.
    Outcome Load(const std::string& url) {
        // The handlers hold a reference to this local, so it is valid for them only while Load is
        // running.
        Outcome out;
        AudioKind kind = AudioKindForEnding(FileEnding(url));
        player.StartRoutine(LoadClip(
            url, kind,
            [&](AudioClipPtr c) {
                ++out.loaded;
                out.clip = c;
            },
            [&](const std::string& why) {
                ++out.failed;
                out.reason = why;
            }));
        // Up to 500 turns of at least 2 ms, so a second or more of real time passes as well as 10
        // s of frame time (500 x 0.02). The loop ends as soon as either handler has counted.
        for (int i = 0; i < 500 && out.loaded + out.failed == 0; ++i) {
            engine.Frame(0.02f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // One more frame after the answer, so that a second call from the routine would still be
        // counted before the check.
        engine.Frame(0.02f);
        // A load that never answered shows up here as a sum of 0.
        EXPECT_EQ(out.loaded + out.failed, 1) << url;
        return out;
    }

    // The order of these members matters: the folder is made first and removed last, after the
    // engine is gone, and player is bound to an object made by engine, so engine has to stand
    // above it.
    TempDir dir;
    Engine engine;
    Player& player = engine.CreateObject("player").AddComponent<Player>();
};

TEST_F(LoaderTest, LoadsAWavAndAnOggMadeHere) {
    auto wav = AudioClip::FromSamples("w", Sine(0.5f, 22050), 1, 22050);
    ASSERT_TRUE(wav->SaveWav(dir.path / "engine.wav", nullptr));
    ASSERT_TRUE(tt::testing::WriteOgg(dir.path / "theme.ogg", Sine(1.0f, 44100), 44100));
    struct Case {
        const char* file;
        float seconds;
    };
    // Endings in capitals are the same kinds (cameras and old players write them).
    std::filesystem::copy_file(dir.path / "engine.wav", dir.path / "ENGINE.WAV");
    // The copies need a file system that tells capitals apart; on another one the target would
    // already exist and copy_file would throw.
    std::filesystem::copy_file(dir.path / "theme.ogg", dir.path / "Theme.OGG");
    for (Case c : {Case{"engine.wav", 0.5f}, Case{"theme.ogg", 1.0f}, Case{"ENGINE.WAV", 0.5f}, Case{"Theme.OGG", 1.0f}}) {
        Outcome out = Load("file://" + (dir.path / c.file).string());
        // Must stop the test on failure, because clip is then null and the next lines go through
        // it.
        ASSERT_EQ(out.loaded, 1) << c.file << ": " << out.reason;
        EXPECT_NEAR(out.clip->length(), c.seconds, 0.01f) << c.file;
        EXPECT_EQ(out.clip->name(), FileStem(c.file));
    }
}

TEST_F(LoaderTest, DamagedMissingOrUnsupportedFilesCallTheFailureHandler) {
    std::string junk(4096, '\x5a');
    // Begins with the mark of a real Ogg page, so a look at the first four bytes is not enough to
    // refuse it.
    dir.Write("damaged.ogg", "OggS" + junk);
    // A real WAV whose format tag was overwritten: a header no decoder takes.
    ASSERT_TRUE(AudioClip::FromSamples("w", Sine(0.2f, 22050), 1, 22050)->SaveWav(dir.path / "damaged.wav", nullptr));
    {
        // Opened for reading and writing so that the rest of the file is kept, and in its own
        // block so that the bytes are flushed and the file closed before it is loaded.
        std::fstream f(dir.path / "damaged.wav", std::ios::in | std::ios::out | std::ios::binary);
        // 12 bytes of RIFF header and 8 of chunk name and size come before the format tag when the
        // format chunk is first.
        f.seekp(20);
        f.write("\x77\x77", 2);
    }
    dir.Write("song.MP3", junk);
    dir.Write("noending", junk);
    // Not files at all: each says what it is, and none is opened (a pipe would block).
    ASSERT_EQ(mkfifo((dir.path / "pipe.mp3").c_str(), 0600), 0);
    std::filesystem::create_directories(dir.path / "folder.wav");
    // A link gives the device a name with an audio ending; the loader has to judge what the link
    // leads to.
    std::filesystem::create_symlink("/dev/zero", dir.path / "device.ogg");
    // The ID3 tag that crashed the MP3 decoder and the game with it.
    const char damagedMp3[] = "ID3\x04\x00\x01\x00\x00\x00\x16TIT2TSSE\0\0\0LAME3\xbe\xc4\x22\xab\xd6\x6d\x55";
    // The length is passed because the data holds zero bytes: built from the pointer alone, the
    // string would end after 4 characters. The 1 taken off is the literal's closing zero.
    dir.Write("tags.mp3", std::string(damagedMp3, sizeof damagedMp3 - 1));
    struct Case {
        std::string url;
        const char* reason;  // a part of the reason
    };
    for (const Case& c : {Case{"file://" + (dir.path / "damaged.ogg").string(), "damaged.ogg"},
                          Case{"file://" + (dir.path / "damaged.wav").string(), "damaged.wav"},
                          Case{"file://" + (dir.path / "gone.mp3").string(), "no such file"},
                          Case{"file://" + (dir.path / "pipe.mp3").string(), "pipe.mp3: is a pipe"},
                          Case{"file://" + (dir.path / "folder.wav").string(), "folder.wav: is a folder"},
                          Case{"file://" + (dir.path / "device.ogg").string(), "device.ogg: is a device"},
                          Case{"file://" + (dir.path / "tags.mp3").string(), "tags.mp3: cannot decode"},
                          Case{"file://" + (dir.path / "song.MP3").string(), "\".MP3\" is not a supported"},
                          Case{"file://" + (dir.path / "noending").string(), "\"\" is not a supported"},
                          Case{"https://example.com/song.mp3", "only local"}}) {
        Outcome out = Load(c.url);
        // Together with the sum checked in Load, this also proves that the success handler stayed
        // silent.
        EXPECT_EQ(out.failed, 1) << c.url;
        EXPECT_NE(out.reason.find(c.reason), std::string::npos) << c.url << ": " << out.reason;
    }
}

// FileEnding keeps the dot and the letters as written; capitals are levelled only when the kind is
// chosen, and not for .mp3.
TEST(FileEndings, TheEndingInAnyLetterCaseDecidesTheKindButMp3IsLowerCaseOnly) {
    struct Case {
        const char* path;
        const char* ending;
        const char* stem;
        AudioKind kind;
    };
    for (Case c : {Case{"/music/song.mp3", ".mp3", "song", AudioKind::MPEG},
                   Case{"/music/song.MP3", ".MP3", "song", AudioKind::Unknown},
                   Case{"/music/song.Mp3", ".Mp3", "song", AudioKind::Unknown},
                   Case{"/music/song.WAV", ".WAV", "song", AudioKind::WAV},
                   Case{"/music/song.OGG", ".OGG", "song", AudioKind::OGGVORBIS},
                   Case{"/music/song.Oga", ".Oga", "song", AudioKind::OGGVORBIS},
                   Case{"/music/song.AIFF", ".AIFF", "song", AudioKind::AIFF},
                   Case{"/music/song.XM", ".XM", "song", AudioKind::XM},
                   Case{"/music/song.S3M", ".S3M", "song", AudioKind::S3M},
                   Case{"/music/a.b/track", "", "track", AudioKind::Unknown},
                   Case{"mix.tar.ogg", ".ogg", "mix.tar", AudioKind::OGGVORBIS},
                   Case{"x.oga", ".oga", "x", AudioKind::OGGVORBIS},
                   Case{"x.mogg", ".mogg", "x", AudioKind::OGGVORBIS},
                   Case{"x.aiff", ".aiff", "x", AudioKind::AIFF},
                   Case{"x.xm", ".xm", "x", AudioKind::XM},
                   Case{"x.it", ".it", "x", AudioKind::IT},
                   Case{"x.s3m", ".s3m", "x", AudioKind::S3M},
                   Case{"x.xma", ".xma", "x", AudioKind::XMA},
                   Case{"x.wav", ".wav", "x", AudioKind::WAV},
                   Case{"x.flac", ".flac", "x", AudioKind::Unknown}}) {
        // The last dot of the file name splits it: "mix.tar.ogg" gives ".ogg" and "mix.tar". In
        // "/music/a.b/track" the only dot belongs to a folder, so the ending is empty and the stem
        // is "track".
        EXPECT_EQ(FileEnding(c.path), c.ending) << c.path;
        EXPECT_EQ(FileStem(c.path), c.stem) << c.path;
        EXPECT_EQ(AudioKindForEnding(FileEnding(c.path)), c.kind) << c.path;
    }
}

}  // namespace
