/*
 * Charges a red-light fine and shows it on screen. ChargeRedLightFine writes to the store first
 * and calls FineNotice::Show through the static instance only once the change has gone through.
 * With no notice built, the money is still taken, just without a message.
 */
#include "traffic/fines.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/store/save_store.h"
#include "platform/ui/builder.h"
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
    // The minus is written here, so the amount comes in positive: 150 reads "-$150" after the
    // text.
    return line + " -" + FormatMoney(amount);
}

void FineNotice::Awake() { instance = this; }

void FineNotice::OnDestroy() {
    // A newer notice may have taken over the pointer in its Awake; the old one must not clear it.
    if (instance == this) instance = nullptr;
}

GameObject* FineNotice::shown() const { return panel ? panel : label ? &label->gameObject() : nullptr; }

void FineNotice::Show(int amount) {
    if (!label) return;
    label->text = TextFor(amount);
    shown()->SetActive(true);
    // A second fine while the notice is up restarts the countdown; otherwise the first routine
    // would hide the new text too early.
    if (hide_) StopRoutine(hide_);
    hide_ = StartRoutine(Hide());
}

Routine FineNotice::Hide() {
    co_await Wait(seconds);
    if (GameObject* o = shown()) o->SetActive(false);
    hide_ = {};
}

FineNotice& BuildFineNotice(Scene& scene) {
    const ui::Theme& t = ui::theme();
    Canvas& canvas = ui::MakeCanvas(scene, "FineCanvas", 26);
    // The component sits on the canvas object, not on the panel, so hiding the panel leaves the
    // component that shows it again active.
    auto& notice = canvas.gameObject().AddComponent<FineNotice>();
    Image& panel = ui::MakePanel(canvas, ui::Top({1100, 130}, 150), Color(0.05f, 0.07f, 0.1f, 0.82f), "FineNotice");
    ui::MakeImage(panel, ui::Left({84, 84}, 30), ui::IconPicture(ui::Icon::Coin), t.danger, "Icon");
    notice.label = &ui::MakeText(panel, "", ui::Fill(130, 10, 30, 10), {.size = 42, .bold = true}, "Text");
    notice.panel = &panel.gameObject();
    panel.gameObject().SetActive(false);
    return notice;
}

}  // namespace tt
