/*
 * Handles the files around a save: tests whether a folder and its files can be used, copies them
 * before an open, and moves old ones away under a dated name. CopyBeforeOpen::Make runs before the
 * database is opened; afterwards either Drop deletes the copies or SetAside turns them into the
 * kept files. Temporary names beside the save carry the process id, by which a later run
 * recognises and removes leftovers. Failures come back as false with `why` filled in, or as a
 * reason text that is empty when nothing is wrong.
 */
#include "platform/store/store_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace tt::store {

namespace {

constexpr const char* kProbePrefix = ".write-test-";
constexpr const char* kCopyTag = ".open-copy-";
const char* const kCompanions[] = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& file, std::string_view suffix) { return fs::path(file.string() + std::string(suffix)); }

// Does not follow links, so a link to nowhere still counts as a taken name.
bool Exists(const fs::path& p) { return fs::exists(fs::symlink_status(p)); }

// A file named <prefix><pid>… belongs to a process that is gone when that
// process no longer runs, or when the id is ours now (ids are reused), or
// when it is old enough that its id may well belong to someone else by now.
bool IsStale(const fs::directory_entry& e, std::string_view prefix) {
    std::string name = e.path().filename().string();
    if (name.rfind(prefix, 0) != 0) return false;
    // strtol stops at the first character that is no digit: ".write-test-4321-0" gives 4321. A
    // name without a number gives 0 and counts as stale.
    long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
    if (pid <= 0 || pid == ::getpid()) return true;
    // Signal 0 sends nothing and only asks whether the process exists. Only ESRCH means it is
    // gone; EPERM means it runs under another user.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return true;
    std::error_code ec;
    auto age = fs::file_time_type::clock::now() - fs::last_write_time(e.path(), ec);
    return !ec && age > std::chrono::hours(1);
}

void RemoveStale(const fs::path& dir, std::string_view prefix) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (IsStale(e, prefix)) fs::remove(e.path(), ec);
    }
}

// Local time to the second, so two calls can return the same text; callers add a number when the
// name is taken.
std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Byte for byte, synced, so the copy survives what the open may do next.
bool CopySynced(const fs::path& from, const fs::path& to, std::string* why) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    int out = in < 0 ? -1 : ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = in >= 0 && out >= 0;
    char buf[1 << 16];
    while (ok) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n == 0) break;
        // A read error or a write that takes fewer bytes than it was given ends the copy as
        // failed. The partial target stays for the caller to remove.
        ok = n > 0 && ::write(out, buf, static_cast<std::size_t>(n)) == n;
    }
    ok = ok && ::fsync(out) == 0;
    if (!ok) *why = "cannot copy " + from.string() + " to " + to.string() + ": " + std::strerror(errno);
    if (in >= 0) ::close(in);
    if (out >= 0) ::close(out);
    return ok;
}

// Keeps `from` as `to`; an empty log or journal holds nothing and is removed.
bool Keep(const fs::path& from, const fs::path& to, bool dropIfEmpty, std::string* why) {
    std::error_code ec;
    if (!Exists(from)) return true;
    if (dropIfEmpty && fs::is_regular_file(from, ec) && fs::file_size(from, ec) == 0 && !ec) {
        fs::remove(from, ec);
        return true;
    }
    // rename replaces an existing file without asking, so the caller must have checked that `to`
    // is free.
    fs::rename(from, to, ec);
    if (ec) *why = from.string() + ": " + ec.message();
    return !ec;
}

std::string PermissionReason(const fs::path& p, const struct stat& st, bool forWriting) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    return p.string() + (forWriting ? " cannot be read and written" : " cannot be read") + " by this user (permission " + mode + ", owner uid " +
           std::to_string(st.st_uid) + ", the game runs as uid " + std::to_string(::geteuid()) +
           "); give it back with chown or chmod";
}

std::string ReasonFor(const fs::path& p, bool forWriting) {
    std::error_code ec;
    fs::file_status link = fs::symlink_status(p, ec);
    if (!fs::exists(link)) return "";
    // Tested before stat, which follows the link and would only report that the file is missing.
    if (fs::is_symlink(link) && !fs::exists(fs::status(p, ec)))
        return p.string() + " is a link to " + fs::read_symlink(p, ec).string() + ", which does not exist";
    struct stat st{};
    if (::stat(p.c_str(), &st) != 0) return p.string() + ": " + std::strerror(errno);
    if (S_ISDIR(st.st_mode)) return p.string() + " is a folder, not a file";
    if (!S_ISREG(st.st_mode)) return p.string() + " is not a regular file";
    int access = forWriting ? R_OK | W_OK : R_OK;
    // AT_EACCESS checks the effective user, the same one the message names, where plain access()
    // would check the real one.
    if (::faccessat(AT_FDCWD, p.c_str(), access, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM))
        return PermissionReason(p, st, forWriting);
    return "";
}

}  // namespace

bool CanWrite(const fs::path& dir, std::string* why) {
    RemoveStale(dir, kProbePrefix);
    std::string base = std::string(kProbePrefix) + std::to_string(::getpid()) + "-";
    for (int n = 0; n < 100; ++n) {
        fs::path probe = dir / (base + std::to_string(n));
        // Creating a file tests what permission bits alone do not show, such as a read-only mount.
        // O_EXCL keeps an existing file untouched: if the name ending in -0 is taken, -1 is tried
        // next.
        int fd = ::open(probe.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            *why = std::strerror(errno);
            return false;
        }
        ::close(fd);
        ::unlink(probe.c_str());
        return true;
    }
    *why = "no free name for a test file";
    return false;
}

std::string UnusableReason(const fs::path& file, bool forWriting) {
    std::string reason = ReasonFor(file, forWriting);
    for (const char* companion : kCompanions) {
        if (!reason.empty()) break;
        reason = ReasonFor(WithSuffix(file, companion), forWriting);
    }
    return reason;
}

bool CopyBeforeOpen::Make(const fs::path& file, std::string* why) {
    Drop();
    std::string tag = std::string(".") + file.filename().string();
    RemoveStale(file.parent_path(), tag + kCopyTag);
    // An empty log or journal changes nothing when it is opened.
    std::error_code ec;
    hasWal_ = HasLog(file);
    auto journalSize = fs::file_size(WithSuffix(file, "-journal"), ec);
    hasJournal_ = !ec && journalSize > 0;
    // Success without a copy: with no log or journal to replay, made() stays false and SetAside
    // works on the files themselves.
    if (!Exists(file) || (!hasWal_ && !hasJournal_)) return true;
    std::string base = (file.parent_path() / (tag + kCopyTag + std::to_string(::getpid()))).string();
    db = base;
    wal = base + "-wal";
    journal = base + "-journal";
    // Set before copying, so that Drop also removes a copy that failed halfway.
    made_ = true;
    return CopySynced(file, db, why) && (!hasWal_ || CopySynced(WithSuffix(file, "-wal"), wal, why)) &&
           (!hasJournal_ || CopySynced(WithSuffix(file, "-journal"), journal, why));
}

void CopyBeforeOpen::Drop() {
    if (!made_) return;
    std::error_code ec;
    for (const fs::path& p : {db, wal, journal}) fs::remove(p, ec);
    made_ = false;
}

bool SetAside(const fs::path& file, std::string_view kind, CopyBeforeOpen* copy, fs::path* aside, std::string* why) {
    // The copies show the files as they were before the open, which may have replayed the log into
    // the originals, so they are the ones kept.
    bool fromCopy = copy && copy->made();
    std::string base = file.string() + "." + std::string(kind) + "-" + Stamp();
    for (int n = 1; n < 1000; ++n) {
        fs::path candidate = n == 1 ? base : base + "-" + std::to_string(n);
        // One number must be free for all three names, so that the kept files still belong
        // together by name.
        if (Exists(candidate) || Exists(WithSuffix(candidate, "-wal")) || Exists(WithSuffix(candidate, "-journal")))
            continue;
        fs::path src = fromCopy ? copy->db : file;
        fs::path srcWal = fromCopy ? copy->wal : WithSuffix(file, "-wal");
        fs::path srcJournal = fromCopy ? copy->journal : WithSuffix(file, "-journal");
        if (!Keep(src, candidate, false, why)) return false;
        // The old log belongs to the old file: a fresh file must not replay it.
        if (!Keep(srcWal, WithSuffix(candidate, "-wal"), true, why)) return false;
        if (!Keep(srcJournal, WithSuffix(candidate, "-journal"), true, why)) return false;
        std::error_code ec;
        if (fromCopy) {
            // The copies now live under the kept name, so Drop has nothing left to delete. Of the
            // originals the database goes last: an interruption here cannot leave a log without
            // its file.
            copy->made_ = false;
            for (const char* companion : kCompanions) fs::remove(WithSuffix(file, companion), ec);
            fs::remove(file, ec);
        }
        fs::remove(WithSuffix(file, "-shm"), ec);
        *aside = candidate;
        return true;
    }
    *why = "too many set-aside copies already";
    return false;
}

bool SetLogAside(const fs::path& file, std::string_view kind, fs::path* aside, std::string* why) {
    fs::path wal = WithSuffix(file, "-wal");
    std::string base = wal.string() + "." + std::string(kind) + "-" + Stamp();
    for (int n = 1; n < 1000; ++n) {
        fs::path candidate = n == 1 ? base : base + "-" + std::to_string(n);
        if (Exists(candidate)) continue;
        std::error_code ec;
        fs::rename(wal, candidate, ec);
        if (ec) {
            *why = wal.string() + ": " + ec.message();
            return false;
        }
        // The -shm file is SQLite's index of the log just moved; it is rebuilt when needed.
        fs::remove(WithSuffix(file, "-shm"), ec);
        *aside = candidate;
        return true;
    }
    *why = "too many set-aside logs already";
    return false;
}

bool HasLog(const fs::path& file) {
    std::error_code ec;
    auto size = fs::file_size(WithSuffix(file, "-wal"), ec);
    // On failure file_size returns the largest possible number, so a missing log would look full
    // without the test of `ec`.
    return !ec && size > 0;
}

std::string ImmutableUri(const fs::path& file) {
    std::string uri = "file:";
    for (char c : file.string()) {
        // These characters have a meaning in a URI: "a#1.db" becomes "a%231.db", where a bare #
        // would end the path. The buffer holds the percent sign, two digits and the terminator.
        if (c == '%' || c == '?' || c == '#') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
            uri += buf;
        } else {
            uri += c;
        }
    }
    // immutable=1 has SQLite take no locks and ignore any log, so it creates nothing beside the
    // file.
    return uri + "?immutable=1";
}

bool ReadCopy::Make(const fs::path& file, bool withLog, std::string* why) {
    std::error_code ec;
    dir_ = fs::temp_directory_path(ec) / ("torquetown-read-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id left; create_directory also returns false
    // when the folder already exists.
    fs::remove_all(dir_, ec);
    if (!fs::create_directory(dir_, ec)) {
        *why = "no room for a copy to read: " + ec.message();
        return false;
    }
    // The file name is kept, so SQLite finds the copied log beside it by the usual suffix.
    copy_ = dir_ / file.filename();
    return CopySynced(file, copy_, why) && (!withLog || !Exists(WithSuffix(file, "-wal")) ||
                                            CopySynced(WithSuffix(file, "-wal"), WithSuffix(copy_, "-wal"), why));
}

ReadCopy::~ReadCopy() {
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
}

}  // namespace tt::store
