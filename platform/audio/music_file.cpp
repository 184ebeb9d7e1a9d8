/*
 * Screens a music file by its type, its chunk sizes and its leading tags, reading headers only and
 * decoding nothing. The three checks share no state, but WhyNotAFile belongs first: the other two
 * open the path, and opening a pipe can block. A file too short for the header they look for
 * passes both of them.
 */
#include "platform/audio/music_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace tt::music_file {

std::string WhyNotAFile(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? "no such file" : std::string("cannot read: ") + std::strerror(errno);
    if (S_ISDIR(st.st_mode)) return "is a folder, not a music file";
    if (S_ISFIFO(st.st_mode)) return "is a pipe (FIFO), not a music file";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "is a device, not a music file";
    if (S_ISSOCK(st.st_mode)) return "is a socket, not a music file";
    if (!S_ISREG(st.st_mode)) return "is not a regular file";
    if (::access(path.c_str(), R_OK) != 0) return std::string("cannot read: ") + std::strerror(errno);
    return {};
}

bool ChunksFitTheFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12)) return true;
    bool riff = std::memcmp(head, "RIFF", 4) == 0, form = std::memcmp(head, "FORM", 4) == 0;
    if (!riff && !form) return true;
    std::error_code ec;
    std::uint64_t size = std::filesystem::file_size(path, ec), at = 12;
    if (ec) return false;
    unsigned char chunk[8];
    while (at + 8 <= size && in.read(reinterpret_cast<char*>(chunk), 8)) {
        std::uint64_t n = riff ? (chunk[4] | chunk[5] << 8 | chunk[6] << 16 | std::uint64_t(chunk[7]) << 24)
                               : (std::uint64_t(chunk[4]) << 24 | chunk[5] << 16 | chunk[6] << 8 | chunk[7]);
        at += 8;
        // `at` is at most `size` here, so the subtraction cannot wrap, while `at + n` is never
        // trusted before this test.
        if (n > size - at) return false;
        // Chunks are padded to an even length that their size leaves out: n = 5 moves on by 6. If
        // the last pad byte is absent, `at` lands one past the end, the loop stops and the file
        // still passes.
        at += n + (n & 1);
        in.seekg(static_cast<std::streamoff>(at));
    }
    return true;
}

bool SoundAfterLeadingTags(const std::filesystem::path& path, std::uint64_t* offset) {
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    const std::uint64_t size = std::filesystem::file_size(path, ec);
    *offset = 0;
    unsigned char h[10];
    // Tags can follow one another, so this repeats until the bytes at the offset are no tag.
    while (!ec && *offset + 10 <= size && in.seekg(static_cast<std::streamoff>(*offset)) &&
           in.read(reinterpret_cast<char*>(h), 10) && std::memcmp(h, "ID3", 3) == 0) {
        // "ID3", major version 2 to 4, revision, flags, then a size of four
        // seven-bit bytes that counts what follows the header.
        const bool sizeIsSyncSafe = ((h[6] | h[7] | h[8] | h[9]) & 0x80) == 0;
        if (h[3] < 2 || h[3] > 4 || h[4] == 0xff || !sizeIsSyncSafe) return false;
        // Seven bits a byte: 00 00 02 01 is 2 * 128 + 1 = 257.
        std::uint64_t body = std::uint64_t(h[6]) << 21 | std::uint64_t(h[7]) << 14 | std::uint64_t(h[8]) << 7 | h[9];
        // Only version 4 has the footer flag, and the size leaves those ten bytes out.
        std::uint64_t footer = h[3] == 4 && (h[5] & 0x10) ? 10 : 0;
        if (10 + body + footer > size - *offset) return false;
        *offset += 10 + body + footer;
    }
    return true;
}

}  // namespace tt::music_file
