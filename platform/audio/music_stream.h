// A song streamed from the decoder process: a worker thread reads its pipe
// into a ring of a few seconds, and stops reading (so the decoder waits)
// while the ring is full. Memory stays the same for a 3-minute song and a
// 70-minute one. Whatever the decoder does (crash, hang, garbage) ends as a
// failure() the player can show; the game only ever reads bytes from a pipe.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_stream.h"
#include "platform/audio/decoder_process.h"

namespace tt {

class MusicStream final : public AudioStream {
public:
    struct Desc {
        std::filesystem::path decoder = decoder_process::Program();
        decoder_process::Limits limits{};
        double answerTimeoutS = 10;   // for its first answer, and silence while it should be writing
        std::size_t bufferFrames = std::size_t(1) << 17;  // about 3 s at 44.1 kHz, 512 KiB
    };

    // Starts the decoder on `file` and waits until it sent its first sound
    // (or failed: null and the reason in *error).
    static std::shared_ptr<MusicStream> Open(const std::filesystem::path& file, Desc desc, std::string* error);
    ~MusicStream() override;
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    double seconds() const override { return seconds_; }
    std::size_t Read(std::int16_t* out, std::size_t frames) override;
    void Seek(double seconds) override;
    bool finished() const override;
    std::string failure() const override;

    std::size_t bufferedFrames() const;

    MusicStream(std::filesystem::path file, Desc desc);  // use Open

private:
    using Lock = std::unique_lock<std::mutex>;
    bool StartDecoder(double from, std::string* error);  // worker side, unlocked
    bool ReadAnswer(std::string* error);
    bool Pump(Lock& lock, double timeoutS);  // one read into the ring; false when the decoder ended
    void Push(const char* bytes, std::size_t size);  // locked
    void EndDecoder(bool kill);  // locked or not: only the worker touches child_
    void Work();

    const std::filesystem::path file_;
    const Desc desc_;
    double seconds_ = 0;
    bool lengthKnown_ = false;  // set before the worker starts, never after

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::int16_t> ring_;
    std::size_t head_ = 0, count_ = 0;  // frames
    std::string partial_;               // bytes of a frame not complete yet
    std::optional<double> seekTo_;
    bool fresh_ = true;                 // at the start, nothing read since
    bool ended_ = false, quit_ = false;
    std::string failure_;

    decoder_process::Child child_;
    std::thread worker_;
};

}  // namespace tt
