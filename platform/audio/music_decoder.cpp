#include "platform/audio/music_decoder.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/audio/decoder_answer.h"
#include "platform/audio/music_file.h"
#include "platform/audio/sdl_audio.h"

namespace tt::music_decoder {
namespace {

constexpr std::size_t kFrameBytes = 4;  // 16-bit stereo

void SDLCALL Quiet(void*, int, SDL_LogPriority, const char*) {}

// SDL's disk driver writing to /dev/null as fast as the mix is pulled: the
// post-mix hook sees every buffer of the music and passes it on.
bool OpenAudio(std::string* error) {
    static const bool ready = [] {
        SDL_LogSetOutputFunction(Quiet, nullptr);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "disk");
        return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }();
    if (!ready) {
        *error = std::string("no audio decoding: ") + SDL_GetError();
        return false;
    }
    // Opened once and kept: the process decodes one file (the fuzz target
    // many, and opening costs more than a small file's decoding).
    static const bool open = Mix_OpenAudioDevice(sdl_audio::kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) == 0 &&
                             (Mix_Init(MIX_INIT_FLAC | MIX_INIT_MOD | MIX_INIT_MP3 | MIX_INIT_OGG), true);
    if (!open) *error = std::string("no audio decoding: ") + Mix_GetError();
    return open;
}

std::atomic<bool> gMusicEnded{false};
void SDLCALL OnMusicEnded() { gMusicEnded = true; }

struct Playback {
    const Sink* sink = nullptr;
    std::string answer;
    std::uint64_t skip = 0, left = 0;  // frames
    bool started = false, answered = false, done = false;
    std::mutex mutex;
    std::condition_variable changed;

    // What to pass on of `frames` frames; false once it is all over.
    bool Pass(const Uint8* at, std::size_t frames, bool last) {
        std::size_t drop = static_cast<std::size_t>(std::min<std::uint64_t>(skip, frames));
        skip -= drop;
        at += drop * kFrameBytes;
        frames = static_cast<std::size_t>(std::min<std::uint64_t>(frames - drop, left));
        left -= frames;
        bool listening = true;
        if (!answered) listening = (*sink)(answer.data(), answer.size());
        answered = true;
        if (listening && frames) listening = (*sink)(at, frames * kFrameBytes);
        return listening && !last && left > 0;
    }
};

std::size_t WithoutTrailingSilence(const Uint8* stream, std::size_t frames) {
    while (frames && std::memcmp(stream + (frames - 1) * kFrameBytes, "\0\0\0\0", kFrameBytes) == 0) --frames;
    return frames;
}

void SDLCALL PostMix(void* user, Uint8* stream, int len) {
    auto* p = static_cast<Playback*>(user);
    std::lock_guard lock(p->mutex);
    if (p->done) return;
    const bool last = gMusicEnded;
    if (!p->started && !last && !Mix_PlayingMusic()) return;  // the music has not begun yet
    std::size_t frames = static_cast<std::size_t>(len) / kFrameBytes;
    p->started = true;
    // The last buffer is padded with silence after the song's end.
    if (last) frames = WithoutTrailingSilence(stream, frames);
    if (!p->Pass(stream, frames, last)) {
        p->done = true;
        p->changed.notify_all();
    }
}

void Stream(Mix_Music* music, const DecodeDesc& desc, Playback& p) {
    gMusicEnded = false;
    Mix_HookMusicFinished(OnMusicEnded);
    {
        // Decoded from the start and the lead dropped: the decoders' own
        // seeking lands only near the point (on a whole second, or a few
        // buffers off), and a song is seldom started anywhere but at 0.
        std::lock_guard lock(p.mutex);
        p.skip = static_cast<std::uint64_t>(std::max(0.0, desc.fromSeconds) * sdl_audio::kRate + 0.5);
    }
    Mix_SetPostMix(PostMix, &p);
    if (Mix_PlayMusic(music, 0) != 0) {
        std::lock_guard lock(p.mutex);
        p.Pass(nullptr, 0, true);  // the answer, and no sound
        p.done = true;
    }
    std::unique_lock lock(p.mutex);
    p.changed.wait(lock, [&] { return p.done; });
    lock.unlock();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltMusic();
    Mix_HookMusicFinished(nullptr);
}

// WAV and AIFF kinds that only the whole-file loader takes (ADPCM, for one):
// decoded at once here, in the decoder's own bounded memory.
bool StreamWholeFile(const std::filesystem::path& path, Playback& p, std::string* error) {
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (!chunk) {
        *error = std::string("cannot decode: ") + Mix_GetError();
        return false;
    }
    const std::size_t frames = chunk->abuf ? chunk->alen / kFrameBytes : 0;
    p.answer = decoder_answer::Ok(sdl_audio::kRate, 2, static_cast<double>(frames) / sdl_audio::kRate);
    p.Pass(chunk->abuf, frames, true);
    Mix_FreeChunk(chunk);
    return true;
}

bool RiffOrForm(const std::filesystem::path& path) {
    char head[4] = {};
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    bool ok = fd >= 0 && read(fd, head, 4) == 4 && (std::memcmp(head, "RIFF", 4) == 0 || std::memcmp(head, "FORM", 4) == 0);
    if (fd >= 0) close(fd);
    return ok;
}

// The file itself, opened without blocking (a pipe swapped in since the
// check would hang the reader) and checked again on the open descriptor.
SDL_RWops* OpenFile(const std::filesystem::path& path, std::string* error) {
    if (std::string why = music_file::WhyNotAFile(path); !why.empty()) {
        *error = why;
        return nullptr;
    }
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *error = fd < 0 ? std::string("cannot read: ") + std::strerror(errno) : "is not a regular file";
        if (fd >= 0) close(fd);
        return nullptr;
    }
    FILE* file = fdopen(fd, "rb");
    if (!file) close(fd);
    SDL_RWops* rw = file ? SDL_RWFromFP(file, SDL_TRUE) : nullptr;
    if (!rw) *error = "cannot read the file";
    return rw;
}

}  // namespace

bool Decode(const std::filesystem::path& path, const DecodeDesc& desc, const Sink& sink, std::string* error) {
    SDL_RWops* rw = OpenFile(path, error);
    if (!rw) return false;
    std::uint64_t soundAt = 0;
    if (!music_file::ChunksFitTheFile(path) || !music_file::SoundAfterLeadingTags(path, &soundAt) ||
        SDL_RWseek(rw, static_cast<Sint64>(soundAt), RW_SEEK_SET) < 0) {
        *error = soundAt ? "cannot decode: the file's tags are damaged"
                         : "cannot decode: the file is damaged (its sound data runs past its end)";
        SDL_RWclose(rw);
        return false;
    }
    sdl_audio::LimitSdlAllocations();
    if (!OpenAudio(error)) {
        SDL_RWclose(rw);
        return false;
    }
    Playback p;
    p.sink = &sink;
    p.left = static_cast<std::uint64_t>(std::max(0.0, desc.maxSeconds) * sdl_audio::kRate);
    bool ok = true;
    if (Mix_Music* music = Mix_LoadMUS_RW(rw, 1)) {
        p.answer = decoder_answer::Ok(sdl_audio::kRate, 2, std::max(0.0, Mix_MusicDuration(music)));
        Stream(music, desc, p);
        Mix_FreeMusic(music);
    } else if (RiffOrForm(path)) {
        p.skip = static_cast<std::uint64_t>(std::max(0.0, desc.fromSeconds) * sdl_audio::kRate + 0.5);
        ok = StreamWholeFile(path, p, error);
    } else {
        *error = std::string("cannot decode: ") + Mix_GetError();
        ok = false;
    }
    return ok;
}

int Main(int argc, char** argv) {
    DecodeDesc desc;
    std::filesystem::path path;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--from") == 0 && i + 1 < argc)
            desc.fromSeconds = std::max(0.0, std::strtod(argv[++i], nullptr));
        else
            path = argv[i];
    }
    if (path.empty()) {
        std::fputs("usage: torquetown-decode [--from SECONDS] FILE\n", stderr);
        return 64;
    }
    // Ends with the game even when a decoder is stuck and never writes again.
    std::thread([game = getppid()] {
        while (getppid() == game) std::this_thread::sleep_for(std::chrono::milliseconds(500));
        _exit(0);
    }).detach();
    // Decoder libraries chatter on stderr about damaged files; the answer says enough.
    if (!std::getenv("TT_DECODER_DEBUG")) {
        int devnull = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (devnull >= 0) dup2(devnull, STDERR_FILENO);
    }
    auto write_all = [](const void* bytes, std::size_t size) {
        auto* at = static_cast<const char*>(bytes);
        while (size > 0) {
            ssize_t n = write(STDOUT_FILENO, at, size);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            at += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    };
    std::string why;
    if (Decode(path, desc, write_all, &why)) return 0;
    std::string line = decoder_answer::Error(why);
    write_all(line.data(), line.size());
    return 1;
}

}  // namespace tt::music_decoder
