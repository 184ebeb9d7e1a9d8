// The wheel-fitment and suspension menu: rim size, width, camber and ride
// height, each on its own page with a front and a rear slider. The car on the
// lift follows the sliders at once; Save stores both axles of the page, Back
// puts the sliders (and the car) back to where they were. Nothing is bought.
#pragma once

#include <string>
#include <vector>

#include "garage/garage_hub.h"

namespace tt {

class Slider;
class WheelAux;
class WheelCollider;

// How far each setting may go on one car model.
struct FitmentRanges {
    int SizeRange = 3;                        // rim sizes either side of stock
    float WidthMin = 0.8f, WidthMax = 1.8f;   // width scale
    float HeightMin = 0.04f, HeightMax = 0.3f;  // suspension distance, m
    int CamberRange = 8;                      // degrees either way
};

class ConfigWheels : public Component, public GaragePage {
public:
    enum class Setting { Size, Width, Camber, Height };

    // ---- authored ----
    FitmentRanges ranges;
    GameObject *MainCanvas = nullptr, *MainConfig = nullptr;
    Slider *SizeF = nullptr, *SizeR = nullptr, *WidthF = nullptr, *WidthR = nullptr;
    Slider *HeightF = nullptr, *HeightR = nullptr, *CamberF = nullptr, *CamberR = nullptr;
    Text *SizeFText = nullptr, *SizeRText = nullptr;
    GameObject *SizeParent = nullptr, *WidthParent = nullptr, *HeightParent = nullptr, *CamberParent = nullptr;
    GameObject* WarningSuspension = nullptr;
    Text *size = nullptr, *camber = nullptr, *width = nullptr, *height = nullptr;
    Text *sizeBtn = nullptr, *camberBtn = nullptr, *widthBtn = nullptr, *heightBtn = nullptr;
    Text *InfoSuspension = nullptr, *InfoWheels = nullptr, *warningText = nullptr;

    // ---- run time ----
    std::string NameCar;
    WheelAux* Player = nullptr;
    std::vector<GameObject*> WheelsMesh;
    std::vector<WheelCollider*> WheelCol;
    int SizeMin = 14, SizeMax = 14;
    float lastValue1 = 0, lastValue2 = 0;
    Setting open = Setting::Size;

    void Start() override;
    void Update() override;
    // After every Update, so the camber shown while the menu is open is the
    // slider's and not the stored one the car applies each frame.
    void LateUpdate() override { UpdateCamber(); }

    void Enter(Setting s);
    void Save(Setting s);
    void BackPage(Setting s);
    void EnterSize() { Enter(Setting::Size); }
    void EnterWidth() { Enter(Setting::Width); }
    void EnterCamber() { Enter(Setting::Camber); }
    void EnterHeight() { Enter(Setting::Height); }

    void UpdateSizeAndWidth();
    void UpdateCamber();
    void UpdateHeight(float dt);

    void OpenPage(const std::string& type) override;
    void ClosePage() override;

    std::pair<Slider*, Slider*> SlidersOf(Setting s) const;
    GameObject* PageOf(Setting s) const;

private:
    bool ready_ = false;
    bool pageOpen_ = false;
};

}  // namespace tt
