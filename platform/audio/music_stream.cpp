/*
 * Runs a decoder child process and carries its sound from a pipe through a ring buffer to whoever
 * calls Read. Open starts the child and pumps the first sound on the caller's thread; only then
 * does the worker start, and from there it alone handles the child until the destructor has joined
 * it. The mutex guards the ring, the flags and the pending seek, and is released around polls,
 * pipe reads and process calls so that Read and Seek are not held up. Seek only leaves a request,
 * which the worker meets by starting a new decoder at that position.
 */
#include "platform/audio/music_stream.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/audio/decoder_answer.h"
#include "platform/audio/sdl_audio.h"

namespace tt {
namespace {

constexpr std::size_t kFrameBytes = 2 * sizeof(std::int16_t);

using Clock = std::chrono::steady_clock;

int MillisLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 20));  // short slices: a seek or an end is not kept waiting
}

Clock::time_point After(double seconds) {
    return Clock::now() + std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

std::string TimedOut(double seconds) {
    return "the decoder did not answer within " + std::to_string(static_cast<int>(std::lround(seconds))) + " s";
}

}  // namespace

// The ring counts samples, two to a frame, so its capacity in frames is half its size everywhere
// below. The 1024-frame floor also keeps that capacity, a divisor in Push and Read, from being
// zero.
MusicStream::MusicStream(std::filesystem::path file, Desc desc)
    : file_(std::move(file)), desc_(std::move(desc)), ring_(std::max<std::size_t>(desc_.bufferFrames, 1024) * 2) {}

std::shared_ptr<MusicStream> MusicStream::Open(const std::filesystem::path& file, Desc desc, std::string* error) {
    auto stream = std::make_shared<MusicStream>(file, std::move(desc));
    std::string why;
    if (!stream->StartDecoder(0, &why)) {
        *error = why;
        return nullptr;
    }
    {
        Lock lock(stream->mutex_);
        // One read may bring less than a whole frame, so this goes on until a frame is in the ring
        // or the decoder has ended or failed.
        while (stream->count_ == 0 && stream->failure_.empty() && !stream->ended_)
            if (!stream->Pump(lock, stream->desc_.answerTimeoutS)) break;
        if (stream->count_ == 0) {
            *error = stream->failure_.empty() ? "the file holds no sound" : stream->failure_;
            lock.unlock();
            stream->EndDecoder(true);
            return nullptr;
        }
    }
    stream->worker_ = std::thread(&MusicStream::Work, stream.get());
    return stream;
}

MusicStream::~MusicStream() {
    {
        Lock lock(mutex_);
        // Set under the mutex, so a worker between testing its wait condition and going to sleep
        // cannot miss it. The join must come before EndDecoder, because child_ has no lock of its
        // own.
        quit_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    EndDecoder(true);
}

bool MusicStream::StartDecoder(double from, std::string* error) {
    char at[32];
    std::snprintf(at, sizeof at, "%.3f", std::max(0.0, from));
    if (!decoder_process::Start({desc_.decoder.string(), "--from", at, file_.string()}, desc_.limits, &child_, error))
        return false;
    if (ReadAnswer(error)) return true;
    EndDecoder(true);
    return false;
}

// The first line; what follows it in the same read is already sound.
bool MusicStream::ReadAnswer(std::string* error) {
    std::string line;
    const auto deadline = After(desc_.answerTimeoutS);
    while (line.find('\n') == std::string::npos) {
        // Checked on each pass, at most about 20 ms apart, so the destructor need not wait out the
        // whole answer timeout.
        if (Lock lock(mutex_); quit_) {
            *error = "stopped by the game";
            return false;
        }
        if (line.size() > decoder_answer::kMaxLine) {
            *error = "the decoder gave no answer it could be asked for";
            return false;
        }
        pollfd p{child_.out, POLLIN, 0};
        int ready = poll(&p, 1, MillisLeft(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) {
            // Zero from poll means only that one short slice ran out; the deadline decides whether
            // the decoder is too late.
            if (Clock::now() < deadline) continue;
            *error = TimedOut(desc_.answerTimeoutS);
            return false;
        }
        char buf[4096];
        ssize_t n = read(child_.out, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            std::string why = decoder_process::Reap(child_, false);
            *error = why.empty() ? "the decoder ended without an answer" : why;
            return false;
        }
        line.append(buf, static_cast<std::size_t>(n));
    }
    std::size_t eol = line.find('\n');
    int rate = 0, channels = 0;
    double seconds = 0;
    std::string refused;
    if (!decoder_answer::Parse(line.substr(0, eol), &rate, &channels, &seconds, &refused)) {
        *error = "the decoder gave no answer it could be asked for";
        return false;
    }
    if (!refused.empty()) {
        *error = refused;
        return false;
    }
    if (rate != sdl_audio::kRate || channels != 2 || !std::isfinite(seconds) || seconds < 0) {
        *error = "the decoder sent sound of an unexpected shape";
        return false;
    }
    if (!lengthKnown_) seconds_ = seconds;  // from the first start only: the mixer reads it
    lengthKnown_ = true;
    Lock lock(mutex_);
    // With a 20-byte answer line (newline included) in a 4096-byte read, eol is 19 and 4096 - 19 -
    // 1 = 4076 bytes, or 1019 frames, go to the ring.
    Push(line.data() + eol + 1, line.size() - eol - 1);
    return true;
}

void MusicStream::Push(const char* bytes, std::size_t size) {
    partial_.append(bytes, size);
    const std::size_t cap = ring_.size() / 2;
    // Takes whole frames only, and no more than fit. Ten bytes give two frames of four; the other
    // two bytes stay in partial_ until the next read completes them, which keeps left and right
    // from swapping.
    std::size_t frames = std::min(partial_.size() / kFrameBytes, cap - count_);
    for (std::size_t i = 0; i < frames; ++i) {
        std::size_t at = (head_ + count_) % cap;
        std::memcpy(&ring_[at * 2], partial_.data() + i * kFrameBytes, kFrameBytes);
        ++count_;
    }
    partial_.erase(0, frames * kFrameBytes);
}

bool MusicStream::Pump(Lock& lock, double timeoutS) {
    // Measured before unlocking, and still valid afterwards: Read and Seek can only make more
    // room, and this thread is the one that fills the ring.
    const std::size_t room = (ring_.size() / 2 - count_) * kFrameBytes;
    const int fd = child_.out;
    lock.unlock();
    const auto deadline = After(timeoutS);
    char buf[65536];
    ssize_t n = -1;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        int ready = poll(&p, 1, MillisLeft(deadline));
        if (ready > 0) {
            // The size asked for must not be zero, since read would then return 0, which is taken
            // below for the end of the sound.
            n = read(fd, buf, std::min(sizeof buf, std::max(room, kFrameBytes)));
            if (n >= 0 || errno != EINTR) break;
            continue;
        }
        if (ready < 0 && errno == EINTR) continue;
        lock.lock();
        bool interrupted = quit_ || seekTo_;
        lock.unlock();
        if (interrupted) {
            lock.lock();
            return true;
        }
        if (Clock::now() >= deadline) break;
    }
    lock.lock();
    if (quit_ || seekTo_) return true;  // what it said no longer matters
    if (n > 0) {
        Push(buf, static_cast<std::size_t>(n));
        return true;
    }
    lock.unlock();
    // n is still -1 when the deadline passed, and such a decoder has to be killed; 0 means it
    // closed the pipe, so it is reaped for its exit reason instead.
    const bool stalled = n < 0;
    std::string why = decoder_process::Reap(child_, stalled);
    lock.lock();
    // A seek may have come while the lock was open for Reap, and it has already cleared ended_ and
    // failure_. Setting them now would put the worker to sleep after it restarted the decoder.
    if (seekTo_) return true;
    if (stalled)
        failure_ = TimedOut(timeoutS);
    else if (!why.empty())
        failure_ = why;
    else
        ended_ = true;
    return false;
}

void MusicStream::EndDecoder(bool kill) {
    if (child_.pid > 0 || child_.out >= 0) decoder_process::Reap(child_, kill);
}

void MusicStream::Work() {
    Lock lock(mutex_);
    const std::size_t cap = ring_.size() / 2;
    while (!quit_) {
        if (seekTo_) {
            double at = *seekTo_;
            seekTo_.reset();
            head_ = count_ = 0;  // anything pushed since came from the old decoder
            partial_.clear();
            lock.unlock();
            EndDecoder(true);
            std::string why;
            bool ok = StartDecoder(at, &why);
            lock.lock();
            // With a newer seek waiting, this failure is out of date: the next pass starts another
            // decoder, whose result counts.
            if (!ok && !seekTo_) failure_ = why;
            continue;
        }
        if (ended_ || !failure_.empty() || child_.out < 0) {
            // The worker outlives the end of the song or a failure, so a later seek can start the
            // decoder again.
            wake_.wait(lock, [&] { return quit_ || seekTo_; });
            continue;
        }
        if (count_ == cap) {
            wake_.wait(lock, [&] { return quit_ || seekTo_ || count_ < cap; });
            continue;
        }
        Pump(lock, desc_.answerTimeoutS);
    }
}

std::size_t MusicStream::Read(std::int16_t* out, std::size_t frames) {
    Lock lock(mutex_);
    const std::size_t cap = ring_.size() / 2;
    const std::size_t n = std::min(frames, count_);
    // Copies in at most two runs, split where the ring wraps. With 131072 frames of capacity,
    // head_ at 131000 and 512 to read, the first run is 72 frames and the second 440 from index 0.
    // A null `out` drops the frames but still moves on.
    for (std::size_t i = 0; i < n;) {
        std::size_t run = std::min(n - i, cap - head_);
        if (out) std::memcpy(out + i * 2, &ring_[head_ * 2], run * kFrameBytes);
        head_ = (head_ + run) % cap;
        i += run;
    }
    // The worker waits for room only when the ring is full, so other reads need not wake it.
    const bool wasFull = count_ == cap;
    count_ -= n;
    if (n > 0) fresh_ = false;
    lock.unlock();
    if (wasFull && n > 0) wake_.notify_all();
    return n;
}

void MusicStream::Seek(double seconds) {
    {
        Lock lock(mutex_);
        if (seconds <= 0 && fresh_ && !seekTo_) return;  // already at the start
        seekTo_ = std::max(0.0, seconds);
        fresh_ = seconds <= 0;
        // Emptied here and not just in the worker, so sound from before the seek stops at once.
        head_ = count_ = 0;
        partial_.clear();
        ended_ = false;
        failure_.clear();
    }
    wake_.notify_all();
}

bool MusicStream::finished() const {
    Lock lock(mutex_);
    // ended_ is set when the pipe closes, which can be seconds before the last buffered frames are
    // read.
    return ended_ && count_ == 0 && !seekTo_;
}

std::string MusicStream::failure() const {
    Lock lock(mutex_);
    // Held back until the ring is empty, so the sound decoded before the failure still plays.
    return count_ == 0 && !seekTo_ ? failure_ : std::string();
}

std::size_t MusicStream::bufferedFrames() const {
    Lock lock(mutex_);
    return count_;
}

}  // namespace tt
