// Checks made on a music file the player picked before anything decodes it.
// Free of SDL, so both the game and the decoder process use them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tt::music_file {

// Why `path` is not a file that can be read as music ("no such file", "is a
// folder", "is a pipe", "is a device", ...); empty when it is a readable
// regular file. Never opens the path, so a pipe or a device cannot block.
std::string WhyNotAFile(const std::filesystem::path& path);

// A RIFF (WAV, little-endian sizes) or FORM (AIFF, big-endian) file whose
// chunks claim more bytes than the file holds: a decoder would believe the
// header and ask for gigabytes. Other formats always pass.
bool ChunksFitTheFile(const std::filesystem::path& path);

// Where the sound starts after the ID3v2 tags at the head of a file (0 when
// it has none), so that no decoder reads them: their parsers are where
// damaged MP3 files have crashed decoders. False when a tag is damaged (its
// header is not one, or it claims more than the file holds).
bool SoundAfterLeadingTags(const std::filesystem::path& path, std::uint64_t* offset);

}  // namespace tt::music_file
