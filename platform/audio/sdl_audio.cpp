#include "platform/audio/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <mutex>

#include "platform/audio/mixer.h"
#include "platform/audio/music_file.h"

namespace tt::sdl_audio {
namespace {

enum class State { Closed, Dummy, Device };
State gState = State::Closed;
std::mutex gMutex;

void HookCallback(void* user, Uint8* stream, int len) {
    auto* mixer = static_cast<Mixer*>(user);
    mixer->Render(reinterpret_cast<std::int16_t*>(stream), len / 4);
}

bool Open(const char* driver, std::string* error) {
    if (driver)
        SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    else
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // back to SDL_AUDIODRIVER or the default
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *error = std::string("no audio driver: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Ask for one fixed format and let SDL convert: decoded clips then share
    // it whatever device they were decoded on.
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        *error = std::string("cannot open audio: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_FLAC | MIX_INIT_MOD | MIX_INIT_MP3 | MIX_INIT_OGG);
    return true;
}

void CloseLocked() {
    if (gState == State::Closed) return;
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gState = State::Closed;
}

}  // namespace

bool EnsureDecoder(std::string* error) {
    std::lock_guard lock(gMutex);
    if (gState != State::Closed) return true;
    if (!Open("dummy", error)) return false;
    gState = State::Dummy;
    return true;
}

bool OpenDevice(Mixer* mixer, std::string* error) {
    std::lock_guard lock(gMutex);
    CloseLocked();
    if (!Open(nullptr, error)) return false;
    gState = State::Device;
    Mix_HookMusic(HookCallback, mixer);
    return true;
}

void CloseDevice() {
    std::lock_guard lock(gMutex);
    if (gState == State::Device) CloseLocked();
}

bool DecodeFile(const std::filesystem::path& path, std::vector<std::int16_t>* pcm,
                std::string* error) {
    LimitSdlAllocations();
    if (!EnsureDecoder(error)) return false;
    if (std::string why = music_file::WhyNotAFile(path); !why.empty()) {
        *error = why;
        return false;
    }
    if (!music_file::ChunksFitTheFile(path)) {
        *error = "cannot decode: the file is damaged (its sound data runs past its end)";
        return false;
    }
    std::uint64_t soundAt = 0;
    if (!music_file::SoundAfterLeadingTags(path, &soundAt)) {
        *error = "cannot decode: the file's tags are damaged";
        return false;
    }
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        *error = std::string("cannot open: ") + SDL_GetError();
        return false;
    }
    // The decoders never see the tags: their parsers have crashed on damaged ones.
    SDL_RWseek(rw, static_cast<Sint64>(soundAt), RW_SEEK_SET);
    // Closed here, not by the mixer: some of its decoders leave the stream
    // open when they refuse a file.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 0);
    SDL_RWclose(rw);
    if (!chunk) {
        *error = std::string("cannot decode: ") + Mix_GetError();
        return false;
    }
    // A file with an empty data block decodes to no buffer at all.
    pcm->resize(chunk->abuf ? chunk->alen / sizeof(std::int16_t) : 0);
    if (!pcm->empty()) std::memcpy(pcm->data(), chunk->abuf, pcm->size() * sizeof(std::int16_t));
    Mix_FreeChunk(chunk);
    if (pcm->size() < 2) {
        *error = "the file holds no sound";
        return false;
    }
    return true;
}

}  // namespace tt::sdl_audio
