/*
 * Folds changes into one final entry per key plus a flag for clearing everything.
 */
#include "platform/store/pending_writes.h"

namespace tt::store {

void PendingWrites::Add(const Change& change) {
    switch (change.kind) {
        case Change::Kind::DeleteAll:
            // Earlier entries no longer matter once every key goes; later ones are laid on top of
            // the flag.
            byKey_.clear();
            clearsAll_ = true;
            break;
        case Change::Kind::Delete: byKey_.insert_or_assign(change.value.key, std::nullopt); break;
        case Change::Kind::Put: byKey_.insert_or_assign(change.value.key, change.value); break;
    }
}

void PendingWrites::Clear() {
    byKey_.clear();
    clearsAll_ = false;
}

std::optional<std::optional<StoredValue>> PendingWrites::Find(std::string_view key) const {
    auto it = byKey_.find(key);
    if (it != byKey_.end()) return it->second;
    // An outer value with an empty inner one means deleted, which keeps the caller from reading
    // the disk.
    if (clearsAll_) return std::optional<StoredValue>{};
    return std::nullopt;
}

}  // namespace tt::store
