#include "platform/audio/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <fstream>
#include <mutex>

#include "platform/audio/mixer.h"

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

namespace {

// A RIFF (WAV, little-endian sizes) or FORM (AIFF, big-endian) file whose
// chunks claim more bytes than the file holds: the decoder would believe the
// header and ask for gigabytes. Other formats decode as a stream.
bool ChunksFitTheFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> head(12);
    if (!in.read(reinterpret_cast<char*>(head.data()), 12)) return true;
    bool riff = std::memcmp(head.data(), "RIFF", 4) == 0, form = std::memcmp(head.data(), "FORM", 4) == 0;
    if (!riff && !form) return true;
    std::error_code ec;
    std::uint64_t size = std::filesystem::file_size(path, ec), at = 12;
    if (ec) return false;
    unsigned char chunk[8];
    while (at + 8 <= size && in.read(reinterpret_cast<char*>(chunk), 8)) {
        std::uint64_t n = riff ? (chunk[4] | chunk[5] << 8 | chunk[6] << 16 | std::uint64_t(chunk[7]) << 24)
                               : (std::uint64_t(chunk[4]) << 24 | chunk[5] << 16 | chunk[6] << 8 | chunk[7]);
        at += 8;
        if (n > size - at) return false;
        at += n + (n & 1);
        in.seekg(static_cast<std::streamoff>(at));
    }
    return true;
}

// No single SDL allocation above 1 GiB: a damaged file whose header claims
// gigabytes of sound is refused instead of taking the game's memory. The
// limit wraps SDL's own allocator, so memory from before it frees the same.
constexpr std::size_t kMaxSdlAllocation = std::size_t(1) << 30;
SDL_malloc_func gMalloc = nullptr;
SDL_calloc_func gCalloc = nullptr;
SDL_realloc_func gRealloc = nullptr;
void* CappedMalloc(std::size_t n) { return n > kMaxSdlAllocation ? nullptr : gMalloc(n); }
void* CappedCalloc(std::size_t count, std::size_t n) {
    return n && count > kMaxSdlAllocation / n ? nullptr : gCalloc(count, n);
}
void* CappedRealloc(void* p, std::size_t n) { return n > kMaxSdlAllocation ? nullptr : gRealloc(p, n); }

void LimitSdlAllocations() {
    static std::once_flag once;
    std::call_once(once, [] {
        SDL_free_func freeFn = nullptr;
        SDL_GetMemoryFunctions(&gMalloc, &gCalloc, &gRealloc, &freeFn);
        SDL_SetMemoryFunctions(CappedMalloc, CappedCalloc, CappedRealloc, freeFn);
    });
}

}  // namespace

bool DecodeFile(const std::filesystem::path& path, std::vector<std::int16_t>* pcm,
                std::string* error) {
    LimitSdlAllocations();
    if (!EnsureDecoder(error)) return false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        *error = "no such file";
        return false;
    }
    if (!ChunksFitTheFile(path)) {
        *error = "cannot decode: the file is damaged (its sound data runs past its end)";
        return false;
    }
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        *error = std::string("cannot open: ") + SDL_GetError();
        return false;
    }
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
