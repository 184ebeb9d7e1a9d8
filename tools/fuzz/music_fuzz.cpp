// A music file the player picks, decoded by the code the decoder process
// runs (the game itself only reads the process's pipe). The first byte
// chooses the file's ending; any bytes decode or give a reason.
#include "platform/audio/music_decoder.h"
#include "tools/fuzz/fuzz_util.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static const char* endings[] = {".ogg", ".mp3", ".wav", ".flac", ".xm", ".mod", ".it", ".s3m", ".aiff"};
    auto file = tt::fuzz::Scratch() / (std::string("music") + endings[data[0] % 9]);
    tt::fuzz::Write(file, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    std::size_t bytes = 0;
    bool answered = false;
    auto sink = [&](const void* at, std::size_t n) {
        answered = answered || (n > 0 && static_cast<const char*>(at)[0] == 't');
        bytes += n;
        return true;
    };
    std::string error;
    // Ten seconds of sound at most: a module can play for hours.
    bool ok = tt::music_decoder::Decode(file, {.maxSeconds = 10}, sink, &error);
    tt::fuzz::Check(ok ? answered : error.size() > 0 && bytes == 0);
    std::filesystem::remove(file);
    return 0;
}
