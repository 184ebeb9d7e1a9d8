#include "shell/money.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/store/save_store.h"
#include "platform/ui/text.h"
#include "shell/game_keys.h"
#include "shell/translator.h"

namespace tt {

Money* Money::instance = nullptr;

void Money::Awake() { instance = this; }

void Money::Start() {
    if (!showMoney) showMoney = gameObject().GetComponent<Text>();
    started_ = true;
    UpdateMoney();
}

void Money::OnEnable() {
    // The first time the label is not known yet; Start shows the balance then.
    if (started_) UpdateMoney();
}

// Another label may have taken the slot in its own Awake by now, and that one must not be cleared.
void Money::OnDestroy() {
    if (instance == this) instance = nullptr;
}

std::string FormatMoney(int amount) {
    std::string text = Translator::instance ? Translator::instance->codeMoney : std::string();
    return text + std::to_string(amount);
}

void Money::ChangeMoney(int howmuch, MoneyReason reason, std::string_view item) {
    ChangeBalance(howmuch, reason, item);
    if (instance != this) UpdateMoney();
}

void Money::UpdateMoney() {
    if (!showMoney) return;
    showMoney->text = FormatMoney(Balance());
}

int Money::Balance() { return SaveStore::HasCurrent() ? SaveStore::Current().GetInt(keys::kMoney, 0) : 0; }

bool Money::CheckBalance(int howmuch) { return Balance() >= howmuch; }

void Money::ChangeBalance(int howmuch, MoneyReason reason, std::string_view item) {
    if (!SaveStore::HasCurrent()) {
        Log::Error("Money: no saved state is open; the balance change of " + std::to_string(howmuch) + " is lost");
        return;
    }
    const int before = Balance();
    MoneyLedger* ledger = MoneyLedger::For(SaveStore::Current());
    assert((!ledger || ledger->expected() == before) &&
           "\"Money\" was written around Money::ChangeBalance; change the balance only through it");
    // Worked out wide and kept in range: a wrapped balance would turn a rich
    // player broke (or the reverse).
    const std::int64_t next = static_cast<std::int64_t>(before) - howmuch;
    const std::int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    const int after = static_cast<int>(std::clamp(next, lo, hi));
    SaveStore::Current().SetInt(keys::kMoney, after);
    // The ledger takes what was really taken, so a clamped change still adds up.
    if (ledger) ledger->Record(reason, item, static_cast<int>(std::int64_t{before} - after), after);
    if (instance && !instance->destroyed()) instance->UpdateMoney();
}

}  // namespace tt
