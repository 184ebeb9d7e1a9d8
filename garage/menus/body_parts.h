// The body-parts menu: one slot at a time (spoiler, hood, roof, exhaust,
// front skirt, side skirts, back skirt). Touching a model builds it on the
// car as a free preview; buy, remove (where the slot may be empty) or leave —
// leaving keeps the shown model when it is owned and otherwise brings back
// the part that was fitted. It is also the parent of the extras and wheels
// menus, which take the car's catalogue, part root and padlocks from it.
#pragma once

#include <string>
#include <vector>

#include "garage/garage_hub.h"
#include "garage/menus/menu_kit.h"
#include "platform/render/mesh.h"

namespace tt {

struct Parts;
class CameraOficina;
class PartPictures;

class PartsMain : public Component, public GaragePage {
public:
    // ---- authored ----
    CameraOficina* mainCamera = nullptr;
    GameObject* mainCanvas2 = nullptr;  // the model panel
    std::vector<Button*> buttons;
    Button *buttonBuy = nullptr, *buttonRemove = nullptr;
    Text* title = nullptr;
    PartPictures* pictures = nullptr;  // the items' pictures

    // ---- run time ----
    Garage* garage = nullptr;
    GameObject* parentParts = nullptr;
    GameObject* spoilerParent = nullptr;
    const PackParts* currentPackParts = nullptr;
    std::string nameCar;
    LockButtons* lockButton = nullptr;
    std::string currentType;
    int currentIndex = 0;
    const std::vector<Parts>* currentParts = nullptr;
    std::string showName;

    void Start() override;
    // Takes the hub's car and catalogue (once; the menus below call it too).
    void Bind();

    void SelectType(const std::string& type);
    void ChargeParts(int Index);
    void Buy();
    void RemovePart();
    void Back();

    void OpenPage(const std::string& type) override;
    void ClosePage() override { Back(); }

    // The door-blocking part on the car, if any: the hub's doors button
    // hides while one is fitted.
    void RefreshDoors();

private:
    void ColorButtons(int Index);
    void UpdatePadlock();
    void DeleteCurrent();
    GameObject* Build(const Parts& part);
    bool ResolveCar();
    void WantPictures();
    // Where the slot's part sits on this car: the fitted model, else where
    // all the slot's models go (a slot left empty).
    Bounds SlotPlace(const std::string& type);
};

}  // namespace tt
