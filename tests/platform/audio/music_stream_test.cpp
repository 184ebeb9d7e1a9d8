// Music streamed from the decoder process: what arrives, how it ends, and
// that whatever the decoder does (crash, hang, nonsense) reaches the game
// only as a reason. Decoder doubles are small shell scripts.
#include "platform/audio/music_stream.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"
#include "tests/platform/audio/audio_fixture.h"
#include "tests/platform/audio/music_inputs.h"

using namespace tt;
using tt::testing::MusicDir;

namespace {

// Reads until the stream ends or fails (or `seconds` of waiting pass).
std::vector<std::int16_t> ReadAll(AudioStream& stream, double seconds = 10) {
    // Read counts frames, while the vector counts 16-bit samples. A frame is a left and a right
    // sample, so 4096 frames need 8192 entries, and n frames read add n * 2 samples to the result.
    std::vector<std::int16_t> all, block(2 * 4096);
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    // The deadline is the way out for a stream that neither ends nor fails. What was read so far
    // is returned then, so callers check finished() or failure() themselves to learn how the loop
    // ended.
    while (!stream.finished() && stream.failure().empty() && std::chrono::steady_clock::now() < until) {
        std::size_t n = stream.Read(block.data(), 4096);
        all.insert(all.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n * 2));
        // An empty read is not the end: the decoder may simply not have delivered yet. The short
        // sleep gives it time instead of spinning.
        if (n == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return all;
}

TEST(MusicStream, AWavArrivesWholeAndEndsAtItsLength) {
    MusicDir dir;
    // 1.5 s at 44100 Hz is 66150 mono samples, so 132300 interleaved samples are expected from the
    // stream.
    auto tone = tt::testing::Tone("t", 1.5f, 441, 44100);
    ASSERT_TRUE(tone->SaveWav(dir.path / "tone.wav", nullptr));
    std::string error;
    auto stream = MusicStream::Open(dir.path / "tone.wav", {}, &error);
    ASSERT_TRUE(stream) << error;
    EXPECT_NEAR(stream->seconds(), 1.5, 0.01);
    std::vector<std::int16_t> pcm = ReadAll(*stream);
    EXPECT_TRUE(stream->finished()) << stream->failure();
    ASSERT_EQ(pcm.size(), tone->pcm().size() * 2);  // mono becomes stereo
    // A period of 441 Hz is 100 samples, so a stride of 997 lands 3 samples earlier in the wave at
    // each check and compares many phases with few steps.
    for (std::size_t i = 0; i < tone->pcm().size(); i += 997) {
        EXPECT_NEAR(pcm[i * 2], tone->pcm()[i], 2) << i;
        EXPECT_EQ(pcm[i * 2], pcm[i * 2 + 1]) << i;
    }
    // Seeking plays on from there: the rest of the song, to the frame.
    stream->Seek(1.0);
    // Half a second is left after 1.0 s: 22050 frames, or 44100 samples, which is 66150 * 2 / 3. A
    // stream that has already finished must accept a seek and deliver again.
    EXPECT_EQ(ReadAll(*stream).size(), tone->pcm().size() * 2 / 3);
    stream->Seek(0);
    EXPECT_EQ(ReadAll(*stream).size(), tone->pcm().size() * 2);
}

TEST(MusicStream, PlaysOnAfterTheThreadThatOpenedItHasEnded) {
    // The loader opens songs on a worker thread that ends at once.
    MusicDir dir;
    auto song = dir.path / "twenty.wav";
    ASSERT_TRUE(tt::testing::Tone("t", 20.0f)->SaveWav(song, nullptr));
    std::shared_ptr<MusicStream> stream;
    std::string error;
    // The join matters: the opening thread is gone before the first read, so whatever is bound to
    // its life has ended with it.
    std::thread([&] { stream = MusicStream::Open(song, {}, &error); }).join();
    ASSERT_TRUE(stream) << error;
    // Gives anything triggered by that thread's end time to take effect before reading begins.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // 882000 frames, or 1764000 samples. A decoder lost early would leave the count short.
    EXPECT_EQ(ReadAll(*stream, 30).size(), 20u * 44100u * 2u);
    EXPECT_TRUE(stream->finished()) << stream->failure();
}

TEST(MusicStream, WhateverTheDecoderDoesEndsAsAReason) {
    MusicDir dir;
    auto song = dir.Write("song.ogg", "not looked at by the doubles");
    // The header line is followed by 17640 zero bytes: 8820 samples of 16 bits, or 4410 stereo
    // frames, which is 0.1 s. The doubled backslash leaves the newline escape to the shell's
    // printf, and the closing semicolon lets a case append how the decoder ends.
    const std::string answer = "printf 'tt-pcm 44100 2 1.000\\n'; head -c 17640 /dev/zero; ";
    struct Case {
        const char* what;
        std::string script;
        bool opens;          // the first sound arrived
        const char* reason;  // a part of the reason
    };
    // The first seven doubles fail before any sound, so Open itself returns null with the reason.
    // The last three send sound first, so Open succeeds and the failure shows up only while
    // reading. With exec the sleep takes the shell's place, leaving one process instead of a shell
    // with a child.
    const Case cases[] = {
        {"crashes before answering", "kill -SEGV $$", false, "crashed (signal 11"},
        {"refuses the file", "echo 'error cannot decode: no music here'; exit 1", false, "no music here"},
        {"answers nonsense", "echo hello", false, "no answer"},
        {"answers a shape the mixer cannot take", "echo 'tt-pcm 8000 1 1.0'", false, "unexpected shape"},
        {"answers a line without end", "head -c 100000 /dev/zero", false, "no answer"},
        {"never answers", "exec sleep 30", false, "did not answer"},
        {"answers and ends without sound", "echo 'tt-pcm 44100 2 1.0'", false, "holds no sound"},
        {"crashes part-way", answer + "kill -SEGV $$", true, "crashed (signal 11"},
        {"stops writing part-way", answer + "exec sleep 30", true, "did not answer"},
        {"exits badly part-way", answer + "exit 3", true, "code 3"},
    };
    for (const Case& c : cases) {
        MusicStream::Desc desc;
        desc.decoder = dir.Script("decoder", c.script);
        // The doubles that hang would sleep for 30 s, and the short limit makes the stream give up
        // on them long before that.
        desc.answerTimeoutS = 0.5;
        std::string error;
        auto stream = MusicStream::Open(song, desc, &error);
        ASSERT_EQ(stream != nullptr, c.opens) << c.what << ": " << error;
        // The reason has two homes: the error string when Open refuses, and failure() when the
        // stream breaks after it was opened.
        std::string reason = error;
        if (stream) {
            EXPECT_EQ(ReadAll(*stream).size(), 17640u / 2) << c.what;  // what came before still plays
            // A broken stream must not look like a song that reached its end, or the game could
            // not tell the two apart.
            EXPECT_FALSE(stream->finished()) << c.what;
            reason = stream->failure();
        }
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
    }
}

TEST(MusicStream, TheDecoderRefusesWhatIsNotAFileAndWhatItCannotDecode) {
    MusicDir dir;
    const std::string fifo = (dir.path / "pipe.mp3").string();
    // Opening a pipe for reading normally blocks until a writer appears, and here none ever does.
    // It has to be recognised by its type instead of being opened like a song.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directories(dir.path / "folder.ogg");
    struct Case {
        std::filesystem::path file;
        const char* reason;
    };
    // The first four are refused for what the path is, whatever their extension says. The last two
    // are regular files whose content fails: the junk begins with the Ogg page marker, so a look
    // at the first four bytes alone would accept it.
    for (const Case& c : {Case{dir.path / "gone.ogg", "no such file"}, Case{dir.path / "folder.ogg", "is a folder"},
                          Case{fifo, "is a pipe"}, Case{"/dev/zero", "is a device"},
                          Case{tt::testing::WriteDamagedId3Mp3(dir.path / "tags.mp3"), "cannot decode"},
                          Case{dir.Write("junk.ogg", "OggS" + std::string(4000, 'x')), "cannot decode"}}) {
        std::string error;
        auto stream = MusicStream::Open(c.file, {}, &error);
        // A plain expectation, not an assertion, so one wrong answer does not hide the results for
        // the remaining files.
        EXPECT_EQ(stream, nullptr) << c.file;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << ": " << error;
    }
}

// The resident memory of this process, in MiB.
double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    double kb = 0;
    // Reads word by word until the VmRSS key and takes the number after it, which the kernel gives
    // in kB. If the key never turns up, the result is 0.
    while (status >> key)
        if (key == "VmRSS:" && status >> kb) break;
    return kb / 1024;
}

TEST(MusicStream, ASeventyMinuteSongIsNotHeldInMemory) {
    MusicDir dir;
    auto song = tt::testing::WriteSilentWav(dir.path / "long.wav", 70 * 60);
    // Measured after the file is written, so memory used for writing it is not charged to the
    // stream.
    const double before = ResidentMiB();
    std::string error;
    AudioClipPtr clip = AudioClip::OpenMusic(song, &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_NEAR(clip->length(), 70 * 60, 1);
    std::vector<std::int16_t> block(2 * 44100);
    // Only reads that brought frames are counted, so an empty read is tried again. The loop also
    // stops if the clip loses its stream, which the last check then reports.
    for (int second = 0; clip->stream() && second < 20;)
        if (clip->stream()->Read(block.data(), 44100) > 0) ++second;
    // The whole song would be 740 MB decoded; a few seconds of it are held.
    EXPECT_LT(ResidentMiB() - before, 64) << "before " << before << " MiB";
    EXPECT_NE(clip->stream(), nullptr);
}

// A stream of silence that notes the thread it ends on.
struct EndlessSilence : AudioStream {
    // Points into the test's own frame, so that variable must outlive the stream.
    std::thread::id* endedOn;
    explicit EndlessSilence(std::thread::id* where) : endedOn(where) {}
    // Runs on whichever thread drops the last reference, and that thread is what the test wants to
    // know.
    ~EndlessSilence() override { *endedOn = std::this_thread::get_id(); }
    double seconds() const override { return 0; }
    std::size_t Read(std::int16_t* out, std::size_t frames) override {
        // Fills both channels, hence frames * 2, and skips the writing when there is no buffer.
        // The full count is reported either way, so the stream never runs dry.
        if (out) std::fill(out, out + frames * 2, std::int16_t(0));
        return frames;
    }
    void Seek(double) override {}
    bool finished() const override { return false; }
    std::string failure() const override { return {}; }
};

TEST(MusicStream, AStreamThatEndsOnTheAudioThreadIsLetGoOnTheMainThread) {
    // Ending a stream waits for its decoder: the device's thread must not.
    std::thread::id endedOn;
    // Declared after endedOn and therefore destroyed before it, so a stream still held by the
    // mixer at that point writes to a living variable.
    Mixer mixer;
    // The test keeps no reference to the stream or the clip. Otherwise its own copy would decide
    // where the destructor runs.
    std::uint64_t voice = mixer.Start(1, AudioClip::FromStream("s", std::make_shared<EndlessSilence>(&endedOn)), 1, 1,
                                      false, false);
    ASSERT_NE(voice, 0u);
    mixer.Stop(voice);
    std::vector<std::int16_t> out(2 * 1024);
    // Takes the part of the device's thread. Eight blocks of 1024 frames are 8192 frames, about
    // 0.19 s at 44100 Hz, which leaves room for the fade after the stop.
    std::thread([&] {
        for (int i = 0; i < 8; ++i) mixer.Render(out.data(), 1024);  // fades out and reaps it
    }).join();
    EXPECT_EQ(mixer.Count(), 0);
    // A default id belongs to no thread, so equality means the destructor has not run yet,
    // although the voice is already gone from the count.
    EXPECT_EQ(endedOn, std::thread::id());
    // Called on the test's thread, which becomes the one that destroys the stream.
    mixer.ReleaseEnded();
    EXPECT_EQ(endedOn, std::this_thread::get_id());
}

struct StreamedSource : tt::testing::AudioFixture {
    void Play(float seconds) {
        // The small slack keeps rounding in the summed t from adding a frame: Play(0.5f) is 25
        // frames of 0.02 s.
        for (float t = 0; t < seconds - 1e-4f; t += 0.02f) {
            engine.Frame(0.02f);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));  // as fast as a player hears it
        }
    }
    MusicDir dir;
};

TEST_F(StreamedSource, PlaysEndsLoopsAndRestartsLikeAClipInMemory) {
    ASSERT_TRUE(tt::testing::Tone("t", 1.0f)->SaveWav(dir.path / "one.wav", nullptr));
    std::string error;
    source.clip = AudioClip::OpenMusic(dir.path / "one.wav", &error);
    ASSERT_TRUE(source.clip) << error;
    source.Play();
    Play(0.5f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.5f, 0.05f);
    source.Pause();
    Play(0.5f);
    EXPECT_NEAR(source.time(), 0.5f, 0.05f);
    source.UnPause();
    // With the 0.5 s before the pause this makes 1.2 s of playing for a 1 s clip. The paused half
    // second does not count.
    Play(0.7f);
    EXPECT_FALSE(source.isPlaying());  // ended at its length
    source.loop = true;
    source.Play();
    Play(1.3f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_LT(source.time(), 0.8f);  // round again (the decoder restarts, which takes a moment)
    source.Stop();
    source.loop = false;
    source.Play();  // from the beginning after a stop
    Play(0.2f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_LT(source.time(), 0.25f);
}

}  // namespace
