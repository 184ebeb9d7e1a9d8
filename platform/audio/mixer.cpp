/*
 * Keeps a list of voices behind one mutex: the public methods lock it, and the private helpers
 * rely on the caller holding it, since the mutex cannot be locked twice by one thread. Control
 * calls only change a voice's fields or its stream's place; Render or Advance then acts on them at
 * its next pass. Both move a voice with Step when its clip is in memory and with PullStream when
 * it is streamed. A voice that is over is first marked ended, then removed by Reap after the loop.
 * Streamed clips wait in parked_ until ReleaseEnded drops them.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_stream.h"

namespace tt {

// Returns 0 when there is nothing to play; ids count from 1, so 0 never names a voice.
std::uint64_t Mixer::Start(std::uint64_t group, AudioClipPtr clip, float gain, float pitch,
                           bool loop, bool oneShot, float scale) {
    // An empty clip in memory is refused because Step takes the position modulo the frame count.
    if (!clip || (clip->frames() == 0 && !clip->stream())) return 0;
    std::lock_guard lock(mutex_);
    if (clip->stream()) clip->stream()->Seek(0);  // a new voice plays from the start
    Voice v;
    v.id = nextId_++;
    v.group = group;
    v.clip = std::move(clip);
    v.gain = gain;
    v.scale = scale;
    v.pitch = pitch;
    v.loop = loop;
    v.oneShot = oneShot;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

// Needs the lock held, and the pointer is good only until voices_ changes. A voice that is fading
// counts as gone, so a stopped voice cannot be changed through its id.
Mixer::Voice* Mixer::Find(std::uint64_t id) {
    for (auto& v : voices_)
        if (v.id == id && !v.ended && !v.fading) return &v;
    return nullptr;
}

const Mixer::Voice* Mixer::Find(std::uint64_t id) const {
    return const_cast<Mixer*>(this)->Find(id);
}

void Mixer::Stop(std::uint64_t voice) {
    std::lock_guard lock(mutex_);
    if (auto* v = Find(voice)) v->fading = true;
}

void Mixer::StopGroup(std::uint64_t group) {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_)
        if (v.group == group) v.fading = true;
}

void Mixer::ReleaseGroup(std::uint64_t group) {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_)
        if (v.group == group && v.paused) v.fading = true;
}

void Mixer::PauseGroup(std::uint64_t group, bool paused) {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_)
        if (v.group == group) v.paused = paused;
}

void Mixer::SetGroupGain(std::uint64_t group, float gain) {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_)
        if (v.group == group) v.gain = gain;
}

void Mixer::SetGroupPitch(std::uint64_t group, float pitch) {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_)
        if (v.group == group) v.pitch = pitch;
}

void Mixer::SetLoop(std::uint64_t voice, bool loop) {
    std::lock_guard lock(mutex_);
    if (auto* v = Find(voice)) v->loop = loop;
}

bool Mixer::Playing(std::uint64_t voice) const {
    std::lock_guard lock(mutex_);
    auto* v = Find(voice);
    return v && !v->paused;
}

bool Mixer::Exists(std::uint64_t voice) const {
    std::lock_guard lock(mutex_);
    return Find(voice) != nullptr;
}

double Mixer::Position(std::uint64_t voice) const {
    std::lock_guard lock(mutex_);
    auto* v = Find(voice);
    return v ? v->pos / v->clip->frequency() : 0.0;
}

void Mixer::SetPosition(std::uint64_t voice, double seconds) {
    std::lock_guard lock(mutex_);
    if (auto* v = Find(voice)) {
        if (AudioStream* stream = v->clip->stream()) {
            // The position takes the requested time at once, before the stream delivers frames
            // from there. It has no upper clamp, as a stream may not know its length.
            v->pos = std::max(0.0, seconds) * v->clip->frequency();
            stream->Seek(std::max(0.0, seconds));
            return;
        }
        double frames = static_cast<double>(v->clip->frames());
        // Stays on a real frame, because Render uses the position as an index: 2 s into a clip of
        // 44100 frames at 44100 Hz gives frame 44099.
        v->pos = std::clamp(seconds * v->clip->frequency(), 0.0, std::max(0.0, frames - 1));
    }
}

int Mixer::OneShots(std::uint64_t group) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
        return v.group == group && v.oneShot && !v.ended && !v.fading;
    }));
}

int Mixer::Count() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [](const Voice& v) { return !v.ended && !v.fading && !v.paused; }));
}

void Mixer::SetMasterGain(float g) {
    std::lock_guard lock(mutex_);
    master_ = g;
}

bool Mixer::Step(Voice& v, double clipFrames) {
    v.pos += clipFrames;
    double n = static_cast<double>(v.clip->frames());
    if (v.pos < n) return true;
    if (v.loop) {
        v.pos = std::fmod(v.pos, n);
        return true;
    }
    v.ended = true;
    return false;
}

// Called after a short read, which alone may only mean that frames are late. A failed stream ends
// its voice even when looping, instead of being restarted.
bool Mixer::StreamEnded(Voice& v) {
    AudioStream* stream = v.clip->stream();
    if (!stream->finished() && stream->failure().empty()) return false;
    if (v.loop && stream->failure().empty()) {
        stream->Seek(0);
        v.pos = 0;
        return false;
    }
    v.ended = true;
    return true;
}

void Mixer::PullStream(Voice& v, int frames, bool mix, float glide) {
    AudioStream* stream = v.clip->stream();
    if (!mix) {
        const std::size_t got = stream->Read(nullptr, static_cast<std::size_t>(frames));
        // Counts only frames that arrived, so the position stands still while the stream is
        // behind.
        v.pos += static_cast<double>(got);
        if (got < static_cast<std::size_t>(frames)) StreamEnded(v);
        return;
    }
    streamed_.resize(static_cast<std::size_t>(frames) * 2);
    const std::size_t got = stream->Read(streamed_.data(), static_cast<std::size_t>(frames));
    const float target = v.fading ? 0.0f : v.gain * v.scale * master_;
    // A new voice starts right at its target level; only later changes glide.
    if (v.applied < 0) v.applied = target;
    for (std::size_t i = 0; i < got; ++i) {
        v.applied += (target - v.applied) * glide;
        if (v.fading && v.applied < 1e-4f) {
            v.ended = true;
            return;
        }
        const float g = v.applied / 32768.0f;
        scratch_[i * 2] += static_cast<float>(streamed_[i * 2]) * g;
        scratch_[i * 2 + 1] += static_cast<float>(streamed_[i * 2 + 1]) * g;
    }
    v.pos += static_cast<double>(got);
    // The level falls only with frames read, so without this a stopped voice on a dry stream would
    // never reach the threshold.
    if (v.fading && got == 0) v.ended = true;  // nothing left to fade
    if (got < static_cast<std::size_t>(frames)) StreamEnded(v);
}

void Mixer::Reap() {
    // Dropping the last reference here could end a stream on the audio thread, so the clip is
    // moved out before its voice is erased.
    for (Voice& v : voices_)
        if (v.ended && v.clip->stream()) parked_.push_back(std::move(v.clip));
    std::erase_if(voices_, [](const Voice& v) { return v.ended; });
}

void Mixer::ReleaseEnded() {
    // Declared outside the locked block, so the clips are destroyed after the unlock and a slow
    // stream end does not hold up Render.
    std::vector<AudioClipPtr> released;
    {
        std::lock_guard lock(mutex_);
        released.swap(parked_);
    }
}

void Mixer::Advance(double seconds) {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_) {
        // There is no output to fade here, so a stopped voice ends at once, even a paused one.
        if (v.fading) v.ended = true;
        if (v.paused || v.ended) continue;
        // Streams are read in whole frames, so 16 ms at 44100 Hz (705.6) becomes 706; clips in
        // memory keep the fraction.
        if (v.clip->stream())
            PullStream(v, static_cast<int>(std::lround(seconds * v.clip->frequency())), false, 0);
        else
            Step(v, seconds * v.clip->frequency() * v.pitch);
    }
    Reap();
}

void Mixer::Render(std::int16_t* out, int frames) {
    std::lock_guard lock(mutex_);
    scratch_.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
    // Levels move towards their target with a 4 ms time constant.
    const float glide = 1 - std::exp(-1.0f / (0.004f * static_cast<float>(rate_)));
    for (auto& v : voices_) {
        if (v.paused || v.ended) continue;
        if (v.clip->stream()) {
            PullStream(v, frames, true, glide);
            continue;
        }
        const auto& pcm = v.clip->pcm();
        const int ch = v.clip->channels();
        const double n = static_cast<double>(v.clip->frames());
        // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz mixer moves 0.5 at pitch 1.
        const double step = static_cast<double>(v.clip->frequency()) / rate_ * v.pitch;
        const float target = v.fading ? 0.0f : v.gain * v.scale * master_;
        if (v.applied < 0) v.applied = target;
        for (int i = 0; i < frames; ++i) {
            v.applied += (target - v.applied) * glide;
            // From level 1 this takes about 9.2 time constants, some 37 ms, so a fade can span
            // several calls.
            if (v.fading && v.applied < 1e-4f) {
                v.ended = true;
                break;
            }
            const float g = v.applied / 32768.0f;
            // Linear interpolation between neighbouring frames; the frame after
            // the last one is the first when looping, silence otherwise.
            auto at = static_cast<std::size_t>(v.pos);
            double next = static_cast<double>(at + 1);
            // On the last frame without looping both indices are equal, so that frame's value is
            // held until Step ends the voice.
            std::size_t at2 = next < n ? at + 1 : (v.loop ? 0 : at);
            float t = static_cast<float>(v.pos - static_cast<double>(at));
            for (int c = 0; c < 2; ++c) {
                // Anything but stereo plays its first channel on both sides.
                int src = ch == 2 ? c : 0;
                float a = pcm[at * ch + src], b = pcm[at2 * ch + src];
                scratch_[static_cast<std::size_t>(i) * 2 + c] += (a + (b - a) * t) * g;
            }
            if (!Step(v, step)) break;
        }
    }
    // Erasing waits until here because the loop above holds references into voices_.
    Reap();
    for (std::size_t i = 0; i < scratch_.size(); ++i) {
        // Voices add up unbounded: two at 0.8 make 1.6, which is cut to 1 and written as 32767,
        // the largest 16-bit sample.
        float s = std::clamp(scratch_[i], -1.0f, 1.0f);
        out[i] = static_cast<std::int16_t>(std::lrint(s * 32767.0f));
    }
}

}  // namespace tt
