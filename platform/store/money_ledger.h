// The run's money ledger: every change of the saved balance ("Money") with its
// reason and item, and everything the game gives away without a price (the
// starter car, a promotion gift, a car's stock parts), each with the rule that
// gives it. The balance in the store must always be the opening balance minus
// every charge recorded here; anything owned that was not owned at the start
// must have a price or a grant here. The random player checks both every
// frame; builds with assertions check the balance at every change as well.
//
// Writers: Money::ChangeBalance (shell) is the only code that changes the
// balance and records the change; code that gives something away records the
// grant. The game's run opens one ledger on its store; tests open their own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tt {

class SaveStore;

enum class MoneyReason {
    price,   // something bought: a car, a house, fuel, a tuning option
    prize,   // a race paid out
    reward,  // a watched video paid out
    fine,    // a red-light fine
    tow,     // the tow truck
    refund,  // money given back for something not delivered
    grant,   // given by a named rule (the first start's balance, a gift)
};
std::string_view ReasonName(MoneyReason reason);

struct LedgerEntry {
    MoneyReason reason;
    std::string item;  // what was paid for or given: its saved key where it has one ("car3Buy", "House2")
    int charged = 0;   // taken from the balance (a payout is negative, as ChangeMoney takes it)
    int balance = 0;   // the balance after the change
};

class MoneyLedger {
public:
    // Starts the ledger of `store` from its balance now, replacing any ledger open before.
    static void Open(const SaveStore& store);
    static void Close();
    // The open ledger when it keeps `store`'s balance; null otherwise (a test's own store).
    static MoneyLedger* For(const SaveStore& store);
    static MoneyLedger* Current();

    int opening() const { return opening_; }
    // What the balance must be: the opening balance minus every charge.
    std::int64_t expected() const { return expected_; }
    const std::vector<LedgerEntry>& entries() const { return entries_; }

    // A change of the balance, after it is stored; writes the log line.
    void Record(MoneyReason reason, std::string_view item, int charged, int balanceAfter);
    // Something given without a price by `rule` ("starter car", "stock part").
    void Grant(std::string_view item, std::string_view rule);
    // A price was paid for `item`, or a rule gave it.
    bool Accounts(std::string_view item) const;
    // How many times a price was paid for `item` (levels are bought one by one).
    int Purchases(std::string_view item) const;

private:
    const SaveStore* store_ = nullptr;
    int opening_ = 0;
    std::int64_t expected_ = 0;
    std::vector<LedgerEntry> entries_;
};

// Records a grant in the ledger of the current store, when one is open.
void GrantOwnership(std::string_view item, std::string_view rule);

}  // namespace tt
