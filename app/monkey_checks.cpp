/*
 * Tests rules that must hold between frames and describes a break as text; an empty string means
 * the rule holds. InvariantChecks notes what the player owned when it was built, and Check sets
 * that, the current save and the money ledger against each other: nothing gained without a
 * purchase or a rule, nothing paid for without delivery. It must therefore be built before play
 * starts, or early gains would count as owned from the start. The save file is reread only when
 * the active scene has changed.
 */
#include "app/monkey_checks.h"

#include <cmath>
#include <cstring>
#include <regex>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/store/money_ledger.h"
#include "platform/store/save_store.h"
#include "platform/ui/text.h"
#include "shell/game_keys.h"
#include "shell/money.h"

namespace tt {

namespace {

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quat& q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

// Walks up the parents and puts each name in front, so a wheel under a car under a city reads
// 'city/car/wheel'.
std::string Path(const GameObject& o) {
    std::string path = o.name;
    for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}

// Flags that say the player owns something: a car, a house, a tuning option,
// a model of a part, an extra, a wheel, a sound box. Levels are counted apart.
bool IsOwnershipFlag(const std::string& key) {
    // The whole key must match, digits included: car3Buy and car2wheel5 are flags, car2wheel and
    // car2power are not. Static, so the pattern is built once although it is tried on many keys.
    static const std::regex flag(
        "car[0-9]+Buy|House[0-9]+|car[0-9]+(turbo|nos)|"
        "car[0-9]+(spoiler|hood|roof|exhaust|frontskirt|sideskirt|backskirt|extra|wheel|sound)[0-9]+");
    return std::regex_match(key, flag);
}
bool IsLevel(const std::string& key) {
    static const std::regex level("car[0-9]+(power|velocity|sprint|clutch|brake)");
    return std::regex_match(key, level);
}

std::string ValueText(const StoredValue& v) {
    switch (v.type) {
        case StoredType::Int: return "int " + std::to_string(v.i);
        case StoredType::Float: return "float " + std::to_string(v.f);
        case StoredType::Text: return "text '" + v.text + "'";
    }
    return "?";
}

// The type counts too: int 1 and float 1.0 under one key differ. Comparing floats by their bytes
// makes an unchanged NaN equal to itself and tells 0.0 from -0.0.
bool Same(const StoredValue& a, const StoredValue& b) {
    if (a.key != b.key || a.type != b.type) return false;
    switch (a.type) {
        case StoredType::Int: return a.i == b.i;
        // Bit for bit: the file holds exactly what was written.
        case StoredType::Float: return std::memcmp(&a.f, &b.f, sizeof a.f) == 0;
        case StoredType::Text: return a.text == b.text;
    }
    return false;
}

}  // namespace

std::string NonFinitePlace(Engine& engine) {
    std::string found;
    engine.ForEachObject([&](GameObject& o) {
        if (!found.empty() || o.destroyed()) return;
        // Local values are tested, so the object whose own place went bad is named rather than
        // children that merely inherit it.
        const Transform& t = o.transform();
        if (!Finite(t.localPosition) || !Finite(t.localRotation) || !Finite(t.localScale))
            found = "object '" + Path(o) + "' stands at a place that is not a number";
    });
    return found;
}

std::string MoneyOffLedger(const SaveStore& store, const MoneyLedger& ledger) {
    const int stored = store.GetInt(keys::kMoney, 0);
    if (stored == ledger.expected()) return {};
    std::string last = ledger.entries().empty() ? "no change recorded"
                                                : "last recorded: " + std::string(ReasonName(ledger.entries().back().reason)) +
                                                      " for " + ledger.entries().back().item;
    return "the balance is " + std::to_string(stored) + ", the ledger says " + std::to_string(ledger.expected()) +
           " (opened at " + std::to_string(ledger.opening()) + ", " + std::to_string(ledger.entries().size()) +
           " entries; " + last + ")";
}

std::string ShownBalanceOff() {
    const Money* m = Money::instance;
    // Without a live, active label no balance is on show, so there is nothing to compare.
    if (!m || m->destroyed() || !m->showMoney || !m->gameObject().activeInHierarchy()) return {};
    const std::string want = FormatMoney(Money::Balance());
    if (m->showMoney->text == want) return {};
    return "the balance label '" + Path(m->gameObject()) + "' shows '" + m->showMoney->text + "', the save holds '" +
           want + "'";
}

Owned OwnedNow(const SaveStore& store) {
    Owned owned;
    // A flag counts only at 1, so an item stored as 0 is not owned; a level is kept at whatever
    // number it stands, 0 included.
    for (const StoredValue& v : store.All())
        if (v.type == StoredType::Int && ((IsOwnershipFlag(v.key) && v.i == 1) || IsLevel(v.key))) owned[v.key] = v.i;
    return owned;
}

std::string OwnedUnpaid(const SaveStore& store, const MoneyLedger& ledger, const Owned& atStart) {
    for (const auto& [key, value] : OwnedNow(store)) {
        auto before = atStart.find(key);
        if (IsLevel(key)) {
            // A level absent at the start counts from 0. From level 2 with one purchase the
            // ceiling is 3: 3 passes, 4 is a break.
            const int start = before == atStart.end() ? 0 : before->second;
            if (value > start + ledger.Purchases(key))
                return key + " is at level " + std::to_string(value) + " but only " +
                       std::to_string(ledger.Purchases(key)) + " levels were bought since the start at " +
                       std::to_string(start);
        } else if (before == atStart.end() && !ledger.Accounts(key)) {
            return key + " is owned but was neither paid for nor given by a rule";
        }
    }
    return {};
}

std::string PaidNotDelivered(const SaveStore& store, const MoneyLedger& ledger, const Owned& atStart) {
    std::map<std::string, int> paid;
    for (const LedgerEntry& e : ledger.entries())
        if (e.reason == MoneyReason::price && (IsOwnershipFlag(e.item) || IsLevel(e.item))) ++paid[e.item];
    for (const auto& [item, times] : paid) {
        auto before = atStart.find(item);
        const int value = store.GetInt(item, 0);
        if (IsLevel(item)) {
            // Bought levels must all have arrived: from level 1 with two purchases, anything below
            // 3 is a break. A higher level passes here and is left to OwnedUnpaid.
            const int start = before == atStart.end() ? 0 : before->second;
            if (value < start + times)
                return item + ": " + std::to_string(times) + " levels were bought since the start at " +
                       std::to_string(start) + " but it stands at " + std::to_string(value);
        } else if (value != 1) {
            return item + " was paid for but is not owned";
        } else if (times > 1 || before != atStart.end()) {
            // Such an item can be bought once at most, so a second payment, or one for something
            // owned at the start, is a break even though the item is there.
            return item + " was paid for " + std::to_string(times) + " times" +
                   (before != atStart.end() ? ", though it was owned at the start" : "");
        }
    }
    return {};
}

std::string SavedStateOff(const SaveStore& store) {
    // Changes the disk did not take are kept in memory on purpose; nothing to compare then.
    if (store.UnsavedChanges() > 0) return {};
    std::string error;
    // A separate store opens the same folder, so the comparison sees what is on disk and not the
    // game's memory.
    auto again = SaveStore::OpenToRead(store.path().parent_path(), &error);
    if (!again) return "the save does not open again: " + error;
    return StoresDiffer(store, *again);
}

std::string StoresDiffer(const SaveStore& game, const SaveStore& fileStore) {
    std::vector<StoredValue> live = game.All(), file = fileStore.All();
    std::map<std::string, const StoredValue*> onDisk;
    for (const StoredValue& v : file) onDisk[v.key] = &v;
    for (const StoredValue& v : live) {
        auto it = onDisk.find(v.key);
        if (it == onDisk.end()) return "'" + v.key + "' (" + ValueText(v) + ") is not in the file";
        if (!Same(v, *it->second))
            return "'" + v.key + "' is " + ValueText(v) + " in the game but " + ValueText(*it->second) + " in the file";
        // Matched keys are dropped, so what remains after the loop is in the file alone.
        onDisk.erase(it);
    }
    if (!onDisk.empty()) return "'" + onDisk.begin()->first + "' is in the file but the game does not have it";
    return {};
}

InvariantChecks::InvariantChecks(const SaveStore& store) : store_(store), atStart_(OwnedNow(store)) {}

std::optional<InvariantBreak> InvariantChecks::Check(Engine& engine) {
    if (std::string d = NonFinitePlace(engine); !d.empty()) return InvariantBreak{"place", d};
    const MoneyLedger* ledger = MoneyLedger::For(store_);
    // Without a ledger the money and ownership rules cannot be judged, so its absence is itself a
    // break rather than a pass.
    if (!ledger) return InvariantBreak{"money", "no money ledger is open for the save"};
    if (std::string d = MoneyOffLedger(store_, *ledger); !d.empty()) return InvariantBreak{"money", d};
    if (std::string d = OwnedUnpaid(store_, *ledger, atStart_); !d.empty()) return InvariantBreak{"ownership", d};
    if (std::string d = PaidNotDelivered(store_, *ledger, atStart_); !d.empty()) return InvariantBreak{"purchase", d};
    if (std::string d = ShownBalanceOff(); !d.empty()) return InvariantBreak{"shown balance", d};
    const void* scene = &engine.activeScene();
    // Scenes are told apart by address, which is only compared and never followed. The new one is
    // remembered before the test, so one change leads to one reading of the file.
    if (scene != scene_) {
        scene_ = scene;
        if (std::string d = SavedStateOff(store_); !d.empty())
            return InvariantBreak{"saved state", "after the change to " + engine.activeScene().name() + ": " + d};
    }
    return std::nullopt;
}

}  // namespace tt
