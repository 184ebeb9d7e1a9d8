// The city's shared entry panel (the activity zones, the houses and the
// parking spots fill it): title, detail line, explanation and the enter
// button as the panel's first four children, and its own close control. The
// place that opens it may hold the player's car; closing lets the car go and
// brings back the driving controls if the panel hid them.
#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/scene.h"

namespace tt {

class Button;
class Text;
class VehicleController;

class EntryPanel : public Component {
public:
    GameObject* panel = nullptr;  // the EnterCanvas; this component sits on its parent
    Text *title = nullptr, *detail = nullptr, *info = nullptr;
    Button* enterButton = nullptr;
    Button* closeButton = nullptr;

    static EntryPanel* Of(GameObject* enterCanvas);

    // Hides the driving controls (remembering whether they were shown).
    void HideDriving();
    // Holds the car until the panel closes.
    void HoldCar(VehicleController* car);
    // Fills the panel: the enter button calls only `onEnter` (an empty
    // function hides the button).
    void Fill(const std::string& titleText, const std::string& detailText, const std::string& infoText,
              std::function<void()> onEnter);
    void Show();
    void Close();
    bool shown() const;

private:
    VehicleController* held_ = nullptr;
    bool restoreDriving_ = false;
};

// Builds the panel on its own canvas; returns the EnterCanvas object.
GameObject& BuildEntryPanel(Scene& scene);

}  // namespace tt
