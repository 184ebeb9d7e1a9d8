/*
 * Each frame this moves the dashboard inputs and the active player vehicle's engine state into
 * labels, lamps and an rpm bar, then rates the present engine speed for a shift. Awake has to find
 * the inputs on its own object first, and it passes the scene's setup to the vehicle settings.
 * LateUpdate leaves the latest rating in currentChange, and ChangeGear uses that stored value
 * instead of rating again, so message, colour and boost agree with the light last shown. Labels
 * and images are optional, and a null one is skipped.
 */
#include "cars/dashboard_display.h"

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/store/save_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/dashboard_inputs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "platform/vehicle/vehicle_settings.h"
#include "platform/store/saved_keys.h"

namespace tt {

namespace {
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1};
const Color kYellow{1, 0.92156863f, 0.015686275f, 1};
const Color kDarkRed{0.1f, 0, 0, 1}, kDark{0.1f, 0.1f, 0.1f, 1};

// A lamp in its colour, and its caption (a text on it, if any) in the ink
// that reads on that colour.
void SetLamp(Image* lamp, bool on, Color onColor, Color offColor) {
    if (!lamp) return;
    lamp->color = on ? onColor : offColor;
    for (GameObject* child : lamp->gameObject().children())
        if (auto* caption = child->GetComponent<Text>()) caption->color = Torvex_UIDashboardDisplay::LampInk(lamp->color);
}
}  // namespace

Color Torvex_UIDashboardDisplay::LampInk(const Color& lamp) {
    // Dark on a lit or white lamp, light on a dark one (the lamps' colours are
    // linear, as the interface draws them).
    float luminance = 0.2126f * lamp.r + 0.7152f * lamp.g + 0.0722f * lamp.b;
    // Pure red comes to 0.2126 and takes black ink, while the unlit dark red comes to about 0.02
    // and takes the light ink.
    return luminance > 0.18f ? Color(0, 0, 0, 1) : Color(0.92f, 0.92f, 0.94f, 1);
}

Torvex_UIDashboardDisplay::Rating Torvex_UIDashboardDisplay::RateShift(float rpm, float maxRpm, int gears, int gear) {
    // Indexes below 2 count as 1, which also keeps the division below from dividing by zero.
    int g = gear >= 2 ? gear : 1;
    // The division is between integers, so the window shrinks in steps: with 6 gears it is 1700
    // rpm at index 1, 1100 at index 2 and 700 from index 4 to 6.
    float w = static_cast<float>((gears / g) * 200 + 500);
    // The tests run from the highest threshold down, so the first match wins. With a 7000 maximum,
    // 6 gears and index 2, red starts at 6600, green at 5900 and blue at 5600.
    if (rpm >= maxRpm - 400) return {kRed, ChangeGearType::red};
    if (rpm >= maxRpm - w) return {kGreen, ChangeGearType::green};
    if (rpm >= maxRpm - w - 300) return {kBlue, ChangeGearType::blue};
    return {kDark, ChangeGearType::red, true};
}

ui::Icon Torvex_UIDashboardDisplay::SymbolOf(ChangeGearType change) {
    switch (change) {
        case ChangeGearType::green: return ui::Icon::Star;
        case ChangeGearType::blue: return ui::Icon::Check;
        default: return ui::Icon::Close;
    }
}

const char* Torvex_UIDashboardDisplay::MessageKeyOf(ChangeGearType change) {
    switch (change) {
        case ChangeGearType::green: return "greatGearChange";
        case ChangeGearType::blue: return "goodGearChange";
        default: return "badGearChange";
    }
}

Color Torvex_UIDashboardDisplay::ColorOf(ChangeGearType change) {
    switch (change) {
        case ChangeGearType::green: return kGreen;
        case ChangeGearType::blue: return kBlue;
        default: return kRed;
    }
}

// May still return null when neither is set, so callers check the result.
VehicleRegistry* Torvex_UIDashboardDisplay::Registry() const { return registry ? registry : VehicleRegistry::instance; }

void Torvex_UIDashboardDisplay::Awake() {
    inputs = gameObject().GetComponent<DashboardInputs>();
    // Leaving here means a display without inputs never registers itself or touches the vehicle
    // settings.
    if (!inputs) {
        SetEnabled(false);
        return;
    }
    auto& settings = VehicleSettings::Get();
    int preset = setup.handlingPreset;
    if (preset < 0) preset = SaveStore::Current().GetInt(keys::kDriftMode, 0) == 1 ? 2 : 0;
    if (VehicleRegistry* reg = Registry()) {
        reg->SetHandlingPreset(preset);
        reg->dashboardDisplay = this;
    } else if (!settings.handlingPresets.empty()) {
        // With no registry the preset goes straight into the settings, and an index past the end
        // of the list falls back to 0.
        settings.activePreset = preset < (int)settings.handlingPresets.size() ? preset : 0;
    }
    // Both flags are written either way, so a scene without race effects also switches off what an
    // earlier one had turned on.
    settings.dontUseAnyParticleEffects = !setup.raceEffects;
    settings.dontUseSkidmarks = !setup.raceEffects;
    if (InfoGear) InfoGear->gameObject().SetActive(false);
}

void Torvex_UIDashboardDisplay::UpdateRatingLight(float rpm, float maxRpm, int gears, int gear) {
    if (!rpmIndicator) return;
    // Here the light only warns of high revs, from 6500 on a 7000 maximum. currentChange stays as
    // it was, which does no harm because ChangeGear acts on drag canvases only.
    if (TypeOfCanvas != TypeCanvas::Drag && VehicleSettings::Get().useAutomaticGear) {
        rpmIndicator->color = rpm >= maxRpm - 500 ? kRed : kDark;
        if (rpmSymbol) rpmSymbol->gameObject().SetActive(false);
        return;
    }
    Rating r = RateShift(rpm, maxRpm, gears, gear);
    rpmIndicator->color = r.light;
    currentChange = r.change;
    if (rpmSymbol) {
        rpmSymbol->gameObject().SetActive(!r.early);
        rpmSymbol->picture = ui::IconPicture(SymbolOf(r.change));
    }
}

void Torvex_UIDashboardDisplay::LateUpdate() {
    VehicleRegistry* reg = Registry();
    VehicleController* car = reg ? reg->activePlayerVehicle() : nullptr;
    if (!car || !inputs) return;
    char buf[48];
    if (RPMLabel) {
        std::snprintf(buf, sizeof buf, "%s%.0f", TypeOfCanvas == TypeCanvas::Drag ? "RPM: " : "", inputs->RPM);
        RPMLabel->text = buf;
    }
    if (KMHLabel) {
        bool kmh = VehicleSettings::Get().units == DisplayUnits::KMH;
        std::snprintf(buf, sizeof buf, "%.0f\n%s", kmh ? inputs->KMH : inputs->KMH * 0.62f, kmh ? "KMH" : "MPH");
        KMHLabel->text = buf;
    }
    if (GearLabel) {
        // Neutral wins over direction, so N also shows during a change. Gear counts from 0, hence
        // the 1 added below.
        if (inputs->NGear || inputs->changingGear) GearLabel->text = "N";
        else if (inputs->direction == 1) GearLabel->text = std::to_string(static_cast<int>(inputs->Gear) + 1);
        else GearLabel->text = "R";
    }
    if (recordingLabel) {
        // reg needs no null check, since a non-null car can only have come from it.
        ReplayMode mode = reg->replayMode;
        recordingLabel->gameObject().SetActive(mode != ReplayMode::Idle);
        recordingLabel->text = mode == ReplayMode::Recording ? "Recording" : mode == ReplayMode::Playing ? "Playing" : "";
        recordingLabel->color = mode == ReplayMode::Recording ? kRed : kGreen;
    }
    SetLamp(ABS, inputs->ABS, kYellow, kWhite);
    SetLamp(ESP, inputs->ESP, kYellow, kWhite);
    SetLamp(Park, inputs->Park, kRed, kWhite);
    SetLamp(heatIndicator, car->engineHeatC() >= 100, kRed, kDarkRed);
    SetLamp(fuelIndicator, inputs->Fuel < 10, kRed, kDarkRed);
    // A maximum of 0 gives an empty bar instead of a division by zero, and revs above the maximum
    // stop at a full bar.
    if (rpmBar) rpmBar->fillAmount = car->maxEngineRpm() > 0 ? std::fmin(1.0f, car->engineRpm() / car->maxEngineRpm()) : 0;
    UpdateRatingLight(car->engineRpm(), car->maxEngineRpm(), car->NumberOfGears(), car->currentGear());
}

void Torvex_UIDashboardDisplay::ChangeGear() {
    if (TypeOfCanvas != TypeCanvas::Drag) return;
    std::string text = MessageKeyOf(currentChange);
    if (translate) text = translate(text);
    ShowInfoGear(text, ColorOf(currentChange), currentChange);
    // A change made too early is stored as red, so it gets -1 just like one made too late.
    int boost = currentChange == ChangeGearType::green ? 1 : currentChange == ChangeGearType::blue ? 0 : -1;
    VehicleRegistry* reg = Registry();
    if (VehicleController* car = reg ? reg->activePlayerVehicle() : nullptr) car->ShiftBoost(boost);
}

void Torvex_UIDashboardDisplay::ShowInfoGear(const std::string& info, Color color, ChangeGearType change) {
    if (!InfoGear) return;
    InfoGear->text = info;
    InfoGear->color = color;
    InfoGear->gameObject().SetActive(true);
    if (InfoGearSymbol) {
        InfoGearSymbol->picture = ui::IconPicture(SymbolOf(change));
        InfoGearSymbol->color = color;
    }
    // Each message takes a new serial. If a second one comes 1 s after the first, the first
    // routine wakes at 1.5 s, finds a newer serial and leaves the text up until the second hides
    // it at 2.5 s.
    StartRoutine(InfoGearRoutine(++infoSerial_));
}

Routine Torvex_UIDashboardDisplay::InfoGearRoutine(std::uint64_t serial) {
    co_await Wait(1.5f);
    // A later message keeps its own full time on screen.
    if (serial == infoSerial_ && InfoGear) InfoGear->gameObject().SetActive(false);
}

}  // namespace tt
