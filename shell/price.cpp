#include "shell/price.h"

#include "platform/ui/text.h"
#include "shell/money.h"
#include "shell/sound_manager.h"
#include "shell/translator.h"

namespace tt {

Price* Price::instance = nullptr;

void Price::Awake() { instance = this; }

void Price::OnDisable() {
    // Timers stop with the component; the notice they would have cleared goes
    // when the line is back (the label itself may already be gone here, when
    // the scene ends children first).
    if (notice_) noticeCut_ = true;
    notice_ = {};
}

void Price::OnEnable() {
    if (noticeCut_ && showInfo) showInfo->text.clear();
    noticeCut_ = false;
}

void Price::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Price::ShowPrice(int howMuch) {
    currentPrice = howMuch;
    if (howMuch <= 0) {
        ResetPrice();
        return;
    }
    if (!showPrice) return;
    showPrice->text = "-" + FormatMoney(howMuch);
}

void Price::ResetPrice() {
    if (showPrice) showPrice->text.clear();
}

bool Price::CheckMoney() {
    if (Money::CheckBalance(currentPrice)) return true;
    ShowInfo(Translator::instance ? Translator::instance->Translate("nomoneyinfo") : std::string("nomoneyinfo"), false);
    return false;
}

void Price::ChangeMoney(std::string_view item) {
    Money::ChangeBalance(currentPrice, MoneyReason::price, item);
    if (soundManager) soundManager->PlaySoundEffect("Cash");
}

void Price::ShowInfo(const std::string& info, bool good) {
    if (notice_) StopRoutine(notice_);
    if (showInfo) showInfo->color = good ? goodColor : badColor;
    notice_ = StartRoutine(Notice(info));
}

Routine Price::Notice(std::string info) {
    if (showInfo) showInfo->text = info;
    co_await Wait(kNoticeSeconds);
    if (showInfo) showInfo->text.clear();
    notice_ = {};
}

}  // namespace tt
