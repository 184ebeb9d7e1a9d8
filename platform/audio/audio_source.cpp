/*
 * Turns the calls on a source into calls on the mixer of the current AudioSystem. Each source owns
 * one mixer group for its main clip and one-shots; voice_ names the main clip's voice within it,
 * and voiceClip_ the clip that voice was started with. Volume and pitch reach the mixer at once,
 * while the plain fields mute and loop and the distance to the listener get there through
 * SyncToMixer.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/mixer.h"
#include "platform/core/log.h"
#include "platform/core/object.h"

namespace tt {
namespace {
std::vector<AudioSource*> gSources;
std::uint64_t gNextGroup = 1;
}  // namespace

AudioSource::AudioSource() : group_(gNextGroup++) { gSources.push_back(this); }

// Leaves the list as well, or All would hand out a dangling pointer.
AudioSource::~AudioSource() {
    EndWithObject();
    std::erase(gSources, this);
}

const std::vector<AudioSource*>& AudioSource::All() { return gSources; }

// Looked up on each call, not stored, because the system may open or close during a source's life.
// The warning flag is shared by all sources.
Mixer* AudioSource::mixer(bool warnIfMissing) const {
    if (auto* sys = AudioSystem::Current()) return &sys->mixer();
    static bool warned = false;
    if (warnIfMissing && !warned) {
        warned = true;
        Log::Warn("audio: no AudioSystem is open, sources stay silent");
    }
    return nullptr;
}

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (auto* m = mixer()) m->SetGroupGain(group_, EffectiveGain());
}

void AudioSource::SetPitch(float p) {
    pitch_ = std::clamp(p, 0.05f, 8.0f);
    if (auto* m = mixer()) m->SetGroupPitch(group_, pitch_);
}

float AudioSource::EffectiveGain() const {
    if (mute) return 0;
    float g = volume_;
    AudioListener* ears = spatial ? AudioListener::active() : nullptr;
    if (ears) {
        float d = glm::length(transform().position() - ears->transform().position());
        // The floor keeps equal or swapped distances from dividing by zero or turning the fade
        // round. With 5 and 80 the span is 75: at 42.5 the factor is 0.5, and nearer than 5 it is
        // clamped to 1.
        float span = std::max(maxDistance - minDistance, 0.01f);
        g *= std::clamp(1.0f - (d - minDistance) / span, 0.0f, 1.0f);
    }
    return g;
}

void AudioSource::SyncToMixer() {
    auto* sys = AudioSystem::Current();
    if (!sys) return;
    sys->mixer().SetGroupGain(group_, EffectiveGain());  // distance and mute, one-shots too
    if (voice_) sys->mixer().SetLoop(voice_, loop);
}

bool AudioSource::CanPlay() const {
    if (isActiveAndEnabled()) return true;
    Log::Warn("audio: cannot play on the disabled source of \"" + gameObject().name + "\"");
    return false;
}

void AudioSource::Play() {
    Mixer* m = mixer(true);
    if (!m || !clip || !CanPlay()) return;
    // A voice that exists but does not play is paused. Only the same clip resumes; a changed clip,
    // or one that is playing now, starts over below.
    if (voice_ && voiceClip_ == clip.get() && m->Exists(voice_) && !m->Playing(voice_)) {
        m->PauseGroup(group_, false);  // resume where it was paused
        return;
    }
    if (voice_) m->Stop(voice_);
    voice_ = m->Start(group_, clip, EffectiveGain(), pitch_, loop, false);
    voiceClip_ = clip.get();
    // A position set before Play is used for this start only, then forgotten.
    if (startTime_ > 0) m->SetPosition(voice_, startTime_);
    startTime_ = 0;
    // Pause acts on the whole group, so a pause left over from earlier must be lifted for the new
    // voice.
    m->PauseGroup(group_, false);
    AudioSystem::Current()->Record(clip->name(), false);
}

// Holds the one-shots too, as they share the group.
void AudioSource::Pause() {
    if (auto* m = mixer()) m->PauseGroup(group_, true);
}

void AudioSource::UnPause() {
    if (auto* m = mixer()) m->PauseGroup(group_, false);
}

void AudioSource::Stop() {
    if (auto* m = mixer()) m->StopGroup(group_);
    voice_ = 0;
    voiceClip_ = nullptr;
    startTime_ = 0;
}

// Leaves voice_ alone, so isPlaying and time keep describing the main clip. The scale may boost up
// to 4 and belongs to this shot, apart from the group's gain.
void AudioSource::PlayOneShot(const AudioClipPtr& shot, float volumeScale) {
    Mixer* m = mixer(true);
    if (!m || !shot || !CanPlay()) return;
    m->Start(group_, shot, EffectiveGain(), pitch_, false, true, std::clamp(volumeScale, 0.0f, 4.0f));
    AudioSystem::Current()->Record(shot->name(), true);
}

bool AudioSource::isPlaying() const {
    auto* sys = AudioSystem::Current();
    return sys && voice_ && sys->mixer().Playing(voice_);
}

bool AudioSource::isPaused() const {
    auto* sys = AudioSystem::Current();
    return sys && voice_ && sys->mixer().Exists(voice_) && !sys->mixer().Playing(voice_);
}

float AudioSource::time() const {
    auto* sys = AudioSystem::Current();
    if (!sys || !voice_) return startTime_;
    return static_cast<float>(sys->mixer().Position(voice_));
}

// Moves a voice the mixer still has, even a paused one; otherwise the position waits in startTime_
// for the next Play.
void AudioSource::SetTime(float seconds) {
    auto* sys = AudioSystem::Current();
    if (sys && voice_ && sys->mixer().Exists(voice_))
        sys->mixer().SetPosition(voice_, seconds);
    else
        startTime_ = std::max(0.0f, seconds);
}

int AudioSource::oneShotsPlaying() const {
    auto* sys = AudioSystem::Current();
    return sys ? sys->mixer().OneShots(group_) : 0;
}

void AudioSource::OnEnable() {
    // After OnDisable has run Stop there is no voice left to resume, so this plays the clip from
    // its beginning.
    if (playOnAwake && clip) Play();
}

// A source that goes with its object (its scene ending) stops its clip but
// lets the one-shots ring out, so the click of the button that changed the
// scene is still heard; turned off in a living scene, it falls silent.
void AudioSource::OnDisable() {
    if (gameObject().destroyed() || destroyed()) EndWithObject();
    else Stop();
}
void AudioSource::OnDestroy() { EndWithObject(); }

// Reached from OnDisable, OnDestroy and the destructor, so it may run more than once; clearing
// voice_ keeps a later run from stopping the voice again. It stops that voice alone, where Stop
// ends the whole group.
void AudioSource::EndWithObject() {
    if (auto* m = mixer()) {
        if (voice_) m->Stop(voice_);
        m->ReleaseGroup(group_);
    }
    voice_ = 0;
    voiceClip_ = nullptr;
    startTime_ = 0;
}

}  // namespace tt
