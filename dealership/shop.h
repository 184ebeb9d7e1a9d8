// The dealership: one car of the catalogue at a time on the stand with its
// figures, browsing (one page past the last car tells of the maker's other
// game), buying with game money, and choosing an owned car to drive, which
// starts the city with it. Also previews the doors, trunk, extra door and the
// inside view, and offers two cars for following the maker's pages.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/picture.h"

namespace tt {

struct Cars;
class AnimatedPart;
class Button;
class Extras;
class Image;
class SoundManager;
class Text;

class Shop : public Component {
public:
    // ---- authored ----
    std::vector<const Cars*> cars;  // browsing order
    GameObject* spawn = nullptr;    // the stand
    Button* buyButton = nullptr;
    Text* buyText = nullptr;
    Text* price = nullptr;
    // Under the price while the balance falls short: how much more, and where
    // money comes from.
    Text* shortfall = nullptr;
    Text *power = nullptr, *velocity = nullptr, *sprint = nullptr, *clutch = nullptr, *brake = nullptr;
    Image *powerImg = nullptr, *velocityImg = nullptr, *sprintImg = nullptr, *clutchImg = nullptr, *brakeImg = nullptr;
    Text *traction = nullptr, *gearbox = nullptr, *tank = nullptr;
    Image *Interior = nullptr, *SoundBox = nullptr;
    PictureRef X, V;
    Color SelectColor{0.18f, 0.75f, 0.42f, 1};
    Color BuyColor{1.0f, 0.54f, 0.12f, 1};
    Text *powerInfo = nullptr, *velocityInfo = nullptr, *sprintInfo = nullptr, *clutchInfo = nullptr,
         *brakeInfo = nullptr, *tractionInfo = nullptr, *gearboxInfo = nullptr, *tankInfo = nullptr,
         *InteriorInfo = nullptr, *SoundBoxInfo = nullptr, *NewGameInfo = nullptr, *DownloadBtn = nullptr;
    Text* title = nullptr;       // the model's name over the figures
    Text* classLabel = nullptr;  // and its kind ("sport coupe")
    GameObject *WarningGoodDrift = nullptr, *WarningSpecialCars = nullptr;
    Text *WarningGoodDriftText = nullptr, *WarningSpecialCarsText = nullptr;
    int IdCarInsta = -1;
    GameObject* InstaPanel = nullptr;
    Text *InstaText = nullptr, *InstaButton = nullptr;
    int IdCarYt = -1;
    GameObject* YtPanel = nullptr;
    Text *YtText = nullptr, *YtButton = nullptr;
    GameObject *NewCarPanel = nullptr, *InfoPanel = nullptr;
    Button *trunkButton = nullptr, *doorsButton = nullptr, *doorExtraButton = nullptr, *camButton = nullptr;
    GameObject* outsideCamera = nullptr;
    SoundManager* soundManager = nullptr;
    std::string instagramUrl = "https://www.instagram.com/torquetown.game";
    std::string youtubeUrl = "https://www.youtube.com/@torquetown";
    std::string otherGameUrl = "https://play.google.com/store/apps/details?id=com.torquetown.offroad";

    // ---- run time ----
    int currentIndex = 0;  // 0 … cars.size(); cars.size() is the other-game page
    const Cars* currentCars = nullptr;
    GameObject* currentCar = nullptr;
    Extras* extras = nullptr;
    std::string nameCar;
    bool Purchased = false;
    bool tempCar = false;
    float toPower = 0, toVelocity = 0, toSprint = 0, toClutch = 0, toBrake = 0;
    AnimatedPart *trunkAnim = nullptr, *doorsAnim = nullptr, *doorExtraAnim = nullptr;
    GameObject* insideCamera = nullptr;

    void Start() override;
    void Update() override;

    void SelectCar(int step);
    void Buy();
    void ChangeCamera();
    void Trunk();
    void Doors();
    bool DoorsBlocked() const;  // a part on the shown car keeps its doors shut
    void DoorExtra();
    void Follow();
    void Subscribe();
    void DownloadGame();
    void OpenNewGamePanel();
    void Back();
    void CheckPrice();

    // The bar values of one stored level: label and fill target.
    struct StatShown {
        std::string label;
        float target = 0;
    };
    static StatShown ShowStat(const char* list, float value);
    // The text key of a catalogue class: "city hatchback" → "classCityHatchback".
    static std::string ClassKey(const std::string& carClass);

private:
    int checkedBalance_ = 0;  // the balance the action button was last set for
    void ShowCar(const Cars& car);
    void ShowStats(const Cars& car);
    void DismissDriftWarning();
    void Unlock(int carId, GameObject* panel);
    static void Toggle(AnimatedPart* part);
};

}  // namespace tt
