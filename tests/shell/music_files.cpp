#include "tests/shell/music_files.h"

#include <cstdint>
#include <fstream>
#include <string>

namespace tt::testing {

namespace {
void Le(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Fixed(std::string& out, const std::string& text, std::size_t size) {
    std::string t = text.substr(0, size);
    t.resize(size, '\0');
    out += t;
}
bool Save(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary);
    f << bytes;
    return static_cast<bool>(f);
}
}  // namespace

bool WriteMp3(const std::filesystem::path& path, int frames) {
    // 128 kbit/s, 44.1 kHz, mono, no CRC: 417-byte frames. All-zero side
    // information and main data decode to silence.
    std::string bytes;
    for (int i = 0; i < frames; ++i) {
        std::string frame = {'\xFF', '\xFB', '\x90', '\xC0'};
        frame.resize(417, '\0');
        bytes += frame;
    }
    return Save(path, bytes);
}

bool WriteXm(const std::filesystem::path& path) {
    std::string x = "Extended Module: ";
    Fixed(x, "test song", 20);
    x.push_back('\x1A');
    Fixed(x, "torquetown tests", 20);
    Le(x, 0x0104, 2);
    Le(x, 276, 4);  // header size from here
    Le(x, 1, 2);    // song length
    Le(x, 0, 2);    // restart
    Le(x, 2, 2);    // channels
    Le(x, 1, 2);    // patterns
    Le(x, 1, 2);    // instruments
    Le(x, 1, 2);    // linear frequencies
    Le(x, 6, 2);    // tempo
    Le(x, 125, 2);  // BPM
    x.append(256, '\0');  // order table: pattern 0
    // Pattern: a C-4 of instrument 1 on the first row, then empty notes.
    std::string packed = {'\x83', '\x31', '\x01'};
    packed.append(64 * 2 - 1, '\x80');
    Le(x, 9, 4);
    x.push_back('\0');
    Le(x, 64, 2);
    Le(x, static_cast<std::uint32_t>(packed.size()), 2);
    x += packed;
    // Instrument with one sample.
    const int kLength = 64;
    Le(x, 263, 4);
    Fixed(x, "square", 22);
    x.push_back('\0');
    Le(x, 1, 2);
    Le(x, 40, 4);
    x.append(96 + 48 + 48, '\0');  // keymap and envelopes
    x.append(2 + 6 + 2 + 4, '\0');  // envelope points, loops, types, vibrato
    Le(x, 0, 2);                    // fadeout
    x.append(22, '\0');             // reserved
    Le(x, kLength, 4);
    Le(x, 0, 4);       // loop start
    Le(x, kLength, 4); // loop length
    x.push_back('\x40');  // volume
    x.push_back('\0');    // finetune
    x.push_back('\x01');  // forward loop, 8-bit
    x.push_back('\x80');  // panning
    x.push_back('\0');    // relative note
    x.push_back('\0');
    Fixed(x, "square", 22);
    // 8-bit delta-coded square wave.
    signed char last = 0;
    for (int i = 0; i < kLength; ++i) {
        signed char v = i < kLength / 2 ? 60 : -60;
        x.push_back(static_cast<char>(static_cast<signed char>(v - last)));
        last = v;
    }
    return Save(path, x);
}

}  // namespace tt::testing
