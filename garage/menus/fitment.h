// The wheel-fitment and suspension menu: rim size, width, camber and ride
// height, each on its own page with a front and a rear slider. The car on the
// lift follows the sliders at once; Save stores both axles of the page, Back
// puts the sliders (and the car) back to where they were. Nothing is bought.
#pragma once

#include <string>
#include <vector>

#include "cars/fitment_ranges.h"
#include "garage/garage_hub.h"

namespace tt {

class Slider;
class WheelAux;
class WheelCollider;

class ConfigWheels : public Component, public GaragePage {
public:
    enum class Setting { Size, Width, Camber, Height };

    // ---- authored ----
    FitmentRanges ranges;  // replaced at start by the ranges the car's body allows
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
