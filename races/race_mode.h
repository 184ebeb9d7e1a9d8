// What the three race modes share: the phase of a run, the screens of the
// scene, the countdown, the fuel check, records and the prize. A mode fills
// in how its cars are placed, what "go" starts and how a run ends.
//
// A run's prize is paid when its result is known, in one store change with
// the record and the fuel left, so a game closed on the prize panel keeps
// both; the prize panel's button only takes the player back to the menu.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/store/stored_ranges.h"

namespace tt {

class Button;
class Image;
class Text;
class VehicleController;
class VehicleRegistry;
class Torvex_UIDashboardDisplay;

enum class RacePhase { Menu, Countdown, Running, Finished, Results };

// The scene's screens, made by BuildRaceScreens; every field is set there.
struct RaceScreens {
    GameObject* TorvexCanvas = nullptr;  // on-screen driving controls
    GameObject* Dashboard = nullptr;     // the dashboard display with the run's read-outs
    GameObject* MainCanvas = nullptr;    // the scene's menu
    GameObject* CounterCanvas = nullptr;
    Text* counter = nullptr;
    Text* title = nullptr;
    std::string titleKey;  // translated when the scene starts
    Text* infoText = nullptr;     // distance or time limit or reference time
    Text* playerCarText = nullptr;  // the player's car on the start, named
    Text* rivalCarText = nullptr;   // the rival and its stakes; empty in a race alone
    GameObject* menuExtra = nullptr;  // room in the menu for a mode's own lines
    GameObject* NeedFuelWarning = nullptr;
    Text* needFuelText = nullptr;
    Button* GoButton = nullptr;
    Text* PlayText = nullptr;
    Button* exitButton = nullptr;
    GameObject* RecordPanel = nullptr;
    Text* RecordInfoText = nullptr;
    Text* recordValueText = nullptr;
    GameObject* NewRecord = nullptr;
    Text* newRecordText = nullptr;
    GameObject* PanelResults = nullptr;
    Text* ResultInfoText = nullptr;
    Text* resultLines[3] = {nullptr, nullptr, nullptr};
    GameObject* resultExtra = nullptr;  // room in the results for a chart
    GameObject* PanelReward = nullptr;
    Text* rewardInfo = nullptr;
    Text* rewardTextFinal = nullptr;
    Button* rewardButton = nullptr;
    Button* AdsDoubleRewardButton = nullptr;
    GameObject* balance = nullptr;  // shown with the menus, clear of the driving controls
    Text* notice = nullptr;  // a short line over the road (missed gate, split time)
    Torvex_UIDashboardDisplay* display = nullptr;
};

// Which way a mode's record goes and what a real result can be. A stored
// record outside `results` (NaN, 0 or -1 from a damaged save) is no record,
// and a run outside it (a drift run of 0 points) sets none.
struct RecordRule {
    bool lowerIsBetter = true;
    FloatRange results;
};

class RaceMode : public Component {
public:
    static constexpr float kMinFuelShare = 0.3f;
    Color GoodColor = Color::FromHex(0x2DBE6C);
    Color BadColor = Color::FromHex(0xE5484D);

    RaceScreens screens;
    VehicleRegistry* sceneController = nullptr;
    int timeCounter = 3;

    RacePhase phase = RacePhase::Menu;
    bool canCount = false;
    float time = 0;
    int reward = 0;

    // A tank at or below 30 % of its capacity (or with no capacity) cannot race.
    static bool FuelTooLow(float litres, float capacity);
    // Disables the go button and shows the warning when the fuel is too low.
    void ApplyFuelCheck(float litres, float capacity);
    // Stored fuel of the current car (default when absent) against its tank.
    void CheckStoredFuel(float defaultLitres, float capacity);

    void Go();
    virtual void Reward();
    void AdsReward();
    void Exit();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The player's car of the run; null before the first run.
    virtual VehicleController* PlayerCar() const = 0;

    // The record stored under `key`; none when absent or no real result (logged).
    static std::optional<float> StoredRecord(const std::string& key, const RecordRule& rule);
    // Whether `value` is a real result that beats the stored record (or there is none).
    static bool BeatsRecord(const std::string& key, float value, const RecordRule& rule);
    // One store change: the record (when it beats the stored one), the prize
    // and the fuel left; `withRecord` writes what belongs to a new record
    // (a ghost) in the same change. Returns whether a new record was stored.
    bool SettleRun(const std::string& recordKey, float value, const RecordRule& rule, bool mayRecord, int prize,
                   VehicleController* car, const std::function<void()>& withRecord = {});
    void ShowPrize(int prize);
    void ShowNotice(const std::string& text, Color color, float seconds);

protected:
    // Puts the cars on the start; called as the countdown begins.
    virtual void PlaceCars() = 0;
    // At "go": hand the cars to their drivers.
    virtual void OnGo() = 0;
    // Each second of the countdown (i = timeCounter … 1, then 0 at "go").
    virtual void OnCount(int /*i*/) {}
    virtual void OnGoPressed() {}
    int CurrentCar() const;
    // The player's car on the start while the menu is up, the camera on it
    // and its name on the panel; the countdown puts the run's own car there.
    GameObject& PlaceMenuCar(Vec3 at, float yawDeg);
    void Translate(Text* text, const char* key) const;
    std::string MoneyText(int amount) const;  // currency prefix and amount

private:
    Routine Countdown();
    Routine NoticeRoutine(std::uint64_t serial, float seconds);
    std::uint64_t noticeSerial_ = 0;
};

}  // namespace tt
