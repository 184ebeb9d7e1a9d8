#include "traffic/fines.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/store/save_store.h"
#include "platform/ui/text.h"
#include "shell/money.h"
#include "shell/sound_manager.h"
#include "shell/translator.h"

namespace tt {

FineNotice* FineNotice::instance = nullptr;

bool ChargeRedLightFine(int amount) {
    SaveStore& store = SaveStore::Current();
    bool ok = store.Atomically([&] {
        Money::ChangeBalance(amount, MoneyReason::fine, "red light");
        store.SetInt(kFinesPaidKey, store.GetInt(kFinesPaidKey, 0) + 1);
    });
    if (!ok) {
        Log::Warn("red-light fine of " + std::to_string(amount) + " was not stored");
        return false;
    }
    if (FineNotice::instance) FineNotice::instance->Show(amount);
    return true;
}

std::string FineNotice::TextFor(int amount) {
    std::string line = Translator::instance ? Translator::instance->Translate("redLightFine") : "Red light! Fine:";
    return line + " -" + FormatMoney(amount);
}

void FineNotice::Awake() { instance = this; }

void FineNotice::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void FineNotice::Show(int amount) {
    if (!label) return;
    label->text = TextFor(amount);
    label->gameObject().SetActive(true);
    if (hide_) StopRoutine(hide_);
    hide_ = StartRoutine(Hide());
}

Routine FineNotice::Hide() {
    co_await Wait(seconds);
    if (label) label->gameObject().SetActive(false);
    hide_ = {};
}

}  // namespace tt
