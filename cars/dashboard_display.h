// The in-car display on the driving canvas of the city and the races: speed,
// rpm and gear labels and the warning lamps, from the dashboard inputs on the
// same object. On a drag canvas it also rates every upshift (bad, good,
// great): the rating light shows what a change now would earn, and at the
// change a 1.5 s message and a 2 s shift boost follow. Each rating has its
// own symbol beside its colour, so it reads without colour too.
#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/pictures.h"
#include "platform/vehicle/vehicle_hooks.h"

namespace tt {

class DashboardInputs;
class Image;
class Text;
class VehicleRegistry;

enum class TypeCanvas { Basic = 0, Drag = 1, Drift = 2 };

// What a driving scene asks of the vehicle package when its display is made.
struct DashboardSceneSetup {
    int handlingPreset = -1;   // -1: from the player's "driftMode" setting (2 when it is 1, else 0)
    bool raceEffects = false;  // particle effects and skid marks on
};

class Torvex_UIDashboardDisplay : public Component, public UpshiftListener {
public:
    enum class ChangeGearType { red = 0, blue = 1, green = 2 };

    struct Rating {
        Color light;
        ChangeGearType change;
        bool early = false;  // dark light: too early (a bad change too)
    };
    // The rating light for engine rpm R of maximum M in gear index `gear` of `gears`.
    static Rating RateShift(float rpm, float maxRpm, int gears, int gear);
    // The ink of a lamp's caption that reads on the lamp's colour.
    static Color LampInk(const Color& lamp);
    // The symbol that stands beside each rating.
    static ui::Icon SymbolOf(ChangeGearType change);
    static const char* MessageKeyOf(ChangeGearType change);
    static Color ColorOf(ChangeGearType change);

    // Authored.
    TypeCanvas TypeOfCanvas = TypeCanvas::Basic;
    DashboardSceneSetup setup;
    // The text of a message key in the player's language, set by the scene
    // that builds the display (the rating messages); without it the key shows.
    std::function<std::string(const std::string& key)> translate;
    Text* InfoGear = nullptr;
    Image* InfoGearSymbol = nullptr;  // the rating's symbol beside the message
    Text *RPMLabel = nullptr, *KMHLabel = nullptr, *GearLabel = nullptr, *recordingLabel = nullptr;
    Image *ABS = nullptr, *ESP = nullptr, *Park = nullptr, *heatIndicator = nullptr, *fuelIndicator = nullptr,
          *rpmIndicator = nullptr;
    Image* rpmSymbol = nullptr;  // the symbol of the rating the light shows
    Image* rpmBar = nullptr;     // a filled bar of rpm over the maximum (may be empty)
    VehicleRegistry* registry = nullptr;  // null: the scene's

    DashboardInputs* inputs = nullptr;
    ChangeGearType currentChange = ChangeGearType::red;

    void Awake() override;
    void LateUpdate() override;
    void ChangeGear() override;
    void ShowInfoGear(const std::string& info, Color color, ChangeGearType change);

private:
    Routine InfoGearRoutine(std::uint64_t serial);
    VehicleRegistry* Registry() const;
    void UpdateRatingLight(float rpm, float maxRpm, int gears, int gear);
    std::uint64_t infoSerial_ = 0;
};

}  // namespace tt
