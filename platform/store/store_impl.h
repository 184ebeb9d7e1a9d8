// What a SaveStore holds: one SQLite connection, its prepared statements, the
// changes the disk has not taken yet and the background checkpointer. Only
// the store's own files include it.
#pragma once

#include <sqlite3.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/checkpointer.h"
#include "platform/store/pending_writes.h"
#include "platform/store/save_lock.h"
#include "platform/store/save_store.h"
#include "platform/store/statement.h"

namespace tt {

// Type codes in the `type` column; floats are kept as their 32-bit pattern in
// an integer so that every value, -0 and NaN included, comes back bit for bit.
enum StoredTypeCode : int { kIntCode = 0, kFloatCode = 1, kTextCode = 2 };

struct SaveStore::Impl {
    using Clock = std::chrono::steady_clock;
    // A disk that failed is asked again at most this often, or when asked to.
    static constexpr std::chrono::seconds kRetryEvery{1};
    // Past this many pages in the log (4 MB of 4 KB pages) every write asks
    // for a background copy, so that the log starts again at the next pause.
    static constexpr int kLogCopyFrames = 1024;
    // Only writes that never pause for a moment leave the background copy no
    // chance to catch up; past this many pages (128 MB) the game's own
    // connection folds the log in after its write and waits for it. The
    // game's writes never come near it.
    static constexpr int kLogLimitFrames = 32768;

    std::filesystem::path file;
    store::SaveLock lock;  // held while the store is open (Open, not OpenToRead)
    sqlite3* db = nullptr;
    store::Statement get, put, remove, removeAll, all;
    store::Statement begin, commit, bump;  // a single write's own transaction
    bool healthy = false;  // opened, checked and ready
    std::string openNotice;

    // The atomic change being made (Atomically).
    int depth = 0;
    bool inTransaction = false;  // its transaction is open on disk
    bool groupQueued = false;    // it goes to `pending` as a whole
    std::vector<store::Change> group;

    store::PendingWrites pending;  // what the disk has not taken
    std::string writeProblem;      // why; empty once a write landed
    Clock::time_point nextRetry{};

    // Keys already reported as holding an integer out of range.
    mutable std::set<std::string, std::less<>> reportedOutOfRange;
    int IntFromColumn(std::string_view key, long long raw) const;
    // Reads the type code in column `col` and the value after it into `v`
    // (whose key is set); false for a type code this game does not know.
    bool Decode(StoredValue& v, const store::Statement& row, int col) const;
    // Opens `file` as it stands (store_open.cpp); false with `why` when it is
    // not a usable save.
    bool OpenFile(std::string* why);

    // The file as opened; when its path no longer leads to it (the folder was
    // removed, or the file), writes go to memory until it is made again.
    dev_t fileDev = 0;
    ino_t fileIno = 0;
    bool fileGone = false;
    void NoteFileOpened();
    // False once the file is no longer at its path; everything the store
    // holds is then kept in memory as unsaved changes.
    bool StillThere();
    // Makes the folder and a new file where the old one was, taking the lock
    // again; the unsaved changes then write everything back.
    bool RecreateFile(std::string* why);

    std::unique_ptr<store::Checkpointer> checkpointer;
    int logFrames = 0;                 // pages in the log after the last commit
    int resetAgainAt = kLogLimitFrames;  // after a reset that found the log busy

    ~Impl();
    void Close();
    void StartCheckpoints();

    void Write(const store::Change& change);
    bool Atomically(const std::function<void()>& writes);
    // Writes every pending change in one change; true when none is left.
    bool Flush(bool evenIfTooSoon);

private:
    int Execute(const store::Change& change);
    // One change in a transaction of its own, with the save's generation.
    int ExecuteAlone(const store::Change& change);
    void Failed(int rc, std::string_view what);
    void Succeeded();
    void ResetLog();  // folds the whole log into the file and empties it
    void QueueGroup();
};

}  // namespace tt
