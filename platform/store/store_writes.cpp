// How a change reaches the disk, and what happens when the disk does not
// take it: the change stays in memory, reads see it, the player is told, and
// every later write (or an explicit retry) tries the whole backlog again in
// one change, in the order it was made.
#include <bit>
#include <cstdint>

#include "platform/core/log.h"
#include "platform/store/save_identity.h"
#include "platform/store/store_impl.h"

namespace tt {

namespace {

// Only the low byte is compared, because SQLite's extended codes keep the primary code there:
// SQLITE_IOERR_WRITE is 778, and 778 & 0xFF is 10, SQLITE_IOERR. Codes not listed fall through to
// SQLite's own text.
std::string Describe(int rc) {
    switch (rc & 0xFF) {
        case SQLITE_FULL: return "the disk is full";
        case SQLITE_READONLY: return "the save folder has become read-only";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "another program holds the saved game";
        case SQLITE_CANTOPEN: return "the save folder cannot be reached";
        case SQLITE_IOERR: return "the disk reported an error";
        default: return sqlite3_errstr(rc);
    }
}

int OnLogCommit(void* context, sqlite3*, const char*, int frames) {
    auto* d = static_cast<SaveStore::Impl*>(context);
    d->logFrames = frames;
    if (frames >= SaveStore::Impl::kLogCopyFrames && d->checkpointer) d->checkpointer->Request();
    return SQLITE_OK;
}

}  // namespace

// Installing this hook replaces SQLite's automatic checkpoint, so from here on the log is folded
// back only by the checkpointer and ResetLog. The hook keeps a raw pointer to this object.
void SaveStore::Impl::StartCheckpoints() {
    checkpointer = std::make_unique<store::Checkpointer>(file);
    sqlite3_wal_hook(db, &OnLogCommit, this);
}

// Runs one change through its prepared statement and turns SQLITE_DONE into SQLITE_OK. It neither
// opens a transaction nor queues anything; that is up to the caller.
int SaveStore::Impl::Execute(const store::Change& change) {
    store::Statement* statement = &removeAll;
    const StoredValue& v = change.value;
    if (change.kind == store::Change::Kind::Delete) {
        statement = &remove;
        remove.Bind(1, v.key);
    } else if (change.kind == store::Change::Kind::Put) {
        statement = &put;
        put.Bind(1, v.key);
        if (v.type == StoredType::Int) put.Bind(2, kIntCode).Bind(3, static_cast<long long>(v.i));
        else if (v.type == StoredType::Float)
            put.Bind(2, kFloatCode).Bind(3, static_cast<long long>(std::bit_cast<std::uint32_t>(v.f)));
        else put.Bind(2, kTextCode).Bind(3, v.text);
    }
    int rc = statement->Step();
    // Reset on failure too, as SQLite refuses new bindings on a statement that has been stepped
    // and not reset.
    statement->Reset();
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int SaveStore::Impl::ExecuteAlone(const store::Change& change) {
    auto step = [](store::Statement& s) {
        int rc = s.Step();
        s.Reset();
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    };
    int rc = step(begin);
    if (rc != SQLITE_OK) return rc;
    rc = Execute(change);
    if (rc == SQLITE_OK) rc = step(bump);
    if (rc == SQLITE_OK) rc = step(commit);
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db)) store::Exec(db, "ROLLBACK", nullptr);
    return rc;
}

void SaveStore::Impl::Failed(int rc, std::string_view what) {
    nextRetry = Clock::now() + kRetryEvery;
    // One line when saving stops working, not one per write after it.
    if (writeProblem.empty())
        Log::Error("saved game: could not " + std::string(what) + " in " + file.string() + ": " +
                   sqlite3_errmsg(db) + "; the changes are kept and saved once that works again");
    // Updated on each failure, so the player sees the latest cause; being non-empty also keeps the
    // log line above from repeating.
    writeProblem = Describe(rc);
}

// Call only once the change is committed and no transaction is open, because ResetLog may
// checkpoint on this connection.
void SaveStore::Impl::Succeeded() {
    if (!writeProblem.empty()) Log::Info("saved game: saving works again; nothing was lost");
    writeProblem.clear();
    if (checkpointer) checkpointer->NoteWrite();
    if (logFrames >= resetAgainAt) ResetLog();
}

void SaveStore::Impl::ResetLog() {
    // Outside any transaction of ours, after the background checkpoint in
    // progress (which has usually copied most of the log already).
    int rc = SQLITE_OK;
    auto fold = [&] {
        store::Exec(db, "PRAGMA synchronous=NORMAL", nullptr);  // a fold must sync, as the checkpointer's do
        rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        store::Exec(db, "PRAGMA synchronous=OFF", nullptr);
    };
    if (checkpointer) checkpointer->WhilePaused(fold);
    else fold();
    if (rc == SQLITE_OK) {
        logFrames = 0;
        resetAgainAt = kLogLimitFrames;
        return;
    }
    // Try again a little later rather than at every write.
    resetAgainAt = logFrames + kLogCopyFrames / 4;
    Log::Warn(std::string("saved game: the log could not be reset: ") + sqlite3_errmsg(db));
}

// Undoes what the open transaction has written so far and moves the whole group to the backlog, so
// the group still lands as one. From then on Write skips the disk for this group.
void SaveStore::Impl::QueueGroup() {
    if (inTransaction) store::Exec(db, "ROLLBACK", nullptr);
    inTransaction = false;
    groupQueued = true;
    for (const store::Change& c : group) pending.Add(c);
}

void SaveStore::Impl::Write(const store::Change& change) {
    if (depth > 0) {
        group.push_back(change);
        if (groupQueued) {
            pending.Add(change);
        } else if (int rc = Execute(change); rc != SQLITE_OK) {
            Failed(rc, "save a change");
            QueueGroup();
        }
        return;
    }
    if (!pending.empty() || !StillThere()) {
        pending.Add(change);
        Flush(false);
        return;
    }
    if (int rc = ExecuteAlone(change); rc != SQLITE_OK) {
        pending.Add(change);
        Failed(rc, "save a change");
        return;
    }
    Succeeded();
}

bool SaveStore::Impl::Atomically(const std::function<void()>& writes) {
    if (depth > 0) {
        ++depth;
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{depth};
        writes();
        return !groupQueued;
    }
    // A change after a backlog joins the backlog, so the order holds.
    StillThere();
    store::PendingWrites before = pending;
    group.clear();
    groupQueued = !pending.empty();
    if (!groupQueued) {
        std::string error;
        int rc = store::Exec(db, "BEGIN IMMEDIATE", &error);
        inTransaction = rc == SQLITE_OK;
        if (!inTransaction) {
            Failed(rc, "start a change");
            groupQueued = true;
        }
    }
    depth = 1;
    try {
        writes();
    } catch (...) {
        depth = 0;
        if (inTransaction) store::Exec(db, "ROLLBACK", nullptr);
        inTransaction = false;
        pending = std::move(before);
        group.clear();
        throw;
    }
    depth = 0;
    if (inTransaction) {
        std::string error;
        int rc = store::Exec(db, store::kBumpGeneration, &error);
        if (rc == SQLITE_OK) rc = store::Exec(db, "COMMIT", &error);
        if (rc == SQLITE_OK) {
            inTransaction = false;
            group.clear();
            Succeeded();
            return true;
        }
        Failed(rc, "save a change");
        QueueGroup();
    }
    group.clear();
    return Flush(false);
}

bool SaveStore::Impl::Flush(bool evenIfTooSoon) {
    if (depth == 0) StillThere();
    if (pending.empty()) return true;
    if (depth > 0 || (!evenIfTooSoon && Clock::now() < nextRetry)) return false;
    if (fileGone) {
        std::string why;
        if (!RecreateFile(&why)) {
            nextRetry = Clock::now() + kRetryEvery;
            if (writeProblem != why) Log::Error("saved game: " + why);
            writeProblem = why;
            return false;
        }
    }
    int rc = store::Exec(db, "BEGIN IMMEDIATE", nullptr);
    if (rc == SQLITE_OK && pending.clearsAll()) rc = Execute({store::Change::Kind::DeleteAll, {}});
    for (const auto& [key, value] : pending.byKey()) {
        if (rc != SQLITE_OK) break;
        store::Change c;
        c.kind = value ? store::Change::Kind::Put : store::Change::Kind::Delete;
        c.value = value ? *value : store::Keyed(key, StoredType::Int);
        rc = Execute(c);
    }
    if (rc == SQLITE_OK) rc = store::Exec(db, store::kBumpGeneration, nullptr);
    if (rc == SQLITE_OK) rc = store::Exec(db, "COMMIT", nullptr);
    if (rc != SQLITE_OK) {
        store::Exec(db, "ROLLBACK", nullptr);
        Failed(rc, "save the kept changes");
        return false;
    }
    pending.Clear();
    Succeeded();
    return true;
}

}  // namespace tt
