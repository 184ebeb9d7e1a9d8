#include "platform/store/statement.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace tt::store {

int Statement::Prepare(sqlite3* db, const char* sql, std::string* error) {
    Finalize();
    int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    if (rc != SQLITE_OK && error) *error = sqlite3_errmsg(db);
    return rc;
}

Statement& Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT: the caller's view may not outlive the call.
    // A null pointer would bind NULL; an empty text must stay a text.
    sqlite3_bind_text(stmt_, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::Bind(int index, long long value) {
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

std::string Statement::ColumnText(int col) const {
    const unsigned char* p = sqlite3_column_text(stmt_, col);
    int n = sqlite3_column_bytes(stmt_, col);
    return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n)) : std::string();
}

namespace {

// 20 µs a try for the first 200 tries (4 ms), then 1 ms a try up to 2 s.
constexpr int kShortTries = 200;
constexpr int kAllTries = kShortTries + 1996;

int ShortBusyWait(void*, int tries) {
    if (tries >= kAllTries) return 0;
    std::this_thread::sleep_for(tries < kShortTries ? std::chrono::microseconds(20) : std::chrono::microseconds(1000));
    return 1;
}

}  // namespace

void SetShortBusyWaits(sqlite3* db) { sqlite3_busy_handler(db, &ShortBusyWait, nullptr); }

namespace {

sqlite3_mutex_methods gPlainMutexes{};

// SQLite's locks between the game's connection and the checkpointer's are
// held for a system call or less; waiting for one puts the thread to sleep,
// and on a busy machine waking again costs far more than the hold. So a
// lock is tried for a few microseconds before the thread sleeps on it.
void SpinThenWait(sqlite3_mutex* m) {
    constexpr int kTries = 200;
    for (int i = 0; i < kTries; ++i) {
        if (gPlainMutexes.xMutexTry(m) == SQLITE_OK) return;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    gPlainMutexes.xMutexEnter(m);
}

}  // namespace

void ConfigureSqlite() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Refused once SQLite has started: then nothing here may change.
        if (sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) != SQLITE_OK) return;
        // Nothing is open yet, so SQLite can start once to set up its own
        // locks and stop again to take the spinning ones over them.
        if (sqlite3_initialize() != SQLITE_OK) return;
        sqlite3_shutdown();
        sqlite3_config(SQLITE_CONFIG_GETMUTEX, &gPlainMutexes);
        if (!gPlainMutexes.xMutexTry || !gPlainMutexes.xMutexEnter) return;
        sqlite3_mutex_methods spinning = gPlainMutexes;
        spinning.xMutexEnter = &SpinThenWait;
        sqlite3_config(SQLITE_CONFIG_MUTEX, &spinning);
    });
}

int Exec(sqlite3* db, const char* sql, std::string* error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK && error) *error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return rc;
}

}  // namespace tt::store
