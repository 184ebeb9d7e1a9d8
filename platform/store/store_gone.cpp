// The save folder (or the file) removed while the game runs: the open
// connection goes on writing into a file nobody can reach, and the whole
// save is lost when the game quits. The store notices that the path no
// longer leads to the file it opened, keeps everything in memory as unsaved
// changes (the red strip says so), and at the next retry makes the folder
// and a new file and writes it all back in one change.
#include <sys/stat.h>

#include "platform/core/log.h"
#include "platform/store/store_impl.h"

namespace tt {

namespace fs = std::filesystem;

void SaveStore::Impl::NoteFileOpened() {
    struct stat st{};
    if (::stat(file.c_str(), &st) != 0) return;
    fileDev = st.st_dev;
    fileIno = st.st_ino;
    fileGone = false;
}

bool SaveStore::Impl::StillThere() {
    if (fileGone) return false;
    struct stat st{};
    if (::stat(file.c_str(), &st) == 0 && st.st_dev == fileDev && st.st_ino == fileIno) return true;
    fileGone = true;
    // The file is still readable through the connection: everything in it,
    // with the changes already kept, becomes the backlog to write back.
    store::PendingWrites everything;
    everything.Add({store::Change::Kind::DeleteAll, {}});
    if (!pending.clearsAll()) {
        while (all.Step() == SQLITE_ROW) {
            StoredValue v = store::Keyed(all.ColumnText(0), StoredType::Int);
            if (Decode(v, all, 1)) everything.Add({store::Change::Kind::Put, std::move(v)});
        }
        all.Reset();
    }
    for (const auto& [key, value] : pending.byKey())
        everything.Add(value ? store::Change{store::Change::Kind::Put, *value}
                             : store::Change{store::Change::Kind::Delete, store::Keyed(key, StoredType::Int)});
    pending = std::move(everything);
    bool folder = !fs::exists(file.parent_path());
    writeProblem = folder ? "the save folder was removed" : "the saved game's file was removed or replaced";
    nextRetry = Clock::now() + kRetryEvery;
    Log::Error("saved game: " + writeProblem + " (" + file.string() +
               "); everything is kept in memory and written back when it can be");
    return false;
}

bool SaveStore::Impl::RecreateFile(std::string* why) {
    std::error_code ec;
    // Only where nothing stands: a file put there meanwhile is not ours to replace.
    if (fs::exists(fs::symlink_status(file, ec))) {
        *why = "another file is now where the saved game was (" + file.string() + ")";
        return false;
    }
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
        *why = "the save folder was removed and cannot be made again: " + ec.message();
        return false;
    }
    // The old lock went with the folder; the new file needs its own.
    lock.Release();
    if (!lock.Take(file, why, nullptr)) return false;
    healthy = false;  // nothing to fold into a file nobody can reach
    Close();
    if (!OpenFile(why)) {
        // What it made is ours and holds nothing; the next try starts clean.
        Close();
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix, ec);
        return false;
    }
    NoteFileOpened();
    StartCheckpoints();
    Log::Info("saved game: " + file.string() + " was made again");
    return true;
}

}  // namespace tt
