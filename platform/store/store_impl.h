// What a SaveStore holds: one SQLite connection, its prepared statements and
// the background checkpointer. Only the store's own files include it.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/checkpointer.h"
#include "platform/store/save_store.h"
#include "platform/store/statement.h"

namespace tt {

// Type codes in the `type` column; floats are kept as their 32-bit pattern in
// an integer so that every value, -0 and NaN included, comes back bit for bit.
enum StoredTypeCode : int { kIntCode = 0, kFloatCode = 1, kTextCode = 2 };

struct SaveStore::Impl {
    std::filesystem::path file;
    sqlite3* db = nullptr;
    store::Statement get, put, remove, removeAll, all;
    bool healthy = false;  // opened, checked and ready
    int depth = 0;         // open Atomically calls
    bool failed = false;   // a write inside the current atomic change failed
    std::unique_ptr<store::Checkpointer> checkpointer;

    ~Impl();
    void Close();
    // Runs a prepared write; logs and remembers a failure.
    void RunWrite(store::Statement& statement, std::string_view what, std::string_view key);
    void Committed();
};

}  // namespace tt
