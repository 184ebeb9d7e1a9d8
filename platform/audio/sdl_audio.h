// The SDL_mixer side of the audio layer, kept out of the public headers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tt {

class Mixer;

namespace sdl_audio {

constexpr int kRate = 44100;

// Opens SDL_mixer on SDL's dummy driver when nothing is open yet, so files
// decode without a sound device (headless runs, tests).
bool EnsureDecoder(std::string* error);
// Opens the real sound device and mixes `mixer` into it.
bool OpenDevice(Mixer* mixer, std::string* error);
void CloseDevice();

// No single SDL allocation above 1 GiB from now on: a damaged file whose
// header claims gigabytes of sound is refused instead of taking the memory.
void LimitSdlAllocations();

// Decodes a whole file to interleaved 16-bit stereo at kRate.
bool DecodeFile(const std::filesystem::path& path, std::vector<std::int16_t>* pcm,
                std::string* error);

}  // namespace sdl_audio
}  // namespace tt
