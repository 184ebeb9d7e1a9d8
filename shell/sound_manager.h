// One-shot sound effects by name ("Click", "Cash", "UnlockCar", "Remove",
// "ChangeWheel", "FillFuel", "Pit1" …). Each call plays its clip once on the
// manager's source, on top of whatever is already playing.
#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace tt {

class AudioSource;

class SoundManager : public Component {
public:
    AudioSource* source = nullptr;     // null: the source on this object, added when missing
    std::vector<AudioClipPtr> sounds;  // empty: the game's synthesised effects

    void Awake() override;

    // Plays the first clip whose name equals `name` exactly; no such clip
    // plays nothing and says nothing (names are authored with the scene).
    void PlaySoundEffect(std::string_view name);
};

// The synthesised effects, made once and shared by every scene's manager.
// They are made on a thread of their own from the first call of either, so
// the first picture never waits for them; GameSoundEffects waits for the
// rest (the first sound comes long after).
void StartMakingGameSoundEffects();
const std::vector<AudioClipPtr>& GameSoundEffects();

}  // namespace tt
