// Music files the stream tests write: a scratch folder, a long silent WAV
// made sparse (70 minutes in no time and no disk), the damaged MP3 that
// crashed the decoder, and the fuzzer's findings kept as hex text.
#pragma once

#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tt::testing {

struct MusicDir {
    std::filesystem::path path;
    MusicDir() {
        static int n = 0;
        path = std::filesystem::temp_directory_path() /
               ("tt_music_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        std::filesystem::create_directories(path);
    }
    ~MusicDir() { std::filesystem::remove_all(path); }
    std::filesystem::path Write(const std::string& name, const std::string& bytes) const {
        auto p = path / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    // An executable shell script standing in for the decoder program.
    std::filesystem::path Script(const std::string& name, const std::string& body) const {
        auto p = Write(name, "#!/bin/sh\n" + body + "\n");
        std::filesystem::permissions(p, std::filesystem::perms::owner_all);
        return p;
    }
};

inline void PutLe(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// 16-bit stereo 44.1 kHz silence: the header, then a hole as long as the song.
inline std::filesystem::path WriteSilentWav(const std::filesystem::path& file, int seconds) {
    const std::uint32_t data = static_cast<std::uint32_t>(seconds) * 44100u * 4u;
    std::string h = "RIFF";
    PutLe(h, 36 + data, 4);
    h += "WAVEfmt ";
    PutLe(h, 16, 4);
    PutLe(h, 1, 2);
    PutLe(h, 2, 2);
    PutLe(h, 44100, 4);
    PutLe(h, 44100 * 4, 4);
    PutLe(h, 4, 2);
    PutLe(h, 16, 2);
    h += "data";
    PutLe(h, data, 4);
    std::ofstream(file, std::ios::binary) << h;
    std::filesystem::resize_file(file, h.size() + data);
    return file;
}

// An ID3 tag whose first frame's size is text: read 177 MB below a stack
// buffer in the tag parser of the MP3 decoder.
inline std::filesystem::path WriteDamagedId3Mp3(const std::filesystem::path& file) {
    const unsigned char bytes[] = {0x49, 0x44, 0x33, 0x04, 0x00, 0x01, 0x00, 0x00, 0x00, 0x16, 'T', 'I', 'T', '2', 'T', 'S',
                                   'S',  'E',  0,    0,    0,    'L',  'A',  'M',  'E',  '3',  0xbe, 0xc4, 0x22, 0xab, 0xd6, 0x6d, 0x55};
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    return file;
}

// A file of the fuzzer's findings: hex digits, any white space between them.
inline std::string FromHex(const std::filesystem::path& hexFile) {
    std::ifstream in(hexFile);
    std::string bytes, digits;
    for (char c; in.get(c);)
        if (std::isxdigit(static_cast<unsigned char>(c))) digits.push_back(c);
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) bytes.push_back(static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

}  // namespace tt::testing
