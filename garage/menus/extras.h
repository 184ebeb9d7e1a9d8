// The extras menu: small add-ons, several on the car at once unless one
// excludes another. Touching one builds it (or marks it when it is already
// on), with a marker sphere and its price; buy, remove or pick another.
// Owned extras are saved at once; which are on the car is saved on leaving.
#pragma once

#include <string>
#include <vector>

#include "garage/garage_hub.h"

namespace tt {

struct Parts;
class PartsMain;
class PartsAux;
class PartPictures;

class ExtrasParts : public Component, public GaragePage {
public:
    static constexpr int kMaxExtras = 10;  // codes cleared on leaving

    // ---- authored ----
    PartsMain* partsMain = nullptr;
    GameObject* panel = nullptr;
    std::vector<Button*> buttons;
    Button *buttonBuy = nullptr, *buttonRemove = nullptr;
    GameObject* sphere = nullptr;
    Text* title = nullptr;
    PartPictures* pictures = nullptr;  // the items' pictures

    // ---- run time ----
    Garage* garage = nullptr;
    GameObject* parentParts = nullptr;
    const std::vector<Parts>* extra = nullptr;
    std::string nameCar;
    LockButtons* lockButton = nullptr;
    int currentIndex = 0;
    std::vector<GameObject*> tempExtras;

    void Start() override;

    void Select(int Index);
    void Buy();
    void RemovePart();
    void Back();

    void OpenPage(const std::string& type) override;
    void ClosePage() override { Back(); }

private:
    void Conflicts(const PartsAux& current);
    void UpdatePadlock();
    void ColorButtons();
    void UpdateTempExtras();
    GameObject* OnCar(int code) const;
    Button* ButtonOf(int code) const;
    void ShowPictures(bool onShow);
};

}  // namespace tt
