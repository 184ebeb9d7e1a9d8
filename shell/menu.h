// The main menu's controller: seeds a first start, shows the current car on
// the stand and the balance, and holds the settings handlers.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/render/picture.h"

namespace tt {

class Image;
class Slider;
class Text;
class Toggle;
class Translator;

class Menu : public Component {
public:
    static constexpr int kFirstStartMoney = 10000;  // the balance a fresh save starts with

    // Authored in the scene.
    std::vector<TemplateRef> cars;  // index = car ID
    Image* languageImage = nullptr;
    std::vector<PictureRef> languageSprites;
    Text* money = nullptr;
    Color active{1, 0.54f, 0.12f, 1};
    Color unactive{0.18f, 0.2f, 0.26f, 1};
    std::vector<Image*> controllers;
    Slider* sliderSensibility = nullptr;
    Toggle* UseAutomatic = nullptr;
    Toggle* TrafficOn = nullptr;
    Toggle* driftModeOn = nullptr;
    Text* language = nullptr;
    Text* graphicsText = nullptr;
    Text* graphicsTextAux = nullptr;
    Text* controlsText = nullptr;
    Text* controlsTextAux = nullptr;
    Text* generalText = nullptr;
    Text* generalTextAux = nullptr;
    Text* sensibilityText = nullptr;
    Text* automaticText = nullptr;
    Text* trafficText = nullptr;
    Text* driftModeText = nullptr;
    // The saved game's export and import (only where the game offers them).
    Text* savedGameText = nullptr;
    Text* exportSaveText = nullptr;
    Text* importSaveText = nullptr;
    Text* quality = nullptr;
    Text* resolution = nullptr;
    Text* shadow = nullptr;
    Text* antialiasing = nullptr;
    Text* texture = nullptr;
    // Labels of the menu's own buttons, translated with the captions.
    Text* playText = nullptr;
    Text* shopText = nullptr;
    Text* mirrorText = nullptr;
    // The words under the icon buttons, each with its text key.
    struct Caption {
        Text* text = nullptr;
        std::string key;
    };
    std::vector<Caption> captions;
    std::string instagramUrl = "https://www.instagram.com/torquetown.game";
    std::string youtubeUrl = "https://www.youtube.com/@torquetown";

    // Run time.
    Translator* translator = nullptr;
    int currentLanguage = 0;
    GameObject* shownCar = nullptr;

    void Start() override;

    void SelectControl(int id);
    void ChangeSensibility();
    void UseAutomaticGearbox();
    void EnableTraffic();
    void EnableDriftMode();
    void ChangeLanguage();
    void OpenInsta();
    void OpenYt();
    void Play();
    void Garage();
    void Exit();
    void TranslateButtons();
};

}  // namespace tt
