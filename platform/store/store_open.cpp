// Opening the saved game: the folder, the file, its check, and setting a
// damaged or foreign file aside so that nothing the player had is ever
// overwritten and nothing that is not ours is changed.
#include <algorithm>

#include "platform/core/log.h"
#include "platform/store/save_identity.h"
#include "platform/store/store_files.h"
#include "platform/store/store_impl.h"

namespace tt {

namespace {

namespace fs = std::filesystem;

// "TTSV" in the file's header marks it as a Torque Town save.
constexpr int kApplicationId = 0x54545356;
// 1: the table prefs; 2: and save_identity (format 1 saves gain it at open).
constexpr int kFormatVersion = 2;

enum class Outcome { Ok, Damaged, Foreign, Failed };

bool IsDamage(int rc) {
    int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Outcome FromCode(int rc) { return IsDamage(rc) ? Outcome::Damaged : Outcome::Failed; }

// A store opened only to read may be of the format before save_identity,
// which only an open for writing adds; it prepares no writes.
Outcome Prepare(SaveStore::Impl& d, bool forWriting, std::string* why) {
    struct Query {
        store::Statement* statement;
        const char* sql;
        bool writes;
    };
    const Query queries[] = {
        {&d.get, "SELECT type, value FROM prefs WHERE key = ?1", false},
        {&d.all, "SELECT key, type, value FROM prefs ORDER BY key", false},
        {&d.put, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES (?1, ?2, ?3)", true},
        {&d.remove, "DELETE FROM prefs WHERE key = ?1", true},
        {&d.removeAll, "DELETE FROM prefs", true},
        {&d.begin, "BEGIN IMMEDIATE", true},
        {&d.commit, "COMMIT", true},
        {&d.bump, store::kBumpGeneration, true},
    };
    for (const Query& q : queries)
        if ((forWriting || !q.writes) && q.statement->Prepare(d.db, q.sql, why) != SQLITE_OK) return Outcome::Failed;
    return Outcome::Ok;
}

// Runs a query that yields rows of text; `row` gets each row's columns joined by spaces.
int Rows(sqlite3* db, const char* sql, std::vector<std::string>* rows, std::string* why) {
    store::Statement q;
    int rc = q.Prepare(db, sql, why);
    if (rc != SQLITE_OK) return rc;
    while ((rc = q.Step()) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < q.ColumnCount(); ++c) {
            if (c) row += ' ';
            row += q.ColumnText(c);
        }
        rows->push_back(row);
    }
    if (rc != SQLITE_DONE) {
        *why = sqlite3_errmsg(db);
        return rc;
    }
    return SQLITE_OK;
}

Outcome Check(sqlite3* db, std::string* why) {
    std::vector<std::string> result;
    int rc = Rows(db, "PRAGMA integrity_check(1)", &result, why);
    if (rc != SQLITE_OK) return FromCode(rc);
    if (!result.empty() && result[0] == "ok") return Outcome::Ok;
    *why = "integrity check: " + (result.empty() ? std::string("no answer") : result[0]);
    return Outcome::Damaged;
}

// Ours: stamped with our id, or (saves from before the stamp) holding our
// one table and nothing else. An empty database is a new one.
Outcome CheckIdentity(sqlite3* db, std::string* why) {
    std::vector<std::string> id, version, schema, columns;
    int rc = Rows(db, "PRAGMA application_id", &id, why);
    if (rc == SQLITE_OK) rc = Rows(db, "PRAGMA user_version", &version, why);
    if (rc == SQLITE_OK) rc = Rows(db, "SELECT type, name FROM sqlite_schema", &schema, why);
    if (rc == SQLITE_OK) rc = Rows(db, "SELECT name, pk FROM pragma_table_info('prefs')", &columns, why);
    if (rc != SQLITE_OK) return FromCode(rc);
    long long appId = id.empty() ? 0 : std::stoll(id[0]);
    long long format = version.empty() ? 0 : std::stoll(version[0]);
    if (appId != kApplicationId && appId != 0) {
        *why = "it is the database of another program (application id " + std::to_string(appId) + ")";
        return Outcome::Foreign;
    }
    if (appId == kApplicationId && format > kFormatVersion) {
        *why = "it was saved by a newer version of the game (format " + std::to_string(format) + ")";
        return Outcome::Failed;
    }
    if (appId == 0 && schema.empty()) return Outcome::Ok;
    const std::vector<std::string> ourColumns{"key 1", "type 0", "value 0"};
    std::sort(schema.begin(), schema.end());
    const bool ourTables = schema == std::vector<std::string>{"table prefs"} ||
                           schema == std::vector<std::string>{"table prefs", "table save_identity"};
    if (ourTables && columns == ourColumns) return Outcome::Ok;
    std::string found;
    for (const std::string& s : schema) found += (found.empty() ? "" : ", ") + s;
    *why = "it holds " + found + " instead of the saved game's one table";
    return appId == kApplicationId ? Outcome::Damaged : Outcome::Foreign;
}

// Everything that only reads comes first: a file that turns out damaged or
// foreign must leave here exactly as it came.
Outcome TryOpen(SaveStore::Impl& d, std::string* why) {
    bool existed = fs::exists(fs::symlink_status(d.file));
    int rc = sqlite3_open_v2(d.file.c_str(), &d.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        *why = d.db ? sqlite3_errmsg(d.db) : sqlite3_errstr(rc);
        return existed && IsDamage(rc) ? Outcome::Damaged : Outcome::Failed;
    }
    sqlite3_extended_result_codes(d.db, 1);
    // Closing must not fold or delete a log we may still have to set aside;
    // Close() allows it again for a healthy store.
    sqlite3_db_config(d.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // The save tool and the game may both have the file open for a moment.
    store::SetShortBusyWaits(d.db);
    if (sqlite3_db_readonly(d.db, "main") == 1) {
        *why = "the file is read-only";
        return Outcome::Failed;
    }
    Outcome checked = Check(d.db, why);
    if (checked == Outcome::Ok) checked = CheckIdentity(d.db, why);
    if (checked != Outcome::Ok) return checked;
    // In log mode a commit is a write to the log, no fsync; the syncs that
    // keep the file whole through a power cut come with each checkpoint,
    // which runs on the checkpointer's own connection. This connection syncs
    // nothing itself (synchronous=OFF): the one sync normal syncing would add
    // here, of the log's header at the write that starts the log again, would
    // stall that write for milliseconds, and a header that misses the disk
    // only makes the changes since the last checkpoint be ignored, which a
    // power cut may cost anyway. Its own folds (closing, the last-resort
    // reset) sync as normal. The log's file is not cut back either, for the
    // same reason; it keeps its size until the store closes.
    const char* setup[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=OFF", "PRAGMA wal_autocheckpoint=0",
                           "PRAGMA journal_size_limit=-1", "BEGIN IMMEDIATE",
                           "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                           "value) WITHOUT ROWID",
                           "CREATE TABLE IF NOT EXISTS save_identity(save_id TEXT NOT NULL, generation INTEGER NOT NULL)",
                           "INSERT INTO save_identity(save_id, generation) SELECT lower(hex(randomblob(16))), 0 "
                           "WHERE NOT EXISTS (SELECT 1 FROM save_identity)",
                           store::kBumpGeneration,
                           "PRAGMA application_id=1414812502", "PRAGMA user_version=2", "COMMIT"};
    static_assert(kApplicationId == 1414812502 && kFormatVersion == 2, "the stamp in the setup above");
    for (const char* sql : setup) {
        rc = store::Exec(d.db, sql, why);
        if (rc != SQLITE_OK) {
            store::Exec(d.db, "ROLLBACK", nullptr);
            return FromCode(rc);
        }
    }
    if (Prepare(d, true, why) != Outcome::Ok) return Outcome::Failed;
    d.healthy = true;
    return Outcome::Ok;
}

std::string NoticeFor(Outcome outcome, const fs::path& file, const std::string& why, const fs::path& aside) {
    if (outcome == Outcome::Foreign)
        return file.string() + " is not a Torque Town saved game (" + why + "). It was moved, unchanged, to " +
               aside.string() + " and a new game was started.";
    return "The saved game could not be read (" + why + "). It was kept as " + aside.string() +
           " and a new game was started.";
}

// A log that does not continue the file would put another save's changes,
// or changes made to a later state of this one, into it: it is kept aside as
// it came and the file opens as it was last saved.
bool SetForeignLogAside(SaveStore::Impl& d, std::string* error) {
    std::string why;
    if (store::CheckLogFits(d.file, &why) != store::LogFit::NotOurs) return true;
    fs::path aside;
    std::string moveWhy;
    if (!store::SetLogAside(d.file, "not-ours", &aside, &moveWhy)) {
        *error = "the log beside the saved game " + d.file.string() + " does not belong to it (" + why +
                 ") and could not be set aside: " + moveWhy;
        return false;
    }
    d.openNotice = "The log of recent changes beside " + d.file.string() + " does not belong to it (" + why +
                   "). It was kept, unchanged, as " + aside.string() +
                   ", and the saved game was opened as it was last saved.";
    return true;
}

}  // namespace

bool SaveStore::Impl::OpenFile(std::string* why) { return TryOpen(*this, why) == Outcome::Ok; }

std::unique_ptr<SaveStore> SaveStore::Open(const fs::path& dir, std::string* error, std::string* notice, bool* inUse) {
    store::ConfigureSqlite();
    std::string ignored;
    if (!error) error = &ignored;
    if (notice) notice->clear();
    if (inUse) *inUse = false;
    if (dir.empty()) {
        *error = "no save folder given";
        return nullptr;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        *error = "the save folder " + dir.string() + " cannot be created: " +
                 (ec ? ec.message() : std::string("a file of that name is in the way"));
        return nullptr;
    }
    std::string why;
    if (!store::CanWrite(dir, &why)) {
        *error = "the save folder " + dir.string() + " cannot be written: " + why;
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // An absolute path: SQLite must never read a folder name such as
    // "file:x" as a URI with options of its own.
    impl->file = fs::absolute(dir, ec) / kFileName;
    // SQLite keeps the log beside the file a link points to; so do we.
    if (fs::is_symlink(fs::symlink_status(impl->file)) && fs::exists(impl->file, ec))
        impl->file = fs::canonical(impl->file, ec);
    if (std::string reason = store::UnusableReason(impl->file, true); !reason.empty()) {
        *error = "the saved game cannot be opened: " + reason;
        return nullptr;
    }
    // Before anything is read: another program may be writing the log.
    if (!impl->lock.Take(impl->file, &why, inUse)) {
        *error = "the saved game " + impl->file.string() + " cannot be opened: " + why;
        return nullptr;
    }
    if (!SetForeignLogAside(*impl, error)) return nullptr;
    if (notice) *notice = impl->openNotice;
    store::CopyBeforeOpen copy;
    if (!copy.Make(impl->file, &why)) {
        *error = "the saved game " + impl->file.string() + " cannot be opened safely: " + why;
        return nullptr;
    }
    Outcome outcome = TryOpen(*impl, &why);
    if (outcome == Outcome::Damaged || outcome == Outcome::Foreign) {
        impl->Close();
        fs::path aside;
        std::string moveWhy;
        const char* kind = outcome == Outcome::Foreign ? "not-ours" : "damaged";
        if (!store::SetAside(impl->file, kind, &copy, &aside, &moveWhy)) {
            *error = "the saved game " + impl->file.string() + " cannot be used (" + why +
                     ") and could not be set aside: " + moveWhy;
            return nullptr;
        }
        if (!impl->openNotice.empty()) impl->openNotice += "\n";
        impl->openNotice += NoticeFor(outcome, impl->file, why, aside);
        if (notice) *notice = impl->openNotice;
        outcome = TryOpen(*impl, &why);
    }
    if (outcome != Outcome::Ok) {
        *error = "the saved game " + impl->file.string() + " cannot be opened: " + why;
        return nullptr;
    }
    copy.Drop();
    impl->NoteFileOpened();
    impl->StartCheckpoints();
    return std::unique_ptr<SaveStore>(new SaveStore(std::move(impl)));
}

std::unique_ptr<SaveStore> SaveStore::OpenToRead(const fs::path& dir, std::string* error, std::string* notice) {
    store::ConfigureSqlite();
    std::string ignored, why;
    if (!error) error = &ignored;
    if (notice) notice->clear();
    auto impl = std::make_unique<Impl>();
    std::error_code ec;
    impl->file = fs::absolute(dir, ec) / kFileName;
    if (!fs::exists(impl->file, ec)) {
        *error = "no saved game in " + dir.string();
        return nullptr;
    }
    if (std::string reason = store::UnusableReason(impl->file, false); !reason.empty()) {
        *error = "the saved game cannot be read: " + reason;
        return nullptr;
    }
    // Reading normally makes a log and an index beside the file; on a full
    // disk or a read-only mount they cannot be made. Then a file whose log is
    // empty holds everything by itself and is read as a file that cannot
    // change; one with a log is read from a copy in the temporary folder.
    // A log that does not belong to the file is not read either: the file
    // is read alone from a copy, as the game will open it (and set the log
    // aside) at its next start. The log of a running game is its own.
    bool logOfAnother = false;
    if (store::HasLog(impl->file) && !store::SaveLock::Taken(impl->file)) {
        std::string logWhy;
        logOfAnother = store::CheckLogFits(impl->file, &logWhy) == store::LogFit::NotOurs;
        if (logOfAnother && notice)
            *notice = "the log beside " + impl->file.string() + " does not belong to it (" + logWhy +
                      "); the saved game is read without it, and the game sets it aside at its next start";
    }
    Outcome outcome = Outcome::Failed;
    store::ReadCopy copy;
    for (int attempt = logOfAnother ? 2 : 0; attempt < 3 && outcome == Outcome::Failed; ++attempt) {
        impl->Close();
        std::string name = impl->file.string();
        int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;
        if (attempt == 1) {
            if (store::HasLog(impl->file)) continue;
            name = store::ImmutableUri(impl->file);
            flags |= SQLITE_OPEN_URI;
        } else if (attempt == 2) {
            if (!copy.Make(impl->file, !logOfAnother, &why)) break;
            name = copy.file().string();
        }
        int rc = sqlite3_open_v2(name.c_str(), &impl->db, flags, nullptr);
        if (rc != SQLITE_OK) {
            why = impl->db ? sqlite3_errmsg(impl->db) : sqlite3_errstr(rc);
            continue;
        }
        sqlite3_extended_result_codes(impl->db, 1);
        sqlite3_busy_timeout(impl->db, 2000);
        outcome = Check(impl->db, &why);
        if (outcome == Outcome::Ok) outcome = CheckIdentity(impl->db, &why);
    }
    if (outcome == Outcome::Ok) outcome = Prepare(*impl, false, &why);
    if (outcome != Outcome::Ok) {
        const char* what = outcome == Outcome::Failed ? " cannot be read: " : " is not a usable save: ";
        *error = "the saved game " + impl->file.string() + what + why;
        return nullptr;
    }
    return std::unique_ptr<SaveStore>(new SaveStore(std::move(impl)));
}

}  // namespace tt
