/*
 * Opens the path once, asks the open descriptor what kind of file it is and how long, then
 * collects the bytes in chunks until end of file. The checks use the descriptor rather than the
 * path, so the file that was judged is the one that gets read. Each refusal goes through one
 * lambda that fills the error text, and the descriptor is closed on every way out.
 */
#include "platform/core/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tt {

namespace {

std::string SizeText(std::size_t bytes) {
    // Uses a larger unit only when it divides evenly, so a limit is never rounded: 4194304 gives
    // "4 MB", 3072 gives "3 KB", 1536 stays "1536 bytes".
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::optional<std::string> ReadSmallFile(const std::filesystem::path& path, const std::string& name,
                                         std::size_t maxBytes, std::string* error) {
    auto fail = [&](const std::string& reason) -> std::optional<std::string> {
        *error = name + ": " + reason;
        return std::nullopt;
    };
    // Non-blocking, so that a pipe with no writer is refused rather than waited on.
    Fd file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) return fail(std::string("cannot be read (") + std::strerror(errno) + ")");
    struct stat st{};
    if (::fstat(file.fd, &st) != 0) return fail(std::string("cannot be read (") + std::strerror(errno) + ")");
    if (S_ISDIR(st.st_mode)) return fail("is a folder, not a file");
    if (!S_ISREG(st.st_mode)) return fail("is not a regular file");
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return fail("is larger than " + SizeText(maxBytes));
    std::string text;
    text.reserve(static_cast<std::size_t>(st.st_size));
    // Reads stop one byte past the bound: a file that grew meanwhile is caught
    // without reading the rest of it.
    char chunk[64 * 1024];
    for (;;) {
        // text holds at most maxBytes here, so want is at least 1 and a read of 0 means end of
        // file.
        std::size_t want = std::min(sizeof chunk, maxBytes + 1 - text.size());
        ssize_t n = ::read(file.fd, chunk, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(std::string("cannot be read (") + std::strerror(errno) + ")");
        if (n == 0) break;
        text.append(chunk, static_cast<std::size_t>(n));
        if (text.size() > maxBytes) return fail("is larger than " + SizeText(maxBytes));
    }
    return text;
}

}  // namespace tt
