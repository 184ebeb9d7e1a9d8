// A prepared SQLite statement that resets itself after each use, so keys and
// values always travel as bound parameters, never inside the SQL text.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace tt::store {

class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }

    // Returns the SQLite result code; `error` gets the message on failure.
    int Prepare(sqlite3* db, const char* sql, std::string* error);
    void Finalize() {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }

    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, long long value);
    // One step: SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return sqlite3_step(stmt_); }
    // Clears bindings and makes the statement ready for the next use.
    void Reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

    int ColumnCount() const { return sqlite3_column_count(stmt_); }
    int ColumnType(int col) const { return sqlite3_column_type(stmt_, col); }
    long long ColumnInt(int col) const { return sqlite3_column_int64(stmt_, col); }
    std::string ColumnText(int col) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Waits up to 2 s for a lock another connection holds, in steps of tens of
// microseconds at first: the background checkpoint holds the writer's lock
// for moments that short, and SQLite's own waiting sleeps a millisecond or
// more at its first retry, a good part of a frame.
void SetShortBusyWaits(sqlite3* db);

// Sets SQLite up for the store before its first use in the program: no
// memory statistics, whose lock every allocation takes, and locks that spin
// a moment before they sleep, so the game's writes seldom sleep behind the
// checkpointer. Once per program; a program that used SQLite before keeps
// its settings.
void ConfigureSqlite();

// Runs SQL without parameters (pragmas, schema). Returns the result code.
int Exec(sqlite3* db, const char* sql, std::string* error);

}  // namespace tt::store
