// Voices and their mixing, shared by both back ends: the device calls Render
// from its audio thread; the silent back end calls Advance once a frame with
// the real frame time. Either way a voice moves through its clip at
// clip rate × pitch and ends (or loops) at the clip's end. On the device,
// level changes glide over a few milliseconds and a stopped voice fades out
// in them, so neither clicks. A streamed clip plays on one voice at a time
// (starting it again restarts its stream), at its own speed. Thread-safe.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace tt {

class Mixer {
public:
    explicit Mixer(int outputRate = 44100) : rate_(outputRate) {}

    // group: the source that owns the voice (Stop/Pause act on all of it).
    // gain is the group's (it follows SetGroupGain); scale is the voice's own.
    std::uint64_t Start(std::uint64_t group, AudioClipPtr clip, float gain, float pitch,
                        bool loop, bool oneShot, float scale = 1);
    void Stop(std::uint64_t voice);
    void StopGroup(std::uint64_t group);
    // The group's owner is gone: its paused voices stop, the rest play to their end.
    void ReleaseGroup(std::uint64_t group);
    void PauseGroup(std::uint64_t group, bool paused);
    void SetGroupGain(std::uint64_t group, float gain);
    void SetGroupPitch(std::uint64_t group, float pitch);
    void SetLoop(std::uint64_t voice, bool loop);

    bool Playing(std::uint64_t voice) const;  // exists, not paused
    bool Exists(std::uint64_t voice) const;   // playing or paused
    double Position(std::uint64_t voice) const;  // seconds
    void SetPosition(std::uint64_t voice, double seconds);
    int OneShots(std::uint64_t group) const;
    int Count() const;

    void SetMasterGain(float g);
    // Lets go of the streamed clips of ended voices. Call it on the main
    // thread: ending a stream waits for its decoder, which the audio thread
    // must not.
    void ReleaseEnded();
    void Advance(double seconds);
    // Mixes `frames` stereo frames of 16-bit samples into out (overwrites).
    void Render(std::int16_t* out, int frames);

private:
    struct Voice {
        std::uint64_t id, group;
        AudioClipPtr clip;
        double pos = 0;  // in clip frames
        float scale = 1, gain = 1, pitch = 1;
        float applied = -1;  // the level the device output last had; -1: not started
        bool loop = false, oneShot = false, paused = false, ended = false;
        bool fading = false;  // stopped: gone for every query, fading out on the device
    };
    Voice* Find(std::uint64_t id);
    const Voice* Find(std::uint64_t id) const;
    bool Step(Voice& v, double clipFrames);  // false when it ended
    // A streamed voice: mixes what has arrived into scratch_ (or drops it
    // when `mix` is false) and ends or loops it at the stream's end.
    void PullStream(Voice& v, int frames, bool mix, float glide);
    bool StreamEnded(Voice& v);  // false while it goes on (or looped)
    void Reap();

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<float> scratch_;
    std::vector<std::int16_t> streamed_;
    std::vector<AudioClipPtr> parked_;  // streamed clips of reaped voices
    std::uint64_t nextId_ = 1;
    float master_ = 1;
    int rate_;
};

}  // namespace tt
