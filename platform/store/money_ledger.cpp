/*
 * Keeps one ledger at a time in memory for the saved balance. Open reads the stored balance once;
 * from then on the expected balance moves only through Record, so comparing the two shows a change
 * that went unrecorded. Grants join the same list of entries, which the ownership queries scan
 * from the start.
 */
#include "platform/store/money_ledger.h"

#include <memory>

#include "platform/core/log.h"
#include "platform/store/save_store.h"
#include "platform/store/saved_keys.h"

namespace tt {

namespace {
std::unique_ptr<MoneyLedger> gLedger;
}  // namespace

std::string_view ReasonName(MoneyReason reason) {
    switch (reason) {
        case MoneyReason::price: return "price";
        case MoneyReason::prize: return "prize";
        case MoneyReason::reward: return "reward";
        case MoneyReason::fine: return "fine";
        case MoneyReason::tow: return "tow";
        case MoneyReason::refund: return "refund";
        case MoneyReason::grant: return "grant";
    }
    return "?";
}

void MoneyLedger::Open(const SaveStore& store) {
    gLedger = std::make_unique<MoneyLedger>();
    // Not owned, and only compared by address in For, so a second store object on the same file
    // gets no ledger.
    gLedger->store_ = &store;
    gLedger->opening_ = store.GetInt(keys::kMoney, 0);
    gLedger->expected_ = gLedger->opening_;
    Log::Info("money: ledger opens at " + std::to_string(gLedger->opening_));
}

void MoneyLedger::Close() { gLedger.reset(); }

MoneyLedger* MoneyLedger::For(const SaveStore& store) {
    return gLedger && gLedger->store_ == &store ? gLedger.get() : nullptr;
}

MoneyLedger* MoneyLedger::Current() {
    return SaveStore::HasCurrent() ? For(SaveStore::Current()) : nullptr;
}

void MoneyLedger::Record(MoneyReason reason, std::string_view item, int charged, int balanceAfter) {
    // Opening at 1000, a charge of 300 gives 700, then a payout of -50 gives 750. balanceAfter is
    // noted but not compared here.
    expected_ -= charged;
    entries_.push_back({reason, std::string(item), charged, balanceAfter});
    // Widened before negating, because the lowest int has no positive counterpart.
    std::string amount = charged > 0 ? "-" + std::to_string(charged) : "+" + std::to_string(-std::int64_t{charged});
    Log::Info("money: " + std::string(ReasonName(reason)) + " " + amount + " for " + std::string(item) +
              "; balance " + std::to_string(balanceAfter));
}

void MoneyLedger::Grant(std::string_view item, std::string_view rule) {
    // A charge of 0 leaves expected_ alone.
    entries_.push_back({MoneyReason::grant, std::string(item), 0, static_cast<int>(expected_)});
    Log::Info("money: grant " + std::string(item) + " (" + std::string(rule) + ")");
}

// A later refund does not undo a price: the item still counts.
bool MoneyLedger::Accounts(std::string_view item) const {
    for (const LedgerEntry& e : entries_)
        if (e.item == item && (e.reason == MoneyReason::price || e.reason == MoneyReason::grant)) return true;
    return false;
}

int MoneyLedger::Purchases(std::string_view item) const {
    int n = 0;
    for (const LedgerEntry& e : entries_)
        if (e.item == item && e.reason == MoneyReason::price) ++n;
    return n;
}

void GrantOwnership(std::string_view item, std::string_view rule) {
    if (MoneyLedger* ledger = MoneyLedger::Current()) ledger->Grant(item, rule);
}

}  // namespace tt
