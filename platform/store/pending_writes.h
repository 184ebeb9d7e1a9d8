// Changes the disk did not take (full, read-only, removed), kept in memory
// in the order they were made so that reads see them and a later retry can
// write them all in one change. Only the last change of each key is kept.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/save_store.h"

namespace tt::store {

struct Change {
    enum class Kind { Put, Delete, DeleteAll };
    Kind kind = Kind::Put;
    StoredValue value;  // the key alone for Delete; nothing for DeleteAll
};

inline StoredValue Keyed(std::string key, StoredType type) {
    StoredValue v;
    v.key = std::move(key);
    v.type = type;
    return v;
}

class PendingWrites {
public:
    void Add(const Change& change);
    bool empty() const { return !clearsAll_ && byKey_.empty(); }
    std::size_t size() const { return byKey_.size() + (clearsAll_ ? 1 : 0); }
    void Clear();

    // What a read of `key` sees: nothing pending (read the disk), or the
    // pending value (nullopt inside when the key is pending deletion).
    std::optional<std::optional<StoredValue>> Find(std::string_view key) const;
    bool clearsAll() const { return clearsAll_; }
    // Every pending key in key order; nullopt for a deletion.
    const std::map<std::string, std::optional<StoredValue>, std::less<>>& byKey() const { return byKey_; }

private:
    bool clearsAll_ = false;  // every key on disk goes before the ones below
    std::map<std::string, std::optional<StoredValue>, std::less<>> byKey_;
};

}  // namespace tt::store
