// The wheels menu: the rim models of the car's wheel set. Touching one builds
// it on all four holders with the car's rims material (so the paint menu's rim
// colour shows on it); owned wheels are fitted by leaving, others bought.
#pragma once

#include <string>
#include <vector>

#include "garage/garage_hub.h"

namespace tt {

struct Parts;
class PartsMain;
class PartPictures;

class WheelsParts : public Component, public GaragePage {
public:
    // ---- authored ----
    PartsMain* partsMain = nullptr;
    GameObject* panel = nullptr;
    std::vector<Button*> buttons;
    Button* buttonBuy = nullptr;
    Text* title = nullptr;
    PartPictures* pictures = nullptr;  // the items' pictures

    // ---- run time ----
    Garage* garage = nullptr;
    std::string nameCar;
    int currentIndex = 0;
    const std::vector<Parts>* rodas = nullptr;
    std::vector<GameObject*> WheelsMesh;
    LockButtons* lockButton = nullptr;

    void Start() override;

    void Select(int Index);
    void Buy();
    void Back();

    void OpenPage(const std::string& type) override;
    void ClosePage() override { Back(); }

    // The price of wheel i (1-based): the model's factor times its price, truncated.
    int PriceOf(int i) const;

private:
    void UpdatePadlock();
    void ColorButtons();
    void DeleteAll();
    void BuildOnHolders(const Parts& wheel);
    void Leave();
    void ShowPictures(bool onShow);
};

}  // namespace tt
