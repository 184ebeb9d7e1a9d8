/*
 * Holds one global volume and a list of enabled listeners; enabling appends a listener and
 * disabling removes it.
 */
#include "platform/audio/audio_listener.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace tt {
namespace {
std::atomic<float> gVolume{1.0f};
std::vector<AudioListener*> gListeners;
}  // namespace

float AudioListener::volume() { return gVolume.load(std::memory_order_relaxed); }
void AudioListener::SetVolume(float v) { gVolume.store(std::clamp(v, 0.0f, 1.0f), std::memory_order_relaxed); }

void AudioListener::OnEnable() { gListeners.push_back(this); }
void AudioListener::OnDisable() { std::erase(gListeners, this); }
// Turning off the newest listener hands the role back to the one enabled before it.
AudioListener* AudioListener::active() { return gListeners.empty() ? nullptr : gListeners.back(); }

}  // namespace tt
