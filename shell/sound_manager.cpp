/*
 * Plays effects by name; Awake supplies an audio source and the shared clip list where none was
 * set.
 */
#include "shell/sound_manager.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/core/object.h"

namespace tt {

const std::vector<AudioClipPtr>& GameSoundEffects() {
    // Made on the first call and then reused by every caller.
    static const std::vector<AudioClipPtr> effects = Synth::MakeAllEffects();
    return effects;
}

void SoundManager::Awake() {
    if (!source) source = gameObject().GetComponent<AudioSource>();
    if (!source) source = &gameObject().AddComponent<AudioSource>();
    if (sounds.empty()) sounds = GameSoundEffects();
}

void SoundManager::PlaySoundEffect(std::string_view name) {
    if (!source) return;
    for (const AudioClipPtr& clip : sounds) {
        // The first clip of that name wins; an unknown name is silent.
        if (clip && clip->name() == name) {
            source->PlayOneShot(clip);
            return;
        }
    }
}

}  // namespace tt
