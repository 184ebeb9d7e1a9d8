// A music file the player picks, decoded by the same calls the game uses.
// The first byte chooses the file's ending; any bytes decode or give a message.
#include "platform/audio/audio_clip.h"
#include "tools/fuzz/fuzz_util.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static const char* endings[] = {".ogg", ".mp3", ".wav", ".flac", ".xm", ".mod", ".it", ".s3m", ".aiff"};
    auto file = tt::fuzz::Scratch() / (std::string("music") + endings[data[0] % 9]);
    tt::fuzz::Write(file, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    std::string error;
    tt::AudioClipPtr clip = tt::AudioClip::Load(file, &error);
    if (!clip) tt::fuzz::Check(!error.empty());
    std::filesystem::remove(file);
    return 0;
}
