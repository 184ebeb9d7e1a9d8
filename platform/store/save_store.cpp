/*
 * Turns calls on a saved game into prepared SQLite statements and Change records. The typed
 * getters all read through Get, which asks the changes kept in memory before the database, so
 * callers see a write even when the disk has not taken it. The setters and deletes all end in
 * Impl::Write. Get and All each reuse one statement, so neither may return between a step and its
 * reset.
 */
#include "platform/store/save_store.h"

#include <bit>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <map>

#include "platform/core/log.h"
#include "platform/store/store_impl.h"

namespace tt {

namespace {

// Borrowed, not owned; a store that is destroyed while current clears it.
SaveStore* gCurrent = nullptr;

// Keys are arbitrary text; keep a log line on one line.
std::string Printable(std::string_view key) {
    // The cast matters where char is signed: the bytes of non-ASCII UTF-8 would be negative there,
    // fall below 0x20 and turn into question marks.
    std::string out;
    for (char c : key) {
        if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (static_cast<unsigned char>(c) < 0x20) out += '?';
        else out += c;
    }
    return out;
}

// The keys on disk with the kept changes laid over them, in key order.
std::vector<StoredValue> Overlaid(std::vector<StoredValue> onDisk, const store::PendingWrites& pending) {
    // An empty value in the pending changes stands for a deletion. With a=1 and b=2 on disk, and b
    // deleted and c=3 pending, the result is a=1, c=3.
    std::map<std::string, StoredValue, std::less<>> merged;
    for (StoredValue& v : onDisk) merged.insert_or_assign(v.key, std::move(v));
    for (const auto& [key, value] : pending.byKey()) {
        if (value) merged.insert_or_assign(key, *value);
        else merged.erase(key);
    }
    std::vector<StoredValue> out;
    out.reserve(merged.size());
    for (auto& [key, value] : merged) out.push_back(std::move(value));
    return out;
}

}  // namespace

// Other SQLite tools can store any 64-bit number under an int key; a value
// past the 32-bit range reads as the nearest one it can hold, never wrapped
// (4294967301 must not become 5), and is reported once per key.
int SaveStore::Impl::IntFromColumn(std::string_view key, long long raw) const {
    if (raw >= INT_MIN && raw <= INT_MAX) return static_cast<int>(raw);
    int clamped = raw < 0 ? INT_MIN : INT_MAX;
    if (reportedOutOfRange.emplace(key).second)
        Log::Warn("saved game: \"" + Printable(key) + "\" holds " + std::to_string(raw) +
                  ", outside the range of a saved integer; read as " + std::to_string(clamped));
    return clamped;
}

SaveStore::Impl::~Impl() { Close(); }

// Order matters. The checkpointer has a connection of its own, and SQLite folds the log only when
// the last one closes, so it goes first. sqlite3_close refuses a connection with unfinalized
// statements, so they go before it. A second call finds only null handles and changes nothing.
void SaveStore::Impl::Close() {
    checkpointer.reset();
    get.Finalize();
    put.Finalize();
    remove.Finalize();
    removeAll.Finalize();
    all.Finalize();
    begin.Finalize();
    commit.Finalize();
    bump.Finalize();
    // A healthy store leaves one complete file behind: SQLite folds the log in
    // and removes it when no one else has the file open.
    if (db && healthy) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        store::Exec(db, "PRAGMA synchronous=NORMAL", nullptr);  // the fold syncs the file
    }
    healthy = false;
    if (db) sqlite3_close(db);
    db = nullptr;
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

// `col` holds the type code and the next column the value. The key must be in `v` already, since
// an integer out of range is reported under it. On an unknown code the type stays unset, so the
// caller must drop `v`.
bool SaveStore::Impl::Decode(StoredValue& v, const store::Statement& row, int col) const {
    long long code = row.ColumnInt(col);
    if (code == kIntCode) {
        v.type = StoredType::Int;
        v.i = IntFromColumn(v.key, row.ColumnInt(col + 1));
    } else if (code == kFloatCode) {
        v.type = StoredType::Float;
        // A float is stored as its bit pattern in an integer: 1.5 is 1069547520. Narrowing to 32
        // bits first makes -1.0 read the same from 3212836864 and from -1082130432.
        v.f = std::bit_cast<float>(static_cast<std::uint32_t>(row.ColumnInt(col + 1)));
    } else if (code == kTextCode) {
        v.type = StoredType::Text;
        v.text = row.ColumnText(col + 1);
    } else {
        return false;
    }
    return true;
}

std::optional<StoredValue> SaveStore::Get(std::string_view key) const {
    Impl& d = *impl_;
    if (auto kept = d.pending.Find(key)) return *kept;
    d.get.Bind(1, key);
    int rc = d.get.Step();
    std::optional<StoredValue> out;
    // A row of unknown type and a failed read both leave `out` empty, so the typed getters return
    // their default.
    if (rc == SQLITE_ROW) {
        StoredValue v;
        v.key = std::string(key);
        if (d.Decode(v, d.get, 0)) out = std::move(v);
        else Log::Warn("saved game: \"" + Printable(key) + "\" has an unknown type; read as absent");
    } else if (rc != SQLITE_DONE) {
        Log::Error("saved game: could not read \"" + Printable(key) + "\": " + sqlite3_errmsg(d.db));
    }
    // Left on a row, the statement would keep its read transaction open, and the log could not
    // start over while it lasts.
    d.get.Reset();
    return out;
}

std::vector<StoredValue> SaveStore::All() const {
    Impl& d = *impl_;
    std::vector<StoredValue> out;
    int rc = SQLITE_DONE;
    // When the pending changes clear everything, no row is read and rc stays SQLITE_DONE, so no
    // error is logged below.
    while (!d.pending.clearsAll() && (rc = d.all.Step()) == SQLITE_ROW) {
        StoredValue v;
        v.key = d.all.ColumnText(0);
        // Rows of unknown type are left out without a log line, unlike in Get.
        if (d.Decode(v, d.all, 1)) out.push_back(std::move(v));
    }
    if (rc != SQLITE_DONE) Log::Error(std::string("saved game: could not list the keys: ") + sqlite3_errmsg(d.db));
    d.all.Reset();
    return d.pending.empty() ? out : Overlaid(std::move(out), d.pending);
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
    StoredValue v = store::Keyed(std::string(key), StoredType::Int);
    v.i = value;
    impl_->Write({store::Change::Kind::Put, std::move(v)});
}

void SaveStore::SetFloat(std::string_view key, float value) {
    StoredValue v = store::Keyed(std::string(key), StoredType::Float);
    v.f = value;
    impl_->Write({store::Change::Kind::Put, std::move(v)});
}

void SaveStore::SetString(std::string_view key, std::string_view value) {
    StoredValue v = store::Keyed(std::string(key), StoredType::Text);
    v.text = std::string(value);
    impl_->Write({store::Change::Kind::Put, std::move(v)});
}

void SaveStore::DeleteKey(std::string_view key) {
    impl_->Write({store::Change::Kind::Delete, store::Keyed(std::string(key), StoredType::Int)});
}

void SaveStore::DeleteAll() { impl_->Write({store::Change::Kind::DeleteAll, {}}); }

bool SaveStore::Atomically(const std::function<void()>& writes) { return impl_->Atomically(writes); }

bool SaveStore::SaveUnsavedChanges() { return impl_->Flush(true); }
std::size_t SaveStore::UnsavedChanges() const { return impl_->pending.size(); }
const std::string& SaveStore::SavingProblem() const { return impl_->writeProblem; }

std::string SaveStore::TakeOpenNotice() {
    std::string notice = std::move(impl_->openNotice);
    // A moved-from string has no promised content; clearing it makes the next call return an empty
    // text.
    impl_->openNotice.clear();
    return notice;
}

void SaveStore::Checkpoint() {
    if (impl_->checkpointer) impl_->checkpointer->Request();
}

void SaveStore::CheckpointAndWait() {
    if (impl_->checkpointer) impl_->checkpointer->RequestAndWait();
}

}  // namespace tt
