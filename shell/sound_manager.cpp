#include "shell/sound_manager.h"

#include <future>

#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/core/object.h"

namespace tt {

namespace {

std::shared_future<std::vector<AudioClipPtr>>& Effects() {
    static std::shared_future<std::vector<AudioClipPtr>> effects;
    return effects;
}

}  // namespace

void StartMakingGameSoundEffects() {
    // The recipes are made before the future's slot, so that at exit they are
    // destroyed after it: its destructor waits for a thread still making the
    // effects, which would otherwise read recipes already gone.
    Synth::EffectNames();
    if (!Effects().valid()) Effects() = std::async(std::launch::async, &Synth::MakeAllEffects).share();
}

const std::vector<AudioClipPtr>& GameSoundEffects() {
    StartMakingGameSoundEffects();
    return Effects().get();
}

void SoundManager::Awake() {
    if (!source) source = gameObject().GetComponent<AudioSource>();
    if (!source) source = &gameObject().AddComponent<AudioSource>();
    StartMakingGameSoundEffects();
}

void SoundManager::PlaySoundEffect(std::string_view name) {
    if (!source) return;
    for (const AudioClipPtr& clip : sounds.empty() ? GameSoundEffects() : sounds) {
        if (clip && clip->name() == name) {
            source->PlayOneShot(clip);
            return;
        }
    }
}

}  // namespace tt
