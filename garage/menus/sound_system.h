// The trunk sound system: speaker boxes and trunk covers in the trunk. The
// menu opens the trunk and turns the camera to it; its model page previews,
// buys and removes as a body-part slot that may be empty; its colour page
// repaints the boxes' shared material for a fixed price; the big speaker's
// face is chosen from a list for free. Colour and face need a box fitted.
#pragma once

#include <string>
#include <vector>

#include "garage/garage_hub.h"
#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace tt {

struct SoundBox;
class CameraOficina;
class Dropdown;
class Material;
class PartPictures;

class SoundTuning : public Component, public GaragePage {
public:
    // ---- authored ----
    CameraOficina* mainCamera = nullptr;
    GameObject *mainCanvas = nullptr, *partsCanvas = nullptr, *colorsCanvas = nullptr, *speakersCanvas = nullptr;
    std::vector<Button*> buttons;
    Button *buttonBuy = nullptr, *buttonRemove = nullptr;
    std::vector<Button*> buttonsColors;
    std::vector<Color> colors;
    Button* buttonBuyColors = nullptr;
    int ColorPrice = 800;
    Button *colorButton = nullptr, *speakersButton = nullptr, *modelButton = nullptr;
    Dropdown* DropdownBigSpeaker = nullptr;
    PartPictures* pictures = nullptr;  // the items' pictures
    Text *modelBtn = nullptr, *colorBtn = nullptr, *speakersBtn = nullptr, *bigSpeakerInfo = nullptr;
    Text* title = nullptr;  // of the model list

    // ---- run time ----
    const PackParts* currentPackParts = nullptr;
    std::string carName;
    Garage* garage = nullptr;
    LockButtons* lockButton = nullptr;
    const std::vector<SoundBox>* Sounds = nullptr;
    Material* material = nullptr;
    Material* BigSpeakerMaterial = nullptr;
    GameObject* parentParts = nullptr;
    std::string showName;
    int currentIndex = 0;
    const SoundBox* currentSound = nullptr;
    Color lastColor{0.5f, 0.5f, 0.5f, 1};

    void Start() override;

    void EnterChangeParts();
    void ChargeParts(int Index);
    void Buy();
    void RemovePart();
    void BackFromModels();
    void EnterChangeColors();
    void ChangeColor(int index);
    void BuyColor();
    void BackFromColors();
    void EnterSpeakers();
    void BackFromSpeakers();
    void ChangeBigSpeaker();
    void Back();

    void OpenPage(const std::string& type) override;
    void ClosePage() override;

private:
    void ReloadStart();
    void ColorButtons(int Index);
    void UpdatePadlock();
    void DeleteCurrent();
    void Build(const SoundBox& item);
    // Where the trunk's item is on this car: the one on it (at its saved
    // position), else where the items go.
    Bounds ItemPlace();
    void Page(GameObject* shown);
    void ShowPictures(bool onShow);
};

}  // namespace tt
