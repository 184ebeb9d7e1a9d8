// A component that plays clips: one main clip with play/pause/stop, looping,
// volume, pitch and position, plus any number of overlapping one-shots.
// Needs an AudioSystem open on the engine (the program opens one; tests open a
// silent one); without it nothing plays and one warning is logged.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace tt {

class Mixer;

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;  // plays `clip` when the object starts
    bool mute = false;
    // Spatial sources fade with distance to the active AudioListener, linearly
    // from minDistance (full level) to maxDistance (silent).
    bool spatial = false;
    float minDistance = 5;
    float maxDistance = 80;

    float volume() const { return volume_; }
    void SetVolume(float v);   // 0 … 1
    float pitch() const { return pitch_; }
    void SetPitch(float p);    // playback speed, 0.05 … 8

    // Starts `clip` from the beginning, or resumes it where it was paused.
    void Play();
    void Pause();
    void UnPause();
    // Stops the main clip and every one-shot; the next Play starts at 0.
    // (Destroyed with its object, it stops the main clip and leaves the
    // one-shots to play to their end.)
    void Stop();
    // Plays a clip once on top of whatever plays, at volume × volumeScale.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);

    bool isPlaying() const;  // the main clip plays (not paused, not ended)
    bool isPaused() const;
    float time() const;      // seconds into the main clip
    void SetTime(float seconds);
    int oneShotsPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Used by AudioSystem each frame; not for game code.
    static const std::vector<AudioSource*>& All();
    float EffectiveGain() const;
    void SyncToMixer();

private:
    Mixer* mixer(bool warnIfMissing = false) const;
    bool CanPlay() const;  // active and enabled, else a warning
    void EndWithObject();
    std::uint64_t group_;      // this source's voices in the mixer
    std::uint64_t voice_ = 0;  // the main voice, 0: none
    AudioClip* voiceClip_ = nullptr;
    float startTime_ = 0;      // SetTime before Play
    float volume_ = 1;
    float pitch_ = 1;
};

}  // namespace tt
