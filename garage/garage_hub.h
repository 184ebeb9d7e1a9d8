// The tuning workshop's hub: puts the current car on the lift, offers the
// menus that make sense for its model, previews trunk, doors, head lights and
// the inside view, and goes back to the city. Every menu of the workshop reads
// the car, its catalogue record and its key prefix here.
//
// A menu plugs in as a GaragePage: the scene builds the page and registers it
// for the menu types it serves (AddPage); the hub's button of that type opens
// it (OpenMenu) and the page hands back with MenuClosed(). A button whose type
// has no page yet stays on the hub, greyed.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/picture.h"

namespace tt {

struct PackParts;
class AnimatedPart;
class Button;
class Extras;
class SoundManager;
class Text;

class GaragePage {
public:
    virtual ~GaragePage() = default;
    // Shows the page for one menu type ("power", "turbo", "colors", "spoiler"…).
    virtual void OpenPage(const std::string& type) = 0;
    // Hides the page without buying anything (the hub's exit, a second menu).
    virtual void ClosePage() = 0;
};

class Garage : public Component {
public:
    static inline std::string carName;  // the key prefix of the car being tuned
    static Garage* instance;

    // ---- authored ----
    std::vector<const PackParts*> packsParts;  // by car ID
    SoundManager* soundManager = nullptr;
    // The menu buttons by type: "wheel", "suspension", "spoiler", "hood", "roof",
    // "exhaust", "extra", "frontskirt", "sideskirt", "backskirt", "sound",
    // "power", "velocity", "sprint", "clutch", "brake", "turbo", "nos", "colors".
    std::map<std::string, Button*> menus;
    Button *trunkButton = nullptr, *doorsButton = nullptr, *doorExtraButton = nullptr, *camButton = nullptr,
           *lightsButton = nullptr;
    Text *parts = nullptr, *performance = nullptr, *colors = nullptr;
    std::vector<Text*> ApplyBtns;
    GameObject* outsideCamera = nullptr;
    GameObject *mainCanvas = nullptr, *noCanvas = nullptr;
    GameObject* menuPanel = nullptr;  // the hub's own menu, hidden while a page is open
    Vec3 liftPosition{0, 0, 0};

    // ---- run time ----
    const PackParts* currentPackParts = nullptr;
    GameObject* CurrentCar = nullptr;
    AnimatedPart* doorsAnim = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void TurnLights(bool on);
    void TurnLights();
    void Trunk(bool open);
    void Trunk();
    void BlockTrunk(bool lock);
    void Doors();
    void DoorExtra();
    // The doors button only while the car has doors and no part blocks them
    // (a part being tried counts at once, one being taken off no longer).
    void RefreshDoors();
    void ChangeCamera(bool inside);
    void ChangeCamera();
    void ExitGarage();

    void AddPage(const std::string& type, GaragePage* page);
    void OpenMenu(const std::string& type);
    void MenuClosed();
    GaragePage* openPage() const { return open_; }
    GameObject* LightsParent() const { return lightsParent_; }

    // Whether the model offers the menu of this type, and its label key.
    static bool Offers(const PackParts& p, const std::string& type);
    static const char* LabelKey(const std::string& type);

private:
    Extras* extras_ = nullptr;
    AnimatedPart *trunkAnim_ = nullptr, *doorExtraAnim_ = nullptr;
    GameObject* insideCamera_ = nullptr;
    GameObject* lightsParent_ = nullptr;
    std::map<std::string, GaragePage*> pages_;
    GaragePage* open_ = nullptr;
    int seenBlockers_ = 0;
};

// On each part menu: the padlock pictures and option colours.
class LockButtons : public Component {
public:
    PictureRef locked, unlocked;
    Color DeselectedButton{0.18f, 0.2f, 0.26f, 1}, SelectedButton{1, 0.54f, 0.12f, 1},
        ExtraSelectedButton{0.18f, 0.75f, 0.42f, 1};
    std::string nameCar;
    void Start() override;
    // Button i shows `unlocked` when N + type + (i + 1) holds 1.
    void UnlockButtons(const std::vector<Button*>& buttons, const std::string& currentType) const;
};

}  // namespace tt
