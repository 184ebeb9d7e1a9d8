// The workshop's paint page: body, side mirrors, rims and head lights, the
// body, mirrors and rims in a matte, metallic or reflective finish. The car
// shows the colour at once; buying stores it (the colour loader paints it in
// every later scene), cancelling brings the old look back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "garage/garage_hub.h"
#include "platform/core/math.h"

namespace tt {

class ColorPicker;
class LensFlare;
class Material;

class ColorsMain : public Component, public GaragePage {
public:
    // ---- authored ----
    int price = 1000;  // a body paint job; mirrors a tenth, rims half, head lights a fifth
    Button* buttonBuy = nullptr;
    Text *Body = nullptr, *SideMirrors = nullptr, *Rims = nullptr, *HeadLightsText = nullptr;
    Button *MatteBtn = nullptr, *MetallicBtn = nullptr, *ReflectiveBtn = nullptr;
    ColorPicker* colorPicker = nullptr;
    GameObject* partsPanel = nullptr;   // the four part buttons
    GameObject* editPanel = nullptr;    // picker, finishes, buy and cancel
    GameObject* page = nullptr;         // the whole page

    // ---- run time ----
    Garage* garage = nullptr;
    std::shared_ptr<Material> CarMat, MirrorMat, RimMat;
    std::vector<LensFlare*> HeadLights;
    std::string currentPart;
    Color lastColor{1, 1, 1, 1};
    float lastMetallic = 0, lastGlossiness = 0;

    void Start() override;

    void SelectPart(const std::string& type);
    void SelectType(const std::string& type);
    void ChangeColor(Color c);
    void BuyColor();
    void ResetColor();

    void OpenPage(const std::string& type) override;
    void ClosePage() override;

    int PriceOf(const std::string& part) const;

private:
    Material* PartMaterial() const;
    void LightsOn(bool on);
    void ShowParts();
};

}  // namespace tt
