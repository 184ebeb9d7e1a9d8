// Opening the saved game: the folder, the file, its check, and setting a
// damaged file aside so that nothing the player had is ever overwritten.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/core/log.h"
#include "platform/store/store_impl.h"

namespace tt {

namespace {

namespace fs = std::filesystem;

enum class Outcome { Ok, Damaged, Failed };

bool IsDamage(int rc) {
    int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Creating a file is the only test that also catches read-only mounts.
bool CanWrite(const fs::path& dir, std::string* why) {
    fs::path probe = dir / (".write-test-" + std::to_string(::getpid()));
    int fd = ::open(probe.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        *why = std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

Outcome Prepare(SaveStore::Impl& d, std::string* why) {
    struct Query {
        store::Statement* statement;
        const char* sql;
    };
    const Query queries[] = {
        {&d.get, "SELECT type, value FROM prefs WHERE key = ?1"},
        {&d.put, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES (?1, ?2, ?3)"},
        {&d.remove, "DELETE FROM prefs WHERE key = ?1"},
        {&d.removeAll, "DELETE FROM prefs"},
        {&d.all, "SELECT key, type, value FROM prefs ORDER BY key"},
    };
    for (const Query& q : queries)
        if (q.statement->Prepare(d.db, q.sql, why) != SQLITE_OK) return Outcome::Failed;
    return Outcome::Ok;
}

Outcome Check(sqlite3* db, std::string* why) {
    store::Statement check;
    int rc = check.Prepare(db, "PRAGMA integrity_check(1)", why);
    if (rc == SQLITE_OK) {
        rc = check.Step();
        if (rc == SQLITE_ROW) {
            std::string result = check.ColumnText(0);
            if (result == "ok") return Outcome::Ok;
            *why = "integrity check: " + result;
            return Outcome::Damaged;
        }
        *why = sqlite3_errmsg(db);
    }
    return IsDamage(rc) ? Outcome::Damaged : Outcome::Failed;
}

// A file that already holds the table must hold it with our columns.
Outcome CheckShape(sqlite3* db, std::string* why) {
    store::Statement columns;
    int rc = columns.Prepare(db, "SELECT name FROM pragma_table_info('prefs')", why);
    if (rc != SQLITE_OK) return IsDamage(rc) ? Outcome::Damaged : Outcome::Failed;
    std::string found;
    while ((rc = columns.Step()) == SQLITE_ROW) found += columns.ColumnText(0) + " ";
    if (rc != SQLITE_DONE) {
        *why = sqlite3_errmsg(db);
        return IsDamage(rc) ? Outcome::Damaged : Outcome::Failed;
    }
    if (found.empty() || found == "key type value ") return Outcome::Ok;
    *why = "its table has the columns " + found + "instead of key type value";
    return Outcome::Damaged;
}

// Everything that only reads comes first: a file that turns out damaged or
// foreign must leave here exactly as it came.
Outcome TryOpen(SaveStore::Impl& d, std::string* why) {
    bool existed = fs::exists(fs::symlink_status(d.file));
    int rc = sqlite3_open_v2(d.file.c_str(), &d.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        *why = d.db ? sqlite3_errmsg(d.db) : sqlite3_errstr(rc);
        return existed && (rc == SQLITE_CANTOPEN || IsDamage(rc)) ? Outcome::Damaged : Outcome::Failed;
    }
    sqlite3_extended_result_codes(d.db, 1);
    // Closing must not fold or delete a log we may still have to set aside;
    // Close() allows it again for a healthy store.
    sqlite3_db_config(d.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // The save tool and the game may both have the file open for a moment.
    sqlite3_busy_timeout(d.db, 2000);
    if (sqlite3_db_readonly(d.db, "main") == 1) {
        *why = "the file is read-only";
        return Outcome::Failed;
    }
    Outcome checked = Check(d.db, why);
    if (checked == Outcome::Ok) checked = CheckShape(d.db, why);
    if (checked != Outcome::Ok) return checked;
    // Normal syncing in log mode: a commit is a write to the log, no fsync;
    // syncs happen at checkpoints, which run on the checkpointer's thread.
    const char* setup[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA wal_autocheckpoint=0",
                           "PRAGMA journal_size_limit=1048576",
                           "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                           "value) WITHOUT ROWID"};
    for (const char* sql : setup) {
        rc = store::Exec(d.db, sql, why);
        if (rc != SQLITE_OK) return IsDamage(rc) ? Outcome::Damaged : Outcome::Failed;
    }
    if (Prepare(d, why) != Outcome::Ok) return Outcome::Failed;
    d.healthy = true;
    return Outcome::Ok;
}

std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Moves the file and its log to save.db.damaged-<time>[-n]; never replaces a file.
bool SetAside(const fs::path& file, fs::path* aside, std::string* why) {
    std::string base = file.string() + ".damaged-" + Stamp();
    for (int n = 1; n < 1000; ++n) {
        fs::path candidate = n == 1 ? base : base + "-" + std::to_string(n);
        if (fs::exists(fs::symlink_status(candidate)) || fs::exists(fs::symlink_status(candidate.string() + "-wal")))
            continue;
        std::error_code ec;
        fs::rename(file, candidate, ec);
        if (ec) {
            *why = ec.message();
            return false;
        }
        // The old log belongs to the old file: a fresh file must not replay it.
        fs::path wal = file.string() + "-wal";
        if (fs::exists(fs::symlink_status(wal))) {
            fs::rename(wal, candidate.string() + "-wal", ec);
            if (ec) {
                *why = "its log " + wal.string() + ": " + ec.message();
                return false;
            }
        }
        fs::remove(file.string() + "-shm", ec);
        *aside = candidate;
        return true;
    }
    *why = "too many damaged copies already";
    return false;
}

}  // namespace

std::unique_ptr<SaveStore> SaveStore::Open(const fs::path& dir, std::string* error, std::string* notice) {
    std::string ignored;
    if (!error) error = &ignored;
    if (notice) notice->clear();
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
    if (!CanWrite(dir, &why)) {
        *error = "the save folder " + dir.string() + " cannot be written: " + why;
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->file = dir / kFileName;
    Outcome outcome = TryOpen(*impl, &why);
    if (outcome == Outcome::Damaged) {
        impl->Close();
        fs::path aside;
        std::string moveWhy;
        if (!SetAside(impl->file, &aside, &moveWhy)) {
            *error = "the saved game " + impl->file.string() + " is damaged (" + why +
                     ") and could not be set aside: " + moveWhy;
            return nullptr;
        }
        std::string text = "The saved game could not be read (" + why + "). It was kept as " + aside.string() +
                           " and a new game was started.";
        Log::Warn(text);
        if (notice) *notice = text;
        outcome = TryOpen(*impl, &why);
    }
    if (outcome != Outcome::Ok) {
        *error = "the saved game " + impl->file.string() + " cannot be opened: " + why;
        return nullptr;
    }
    impl->checkpointer = std::make_unique<store::Checkpointer>(impl->file);
    return std::unique_ptr<SaveStore>(new SaveStore(std::move(impl)));
}

}  // namespace tt
