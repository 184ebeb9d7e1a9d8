#include "platform/store/save_store.h"

#include <bit>
#include <cstdint>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/store/store_impl.h"

namespace tt {

namespace {

SaveStore* gCurrent = nullptr;

// Keys are arbitrary text; keep a log line on one line.
std::string Printable(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (static_cast<unsigned char>(c) < 0x20) out += '?';
        else out += c;
    }
    return out;
}

}  // namespace

SaveStore::Impl::~Impl() { Close(); }

void SaveStore::Impl::Close() {
    checkpointer.reset();
    get.Finalize();
    put.Finalize();
    remove.Finalize();
    removeAll.Finalize();
    all.Finalize();
    // A healthy store leaves one complete file behind: SQLite folds the log in
    // and removes it when no one else has the file open.
    if (db && healthy) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    healthy = false;
    if (db) sqlite3_close(db);
    db = nullptr;
}

void SaveStore::Impl::RunWrite(store::Statement& statement, std::string_view what, std::string_view key) {
    int rc = statement.Step();
    statement.Reset();
    if (rc == SQLITE_DONE) {
        if (depth == 0) Committed();
        return;
    }
    Log::Error("saved game: could not " + std::string(what) + " \"" + Printable(key) + "\" in " + file.string() +
               ": " + sqlite3_errmsg(db));
    if (depth > 0) failed = true;
}

void SaveStore::Impl::Committed() {
    if (checkpointer) checkpointer->NoteWrite();
}

SaveStore::SaveStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SaveStore::~SaveStore() {
    if (gCurrent == this) gCurrent = nullptr;
}

SaveStore& SaveStore::Current() {
    if (!gCurrent) {
        Log::Error("SaveStore::Current() used before the program opened the saved game");
        std::abort();
    }
    return *gCurrent;
}
bool SaveStore::HasCurrent() { return gCurrent != nullptr; }
void SaveStore::SetCurrent(SaveStore* store) { gCurrent = store; }

const std::filesystem::path& SaveStore::path() const { return impl_->file; }

std::optional<StoredValue> SaveStore::Get(std::string_view key) const {
    Impl& d = *impl_;
    d.get.Bind(1, key);
    int rc = d.get.Step();
    std::optional<StoredValue> out;
    if (rc == SQLITE_ROW) {
        StoredValue v;
        v.key = std::string(key);
        long long code = d.get.ColumnInt(0);
        bool known = true;
        if (code == kIntCode) {
            v.type = StoredType::Int;
            v.i = static_cast<int>(d.get.ColumnInt(1));
        } else if (code == kFloatCode) {
            v.type = StoredType::Float;
            v.f = std::bit_cast<float>(static_cast<std::uint32_t>(d.get.ColumnInt(1)));
        } else if (code == kTextCode) {
            v.type = StoredType::Text;
            v.text = d.get.ColumnText(1);
        } else {
            known = false;
            Log::Warn("saved game: \"" + Printable(key) + "\" has an unknown type; read as absent");
        }
        if (known) out = std::move(v);
    } else if (rc != SQLITE_DONE) {
        Log::Error("saved game: could not read \"" + Printable(key) + "\": " + sqlite3_errmsg(d.db));
    }
    d.get.Reset();
    return out;
}

std::vector<StoredValue> SaveStore::All() const {
    Impl& d = *impl_;
    std::vector<StoredValue> out;
    int rc;
    while ((rc = d.all.Step()) == SQLITE_ROW) {
        StoredValue v;
        v.key = d.all.ColumnText(0);
        long long code = d.all.ColumnInt(1);
        if (code == kIntCode) {
            v.type = StoredType::Int;
            v.i = static_cast<int>(d.all.ColumnInt(2));
        } else if (code == kFloatCode) {
            v.type = StoredType::Float;
            v.f = std::bit_cast<float>(static_cast<std::uint32_t>(d.all.ColumnInt(2)));
        } else if (code == kTextCode) {
            v.type = StoredType::Text;
            v.text = d.all.ColumnText(2);
        } else {
            continue;
        }
        out.push_back(std::move(v));
    }
    if (rc != SQLITE_DONE) Log::Error(std::string("saved game: could not list the keys: ") + sqlite3_errmsg(d.db));
    d.all.Reset();
    return out;
}

int SaveStore::GetInt(std::string_view key, int defaultValue) const {
    auto v = Get(key);
    return v && v->type == StoredType::Int ? v->i : defaultValue;
}

float SaveStore::GetFloat(std::string_view key, float defaultValue) const {
    auto v = Get(key);
    return v && v->type == StoredType::Float ? v->f : defaultValue;
}

std::string SaveStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto v = Get(key);
    return v && v->type == StoredType::Text ? std::move(v->text) : std::string(defaultValue);
}

bool SaveStore::HasKey(std::string_view key) const { return Get(key).has_value(); }

void SaveStore::SetInt(std::string_view key, int value) {
    Impl& d = *impl_;
    if (d.depth > 0 && d.failed) return;
    d.put.Bind(1, key).Bind(2, kIntCode).Bind(3, static_cast<long long>(value));
    d.RunWrite(d.put, "save", key);
}

void SaveStore::SetFloat(std::string_view key, float value) {
    Impl& d = *impl_;
    if (d.depth > 0 && d.failed) return;
    d.put.Bind(1, key).Bind(2, kFloatCode).Bind(3, static_cast<long long>(std::bit_cast<std::uint32_t>(value)));
    d.RunWrite(d.put, "save", key);
}

void SaveStore::SetString(std::string_view key, std::string_view value) {
    Impl& d = *impl_;
    if (d.depth > 0 && d.failed) return;
    d.put.Bind(1, key).Bind(2, kTextCode).Bind(3, value);
    d.RunWrite(d.put, "save", key);
}

void SaveStore::DeleteKey(std::string_view key) {
    Impl& d = *impl_;
    if (d.depth > 0 && d.failed) return;
    d.remove.Bind(1, key);
    d.RunWrite(d.remove, "delete", key);
}

void SaveStore::DeleteAll() {
    Impl& d = *impl_;
    if (d.depth > 0 && d.failed) return;
    d.RunWrite(d.removeAll, "delete", "every key");
}

bool SaveStore::Atomically(const std::function<void()>& writes) {
    Impl& d = *impl_;
    if (d.depth > 0) {
        ++d.depth;
        try {
            writes();
        } catch (...) {
            --d.depth;
            throw;
        }
        --d.depth;
        return !d.failed;
    }
    std::string error;
    if (store::Exec(d.db, "BEGIN IMMEDIATE", &error) != SQLITE_OK) {
        Log::Error("saved game: could not start a change in " + d.file.string() + ": " + error);
        return false;
    }
    d.depth = 1;
    d.failed = false;
    try {
        writes();
    } catch (...) {
        d.depth = 0;
        d.failed = false;
        store::Exec(d.db, "ROLLBACK", nullptr);
        throw;
    }
    d.depth = 0;
    bool ok = !d.failed;
    d.failed = false;
    if (ok && store::Exec(d.db, "COMMIT", &error) != SQLITE_OK) {
        Log::Error("saved game: could not save a change in " + d.file.string() + ": " + error);
        ok = false;
    }
    if (!ok) {
        // Some failures end the transaction already; then this only reports that.
        store::Exec(d.db, "ROLLBACK", nullptr);
        return false;
    }
    d.Committed();
    return true;
}

void SaveStore::Checkpoint() {
    if (impl_->checkpointer) impl_->checkpointer->Request();
}

void SaveStore::CheckpointAndWait() {
    if (impl_->checkpointer) impl_->checkpointer->RequestAndWait();
}

}  // namespace tt
