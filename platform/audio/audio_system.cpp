#include "platform/audio/audio_system.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"
#include "platform/audio/sdl_audio.h"
#include "platform/core/log.h"

namespace tt {
namespace {
AudioSystem* gCurrent = nullptr;
}

struct AudioSystem::Device {};

AudioSystem::AudioSystem(Engine& engine, Mode mode)
    : engine_(engine), mixer_(std::make_unique<Mixer>(sdl_audio::kRate)) {
    gCurrent = this;
    engine_.AddSystem(this);
    if (mode == Mode::Device) {
        std::string why;
        if (sdl_audio::OpenDevice(mixer_.get(), &why)) {
            silent_ = false;
            device_ = std::make_unique<Device>();
            status_ = "audio device open";
        } else {
            status_ = "no sound: " + why;
            Log::Warn("audio: " + status_);
        }
    } else {
        status_ = "silent";
    }
    if (silent_) {
        // Open the decoders here, on the main thread, rather than on the
        // first file load, which may come from a loader's worker thread.
        std::string why;
        if (!sdl_audio::EnsureDecoder(&why)) {
            status_ += "; music files cannot be decoded: " + why;
            Log::Warn("audio: " + status_);
        }
    }
}

AudioSystem::~AudioSystem() {
    if (device_) sdl_audio::CloseDevice();  // stops the audio thread before the mixer goes
    if (Engine::HasCurrent() && &Engine::Current() == &engine_) engine_.RemoveSystem(this);
    if (gCurrent == this) gCurrent = nullptr;
}

AudioSystem* AudioSystem::Current() { return gCurrent; }

void AudioSystem::Record(const std::string& clip, bool oneShot) {
    playLog_.push_back({clip, oneShot, engine_.time().frameCount});
}

int AudioSystem::voicesPlaying() const { return mixer_->Count(); }

void AudioSystem::OnFrameStart() {
    mixer_->ReleaseEnded();
    mixer_->SetMasterGain(AudioListener::volume());
    for (AudioSource* s : AudioSource::All()) s->SyncToMixer();
    // Without a device nothing pulls samples, so playback time follows the
    // real frame time instead; pause menus (time scale 0) do not stop it.
    if (silent_) mixer_->Advance(engine_.time().unscaledDeltaTime);
}

}  // namespace tt
