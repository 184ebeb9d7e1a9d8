// The decoder process's work: one music file to interleaved 16-bit stereo at
// the mixer's rate, streamed through SDL_mixer's music decoders (which read
// the file as they go) and handed to a sink a buffer at a time. Runs in
// torquetown-decode, never in the game; the fuzz target calls it directly.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace tt::music_decoder {

struct DecodeDesc {
    double fromSeconds = 0;
    double maxSeconds = 4 * 3600;  // a module that loops for ever still ends
};

// Takes the answer line, then the sound; false: nobody listens any more.
using Sink = std::function<bool(const void* bytes, std::size_t size)>;

// False and the reason, before anything reached the sink, when the file
// cannot be played; true once the sound ended (or the sink stopped it).
bool Decode(const std::filesystem::path& path, const DecodeDesc& desc, const Sink& sink, std::string* error);

// torquetown-decode [--from SECONDS] FILE: the answer and the sound on stdout.
int Main(int argc, char** argv);

}  // namespace tt::music_decoder
