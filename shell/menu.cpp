/*
 * Keeps the menu's widgets, the save and the vehicle settings in step. Start seeds missing values,
 * carries the stored choices into the widgets and puts a car on the stand. The handlers go the
 * other way, writing a widget's state to the save and, for control scheme, sensitivity and
 * gearbox, to VehicleSettings as well. Widget pointers are filled in while the scene is built and
 * are tested before use.
 */
#include "shell/menu.h"

#include "shell/menu_stand.h"

#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/links.h"
#include "platform/device/application.h"
#include "platform/store/save_store.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/vehicle/vehicle_settings.h"
#include "shell/auto_rotate.h"
#include "shell/driving_settings.h"
#include "shell/game_keys.h"
#include "shell/loader.h"
#include "shell/menu_stand.h"
#include "shell/money.h"
#include "shell/translator.h"
#include "platform/store/stored_ranges.h"

namespace tt {

namespace {
SaveStore& Save() { return SaveStore::Current(); }
// A null label is skipped, so TranslateButtons can name labels that were not built, such as the
// export and import pair.
void SetText(Text* label, const std::string& text) {
    if (label) label->text = text;
}
}  // namespace

void Menu::Start() {
    SaveStore& s = Save();
    // Dropping the key, rather than writing 0, sends this save through the HasKey branch below,
    // which stores car 0 and marks car1 as bought.
    if (s.GetInt(keys::kCurrentCar) == 17) s.DeleteKey(keys::kCurrentCar);
    engine().SetTimeScale(1);
    AudioListener::SetVolume(0.5f);
    // The test is for a missing key, not a zero balance, so a player who has spent everything is
    // not given the money again.
    if (!s.HasKey(keys::kMoney)) Money::ChangeBalance(-kFirstStartMoney, MoneyReason::grant, "first start");
    ApplyStoredDrivingSettings(s);
    SelectControl(s.GetInt(keys::kControl, 0));
    if (sliderSensibility) sliderSensibility->SetValue(GetFloatIn(s, keys::kSensibility, kSensitivityRange, 4));
    // Any stored number but 1 reads as off. A missing key means on for the gearbox and traffic,
    // off for drift.
    if (UseAutomatic) UseAutomatic->SetIsOn(s.GetInt(keys::kAutomatic, 1) == 1);
    if (TrafficOn) TrafficOn->SetIsOn(s.GetInt(keys::kTraffic, 1) == 1);
    if (driftModeOn) driftModeOn->SetIsOn(s.GetInt(keys::kDriftMode, 0) == 1);
    if (!s.HasKey(keys::kCurrentCar)) {
        // Both writes go in together, so the save cannot name the starter as current without also
        // listing it as bought.
        s.Atomically([&] {
            s.SetInt(keys::kCurrentCar, 0);
            s.SetInt(keys::CarBought("car1"), 1);
        });
        GrantOwnership(keys::CarBought("car1"), "starter car");
    }
    int id = s.GetInt(keys::kCurrentCar);
    if (id < 0 || id >= static_cast<int>(cars.size())) {
        // A save from a build with more cars: show the starter without touching the save.
        Log::Warn("menu: no car template for stored currentCar " + std::to_string(id) + "; showing car 0");
        id = 0;
    }
    // With no templates at all even car 0 does not exist, so the list is tested before it is
    // indexed; shownCar then stays null.
    if (!cars.empty() && cars[id]) {
        shownCar = &Instantiate(cars[id], Vec3(0, kStandHeightM, 0), Quat(1, 0, 0, 0));
        shownCar->AddComponent<AutoRotate>();
    }
    translator = Translator::instance;
    currentLanguage = s.GetInt(keys::kLanguage, 0);
    // A stored index outside the list (a save from a build with more
    // languages) shows the first language, as the translator does.
    const int count = translator ? static_cast<int>(translator->languages.size()) : 1;
    // Only the member falls back; the save keeps its index until ChangeLanguage writes a new one.
    if (currentLanguage < 0 || currentLanguage >= count) currentLanguage = 0;
    if (languageImage && currentLanguage < static_cast<int>(languageSprites.size()))
        languageImage->picture = languageSprites[currentLanguage];
    TranslateButtons();
}

// Tiles are matched by index, so an ID outside the list leaves them all unactive. The range test
// limits the cast to the four schemes, 0 to 3; for another ID controlType stays as it was.
void Menu::SelectControl(int id) {
    for (int i = 0; i < static_cast<int>(controllers.size()); ++i)
        if (controllers[i]) controllers[i]->color = i == id ? active : unactive;
    if (id >= 0 && id <= 3) VehicleSettings::Get().controlType = static_cast<ControlType>(id);
    Save().SetInt(keys::kControl, id);
}

void Menu::ChangeSensibility() {
    if (!sliderSensibility) return;
    float v = sliderSensibility->value();
    Save().SetFloat(keys::kSensibility, v);
    VehicleSettings::Get().buttonSensitivity = v;
}

void Menu::UseAutomaticGearbox() {
    if (!UseAutomatic) return;
    VehicleSettings::Get().useAutomaticGear = UseAutomatic->isOn();
    Save().SetInt(keys::kAutomatic, UseAutomatic->isOn() ? 1 : 0);
}

void Menu::EnableTraffic() {
    if (TrafficOn) Save().SetInt(keys::kTraffic, TrafficOn->isOn() ? 1 : 0);
}

void Menu::EnableDriftMode() {
    if (driftModeOn) Save().SetInt(keys::kDriftMode, driftModeOn->isOn() ? 1 : 0);
}

void Menu::ChangeLanguage() {
    int count = translator ? static_cast<int>(translator->languages.size()) : 1;
    // Steps through the list and wraps: with three languages, 2 is followed by 0. Without a
    // translator the count is 1, so the index stays 0.
    currentLanguage = currentLanguage < count - 1 ? currentLanguage + 1 : 0;
    if (languageImage && currentLanguage < static_cast<int>(languageSprites.size()))
        languageImage->picture = languageSprites[currentLanguage];
    // The translator has to switch before TranslateButtons asks it for the texts.
    if (translator) translator->ChangeLanguage(currentLanguage);
    Save().SetInt(keys::kLanguage, currentLanguage);
    TranslateButtons();
}

void Menu::OpenInsta() { OpenLink(instagramUrl); }
void Menu::OpenYt() { OpenLink(youtubeUrl); }
void Menu::Play() { Loader::Load(Loader::Scene::Game); }
void Menu::Garage() { Loader::Load(Loader::Scene::Garage); }
void Menu::Exit() { Application::Quit(); }

void Menu::TranslateButtons() {
    if (!translator) return;
    SetText(money, FormatMoney(Money::Balance()));
    auto tr = [&](const char* key) { return translator->Translate(key); };
    SetText(language, tr("language"));
    SetText(graphicsText, tr("graphics"));
    SetText(graphicsTextAux, tr("graphics"));
    SetText(controlsText, tr("controls"));
    SetText(controlsTextAux, tr("controls"));
    SetText(generalText, tr("general"));
    SetText(generalTextAux, tr("general"));
    SetText(sensibilityText, tr("sensibility"));
    SetText(automaticText, tr("automatic"));
    SetText(trafficText, tr("traffic"));
    SetText(driftModeText, tr("driftMode"));
    SetText(savedGameText, tr("savedGame"));
    SetText(exportSaveText, tr("exportSave"));
    SetText(importSaveText, tr("importSave"));
    SetText(quality, tr("quality"));
    SetText(resolution, tr("resolution"));
    SetText(shadow, tr("shadow"));
    SetText(antialiasing, tr("antialiasing"));
    SetText(texture, tr("texture"));
    SetText(playText, tr("play"));
    SetText(shopText, tr("shop"));
    SetText(mirrorText, tr("sidemirrors"));
    for (const Caption& c : captions) SetText(c.text, translator->Translate(c.key));
}

}  // namespace tt
