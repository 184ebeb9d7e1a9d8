// What the decoder process says on its output before the sound: one line,
// either "tt-pcm RATE CHANNELS SECONDS" (then interleaved 16-bit frames in
// the machine's byte order until the song ends) or "error REASON".
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace tt::decoder_answer {

constexpr std::size_t kMaxLine = 512;  // a longer first line is not an answer

inline std::string Ok(int rate, int channels, double seconds) {
    char line[96];
    std::snprintf(line, sizeof line, "tt-pcm %d %d %.3f\n", rate, channels, seconds);
    return line;
}

inline std::string Error(std::string_view reason) {
    std::string line = "error " + std::string(reason.substr(0, kMaxLine - 8));
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    return line + "\n";
}

// The line without its newline. False when it is neither answer.
inline bool Parse(const std::string& line, int* rate, int* channels, double* seconds, std::string* error) {
    if (line.starts_with("error ")) {
        *error = line.substr(6);
        return true;
    }
    char tail = 0;
    return std::sscanf(line.c_str(), "tt-pcm %d %d %lf%c", rate, channels, seconds, &tail) == 3;
}

}  // namespace tt::decoder_answer
