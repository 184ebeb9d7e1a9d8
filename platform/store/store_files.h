// The saved game's files as files: the write probe, what stops a file from
// being used at all, the copy kept while a log is replayed, and setting a
// file that is not usable aside without changing a byte of it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tt::store {

namespace fs = std::filesystem;

// Creating a file is the only test that also catches read-only mounts. The
// probe has a name no other process uses; probes left by killed processes
// are removed first.
bool CanWrite(const fs::path& dir, std::string* why);

// Why the save file (or its log, index or journal beside it) cannot be used
// as it stands: a folder in its place, a link to nowhere, no permission to
// read (and with `forWriting`, write) it. Empty when it can be opened (or
// does not exist yet).
std::string UnusableReason(const fs::path& file, bool forWriting);

// The file and its log before an open that replays the log, so that a log
// which turns out not to belong to the file can still be set aside from the
// bytes as they came.
class CopyBeforeOpen {
public:
    // Copies when a log or journal lies beside `file`; no copy otherwise.
    bool Make(const fs::path& file, std::string* why);
    bool made() const { return made_; }
    void Drop();  // the open was checked: the copy is not needed
    ~CopyBeforeOpen() { Drop(); }

    fs::path db, wal, journal;

private:
    bool made_ = false;
    bool hasWal_ = false, hasJournal_ = false;
    friend bool SetAside(const fs::path&, std::string_view, CopyBeforeOpen*, fs::path*, std::string*);
};

// Moves the file and its log to <file>.<kind>-<time>[-n] (never replacing a
// file); an empty log is removed rather than kept. With a copy made before
// the open, the copy is what is kept and the opened files are removed.
bool SetAside(const fs::path& file, std::string_view kind, CopyBeforeOpen* copy, fs::path* aside, std::string* why);

// Moves the log beside `file` to <file>-wal.<kind>-<time>[-n], as it is, and
// drops the log's index, so that the file opens without it.
bool SetLogAside(const fs::path& file, std::string_view kind, fs::path* aside, std::string* why);

// True when a log with something in it lies beside `file`.
bool HasLog(const fs::path& file);
// The file as an address SQLite opens without locks, log or index: only for
// a file whose log is empty and that nothing writes meanwhile.
std::string ImmutableUri(const fs::path& file);

// The file and its log copied to a folder of its own in the temporary folder,
// for reading where they lie is not possible; removed with the object.
class ReadCopy {
public:
    // With `withLog` false the file is copied alone.
    bool Make(const fs::path& file, bool withLog, std::string* why);
    const fs::path& file() const { return copy_; }
    ~ReadCopy();

private:
    fs::path dir_, copy_;
};

}  // namespace tt::store
