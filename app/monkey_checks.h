// What must hold after every frame of any play, however wrong the order of the
// presses: the random player (and a scripted run with --check) stops at the
// first of these that breaks. Each check returns an empty text while it holds,
// else what it found.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace tt {

class Engine;
class MoneyLedger;
class SaveStore;

struct InvariantBreak {
    std::string invariant;  // "place", "money", "ownership", "purchase", "shown balance", "saved state"
    std::string detail;
};

// Every object's place, turn and size are finite numbers.
std::string NonFinitePlace(Engine& engine);
// The stored balance is the ledger's opening balance minus every charge.
std::string MoneyOffLedger(const SaveStore& store, const MoneyLedger& ledger);
// The scene's balance label shows the stored balance.
std::string ShownBalanceOff();

// What the save owned when the run began: ownership flags at 1 and levels.
using Owned = std::map<std::string, int>;
Owned OwnedNow(const SaveStore& store);
// Anything owned now and not at the start was paid for or granted, and no
// level is above its start plus the levels bought.
std::string OwnedUnpaid(const SaveStore& store, const MoneyLedger& ledger, const Owned& atStart);
// Whatever was paid for was delivered: a bought flag is set and was bought
// once, and every level bought raised its list by one.
std::string PaidNotDelivered(const SaveStore& store, const MoneyLedger& ledger, const Owned& atStart);
// The save file, opened again on its own, holds exactly what the game reads.
std::string SavedStateOff(const SaveStore& store);
// The first difference between what the game reads and what a file holds.
std::string StoresDiffer(const SaveStore& game, const SaveStore& file);

// The checks of one run, in order; remembers the start and the scene.
class InvariantChecks {
public:
    explicit InvariantChecks(const SaveStore& store);
    // After a frame; the saved state is compared once after each scene change.
    std::optional<InvariantBreak> Check(Engine& engine);

private:
    const SaveStore& store_;
    Owned atStart_;
    const void* scene_ = nullptr;
};

}  // namespace tt
