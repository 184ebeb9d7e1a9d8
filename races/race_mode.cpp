#include "races/race_mode.h"

#include <sstream>

#include "ads/reward_ads.h"
#include "cars/car_controller.h"
#include "cars/car_templates.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/input/input.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "races/menu_lineup.h"
#include "cars/car_keys.h"
#include "shell/game_keys.h"
#include "shell/loader.h"
#include "shell/money.h"
#include "shell/translator.h"
#include "platform/store/stored_ranges.h"

namespace tt {

namespace {
void Show(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
bool Pressed(Key key, GamepadButton pad) { return Input::GetKeyDown(key) || Input::GetButtonDown(pad); }
void SaveFuelOf(VehicleController* car) {
    if (car)
        if (auto* cc = car->gameObject().GetComponent<CarController>()) cc->SaveFuel();
}
}  // namespace

// The capacity test comes first so that a zero capacity never reaches the division. The limit
// itself counts as too low: 15 litres in a 50 litre tank is refused.
bool RaceMode::FuelTooLow(float litres, float capacity) { return capacity <= 0 || litres / capacity <= kMinFuelShare; }

void RaceMode::ApplyFuelCheck(float litres, float capacity) {
    bool low = FuelTooLow(litres, capacity);
    // Go checks this same flag, so disabling the button also stops a start from the keyboard or
    // gamepad.
    if (screens.GoButton) screens.GoButton->interactable = !low;
    Show(screens.NeedFuelWarning, low);
}

void RaceMode::CheckStoredFuel(float defaultLitres, float capacity) {
    ApplyFuelCheck(GetFloatIn(SaveStore::Current(), keys::CarFuel(CurrentCar()), {0, capacity}, defaultLitres), capacity);
}

int RaceMode::CurrentCar() const { return SaveStore::Current().GetInt(keys::kCurrentCar, 0); }

GameObject& RaceMode::PlaceMenuCar(Vec3 at, float yawDeg) {
    int id = CurrentCar();
    GameObject& car = Instantiate(DrivableCarTemplate(id), at, Euler({0, yawDeg, 0}));
    if (sceneController && sceneController->activeCamera)
        FrameMenuCars(sceneController->activeCamera->transform(), at, yawDeg);
    if (screens.playerCarText) screens.playerCarText->text = CarLine(Translator::Text("player"), id);
    // A race alone: no rival to name.
    if (screens.rivalCarText) screens.rivalCarText->gameObject().SetActive(false);
    return car;
}

void RaceMode::Translate(Text* text, const char* key) const {
    if (text) text->text = Translator::Text(key);
}

std::string RaceMode::MoneyText(int amount) const {
    return (Translator::instance ? Translator::instance->codeMoney : std::string()) + std::to_string(amount);
}

void RaceMode::Start() {
    if (RewardAds::instance) {
        // The manager greys it while no video is ready.
        RewardAds::instance->doubleRewardVideoButton = screens.AdsDoubleRewardButton;
    } else if (screens.AdsDoubleRewardButton) {
        // No rewarded-video manager: the single prize is all there is.
        screens.AdsDoubleRewardButton->gameObject().SetActive(false);
    }
    if (!screens.titleKey.empty()) Translate(screens.title, screens.titleKey.c_str());
    Translate(screens.ResultInfoText, "result");
    Translate(screens.RecordInfoText, "record");
    Translate(screens.newRecordText, "newrecord");
    Translate(screens.PlayText, "play");
    Translate(screens.rewardInfo, "reward");
    Translate(screens.needFuelText, "needFuel");
    Show(screens.CounterCanvas, false);
    Show(screens.TorvexCanvas, false);
    Show(screens.Dashboard, false);
    Show(screens.PanelResults, false);
    Show(screens.PanelReward, false);
    Show(screens.MainCanvas, true);
}

void RaceMode::Go() {
    // Refuses a second press during the countdown or the run, so two countdowns cannot overlap.
    // The phase changes before the hook and the routine start.
    if (phase != RacePhase::Menu && phase != RacePhase::Results) return;
    if (screens.GoButton && !screens.GoButton->interactable) return;
    phase = RacePhase::Countdown;
    OnGoPressed();
    Show(screens.PanelResults, false);
    Show(screens.CounterCanvas, true);
    Show(screens.TorvexCanvas, true);
    Show(screens.MainCanvas, false);
    Show(screens.Dashboard, false);
    StartRoutine(Countdown());
}

Routine RaceMode::Countdown() {
    PlaceCars();
    for (int i = timeCounter; i >= 1; --i) {
        if (screens.counter) screens.counter->text = std::to_string(i);
        OnCount(i);
        co_await Wait(1);
    }
    if (screens.counter) screens.counter->text = Translator::Text("go");
    OnCount(0);
    OnGo();
    canCount = true;
    phase = RacePhase::Running;
    Show(screens.Dashboard, true);
    co_await Wait(1);
    Show(screens.CounterCanvas, false);
}

void RaceMode::Reward() {
    // The prize is already on the balance (paid with the record when the run ended).
    Show(screens.MainCanvas, true);
    Show(screens.PanelReward, false);
    phase = RacePhase::Menu;
}

void RaceMode::AdsReward() {
    // Reward is virtual and runs before the prize amount is read below, so an override must leave
    // `reward` intact.
    Reward();
    if (RewardAds* ads = RewardAds::instance) {
        // The prize itself is paid; the video pays it once more when watched to the end.
        ads->value = reward;
        ads->ShowAd(RewardType::duplicateReward);
    }
}

void RaceMode::Exit() { Loader::Load(Loader::Scene::Game); }

std::optional<float> RaceMode::StoredRecord(const std::string& key, const RecordRule& rule) {
    auto v = SaveStore::Current().Get(key);
    if (!v) return std::nullopt;
    if (v->type == StoredType::Float && rule.results.Holds(v->f)) return v->f;
    std::ostringstream held;
    if (v->type == StoredType::Float) held << v->f;
    else held << "a value of another type";
    Log::Warn("saved game: \"" + key + "\" holds " + held.str() + ", which no run can reach; the next run sets the record");
    return std::nullopt;
}

bool RaceMode::BeatsRecord(const std::string& key, float value, const RecordRule& rule) {
    if (!rule.results.Holds(value)) return false;
    std::optional<float> record = StoredRecord(key, rule);
    if (!record) return true;
    return rule.lowerIsBetter ? value < *record : value > *record;
}

bool RaceMode::SettleRun(const std::string& recordKey, float value, const RecordRule& rule, bool mayRecord, int prize,
                         VehicleController* car, const std::function<void()>& withRecord) {
    bool isNew = mayRecord && BeatsRecord(recordKey, value, rule);
    SaveStore::Current().Atomically([&] {
        if (isNew) {
            SaveStore::Current().SetFloat(recordKey, value);
            if (withRecord) withRecord();
        }
        if (prize != 0) Money::ChangeBalance(-prize, MoneyReason::prize, recordKey);
        SaveFuelOf(car);
    });
    return isNew;
}

void RaceMode::OnDestroy() {
    // A run left before its end (the pause menu's way out, a closed game) has
    // burnt its fuel all the same. A scene's objects end in the order they
    // were made, so the car placed for the run is still there.
    if (phase == RacePhase::Countdown || phase == RacePhase::Running) SaveFuelOf(PlayerCar());
}

void RaceMode::ShowPrize(int prize) {
    // Kept for AdsReward, which hands this amount to the video. No money moves here.
    reward = prize;
    if (screens.rewardTextFinal) screens.rewardTextFinal->text = "+" + MoneyText(prize);
    Show(screens.PanelReward, true);
    Show(screens.MainCanvas, false);
}

void RaceMode::ShowNotice(const std::string& text, Color color, float seconds) {
    if (!screens.notice) return;
    screens.notice->text = text;
    screens.notice->color = color;
    screens.notice->gameObject().SetActive(true);
    // The serial ties the timer to this notice. If one notice starts at 0 s and another at 2 s,
    // both for 3 s, the first timer finds a newer serial at 3 s and leaves the second notice up
    // until 5 s.
    StartRoutine(NoticeRoutine(++noticeSerial_, seconds));
}

Routine RaceMode::NoticeRoutine(std::uint64_t serial, float seconds) {
    co_await Wait(seconds);
    if (serial == noticeSerial_ && screens.notice) screens.notice->gameObject().SetActive(false);
}

void RaceMode::Update() {
    // The balance shares the top of the screen with the driving controls' buttons.
    if (screens.balance && screens.TorvexCanvas) Show(screens.balance, !screens.TorvexCanvas->activeSelf());
    // The panels answer only keys that drive nothing: Space and the pad's face
    // buttons are the handbrake, nitrous, camera and ghost, and a driver still
    // tapping them as the run ends must neither take the prize nor start the
    // next run. The pad confirms with Start and leaves or doubles with Back.
    bool confirm = Pressed(Key::Enter, GamepadButton::Start);
    bool back = Pressed(Key::Escape, GamepadButton::Back);
    bool prizeOpen = screens.PanelReward && screens.PanelReward->activeSelf();
    if (prizeOpen) {
        if (confirm) Reward();
        else if (Pressed(Key::V, GamepadButton::Back) && screens.AdsDoubleRewardButton &&
                 screens.AdsDoubleRewardButton->gameObject().activeSelf() && screens.AdsDoubleRewardButton->interactable)
            AdsReward();
        return;
    }
    bool menuOpen = screens.MainCanvas && screens.MainCanvas->activeSelf();
    if (!menuOpen) return;
    if (confirm) Go();
    else if (back) Exit();
}

}  // namespace tt
