#include "platform/store/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <utility>

namespace tt::store {

namespace {

// The locks this process holds, by lock file, with how many stores share each.
struct Held {
    int fd = -1;
    int users = 0;
    pid_t owner = 0;  // a forked child inherits the table, not the right to the lock
};
std::mutex gMutex;
// Made on first use and never destroyed: stores opened and closed by other
// static objects (a bench's proving ground) may come before or after this file's own.
std::map<std::pair<dev_t, ino_t>, Held>& HeldLocks() {
    static auto* held = new std::map<std::pair<dev_t, ino_t>, Held>;
    return *held;
}

// "process 1234 (torquetown)", from what the holder wrote in the lock file.
std::string Holder(int fd) {
    char buf[32] = {};
    ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    long pid = n > 0 ? std::strtol(buf, nullptr, 10) : 0;
    if (pid <= 0) return "another program";
    std::string name;
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::getline(comm, name);
    return "process " + std::to_string(pid) + (name.empty() ? "" : " (" + name + ")");
}

}  // namespace

bool SaveLock::Take(const std::filesystem::path& file, std::string* why, bool* inUse) {
    Release();
    if (inUse) *inUse = false;
    std::filesystem::path lockFile(file.string() + kSuffix);
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    struct stat st{};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        *why = "the lock file " + lockFile.string() + " cannot be opened: " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return false;
    }
    std::lock_guard guard(gMutex);
    auto key = std::make_pair(st.st_dev, st.st_ino);
    if (auto it = HeldLocks().find(key); it != HeldLocks().end() && it->second.owner != ::getpid()) {
        ::close(it->second.fd);
        HeldLocks().erase(it);
    }
    if (auto it = HeldLocks().find(key); it != HeldLocks().end()) {
        ::close(fd);
        ++it->second.users;
    } else {
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            bool busy = errno == EWOULDBLOCK;
            *why = busy ? "it is in use by " + Holder(fd) + ", another running copy of the game; close that one first"
                        : "the lock file " + lockFile.string() + " cannot be locked: " + std::strerror(errno);
            if (inUse) *inUse = busy;
            ::close(fd);
            return false;
        }
        std::string pid = std::to_string(::getpid()) + "\n";
        bool noted = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
        (void)noted;  // the lock holds without the note; a refused start just cannot name us
        HeldLocks()[key] = Held{fd, 1, ::getpid()};
    }
    dev_ = st.st_dev;
    ino_ = st.st_ino;
    held_ = true;
    return true;
}

bool SaveLock::Taken(const std::filesystem::path& file) {
    int fd = ::open((file.string() + kSuffix).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    // A lock of our own is on another open file, so it refuses this one too.
    bool taken = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return taken;
}

void SaveLock::Release() {
    if (!held_) return;
    held_ = false;
    std::lock_guard guard(gMutex);
    auto it = HeldLocks().find({dev_, ino_});
    if (it == HeldLocks().end() || it->second.owner != ::getpid() || --it->second.users > 0) return;
    // The note goes with the lock; the file stays, so no other start ever
    // locks a file that is about to be removed.
    bool cleared = ::ftruncate(it->second.fd, 0) == 0;
    (void)cleared;
    ::close(it->second.fd);
    HeldLocks().erase(it);
}

}  // namespace tt::store
