#include "cars/body_shape.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace tt::cars {
namespace {

// Lengths as fractions of the car's length from the front bumper, heights as
// fractions of its height: the character of each body style.
struct StyleLines {
    const char* name;
    float hood, screen, roof, rearGlass;  // lengths along the car
    float nose, cowl, deck, tail;         // heights
    float taper;
};
constexpr StyleLines kStyles[] = {
    {"hatchback", 0.24f, 0.19f, 0.38f, 0.15f, 0.50f, 0.64f, 0.67f, 0.64f, 0.80f},
    {"sedan", 0.26f, 0.17f, 0.25f, 0.13f, 0.47f, 0.62f, 0.65f, 0.61f, 0.80f},
    {"coupe", 0.29f, 0.17f, 0.22f, 0.13f, 0.50f, 0.60f, 0.63f, 0.62f, 0.80f},
    {"pickup", 0.21f, 0.10f, 0.16f, 0.02f, 0.60f, 0.66f, 0.62f, 0.62f, 0.86f},
    {"suv", 0.21f, 0.13f, 0.52f, 0.07f, 0.57f, 0.62f, 0.62f, 0.60f, 0.86f},
    {"muscle", 0.37f, 0.13f, 0.20f, 0.11f, 0.55f, 0.58f, 0.62f, 0.62f, 0.84f},
    {"sports", 0.33f, 0.16f, 0.12f, 0.26f, 0.45f, 0.64f, 0.64f, 0.66f, 0.74f},
    {"rally", 0.25f, 0.18f, 0.37f, 0.15f, 0.49f, 0.63f, 0.66f, 0.63f, 0.80f},
    {"van", 0.10f, 0.14f, 0.72f, 0.02f, 0.50f, 0.56f, 0.93f, 0.90f, 0.92f},
    {"supercar", 0.22f, 0.20f, 0.10f, 0.30f, 0.36f, 0.73f, 0.74f, 0.74f, 0.70f},
};

}  // namespace

const char* StyleName(Style s) { return kStyles[static_cast<int>(s)].name; }

float SuspensionTravelOf(Style s) {
    switch (s) {
        case Style::Pickup: case Style::Suv: return 0.26f;
        case Style::Rally: return 0.24f;
        case Style::Van: return 0.22f;
        case Style::Sports: case Style::Supercar: return 0.15f;
        default: return 0.19f;
    }
}

bool ParseBody(const std::string& text, BodyShape& out, std::string& error) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        error = "\"body\" is not an object";
        return false;
    }
    auto style = j.find("style");
    if (style == j.end() || !style->is_string()) {
        error = "\"body\" needs a \"style\"";
        return false;
    }
    bool known = false;
    for (int i = 0; i < static_cast<int>(std::size(kStyles)); ++i)
        if (*style == kStyles[i].name) {
            out.style = static_cast<Style>(i);
            known = true;
        }
    if (!known) {
        error = "body style \"" + style->get<std::string>() + "\" is not one of hatchback, sedan, coupe, pickup, suv, "
                "muscle, sports, rally, van, supercar";
        return false;
    }
    struct F {
        const char* key;
        float* value;
        float min, max;
    } fields[] = {{"length", &out.length, 2.5f, 7}, {"width", &out.width, 1.3f, 2.6f},
                  {"height", &out.height, 0.9f, 3},  {"wheelbase", &out.wheelbase, 1.8f, 4.5f},
                  {"frontOverhang", &out.frontOverhang, 0.3f, 1.6f}, {"clearance", &out.clearance, 0.05f, 0.5f}};
    for (F& f : fields) {
        auto it = j.find(f.key);
        if (it == j.end() || !it->is_number() || it->get<float>() < f.min || it->get<float>() > f.max) {
            error = std::string("body \"") + f.key + "\" must be a number between " + std::to_string(f.min) + " and " +
                    std::to_string(f.max);
            return false;
        }
        *f.value = it->get<float>();
    }
    auto size = j.find("Size");
    if (size == j.end() || !size->is_number_integer() || *size < 12 || *size > 24) {
        error = "body \"Size\" must be a rim size from 12 to 24";
        return false;
    }
    out.Size = size->get<int>();
    if (out.wheelbase + out.frontOverhang > out.length - 0.3f) {
        error = "body wheelbase and front overhang leave no rear overhang";
        return false;
    }
    Derive(out);
    return true;
}

void Derive(BodyShape& s) {
    const StyleLines& l = kStyles[static_cast<int>(s.style)];
    s.zAxleF = s.wheelbase * 0.5f;
    s.zAxleR = -s.wheelbase * 0.5f;
    s.zFront = s.zAxleF + s.frontOverhang;
    s.zRear = s.zFront - s.length;
    s.wheelRadius = TyreRadiusFor(s.Size);
    // The body's lines are drawn round a snug arch; the opening itself is cut
    // wider once they stand (see OpenArches), so bigger rims fit without
    // raising the hood or the deck.
    s.archRadius = s.wheelRadius + kArchLineRoom;
    s.suspensionTravel = SuspensionTravelOf(s.style);
    // Wheel centres sit inside the body by half a (scaled) tyre width.
    float tyreWidth = 0.2f * RimWidthScale(static_cast<float>(s.Size));
    s.track = s.width - tyreWidth - 0.07f;
    // Mid-engined: the weight sits over a wider rear track.
    s.frontTrack = s.style == Style::Supercar ? s.track - 0.1f : s.track;
    s.roofY = s.height;
    s.noseY = l.nose * s.height;
    s.cowlY = l.cowl * s.height;
    s.deckY = l.deck * s.height;
    s.tailY = l.tail * s.height;
    s.zCowl = s.zFront - l.hood * s.length;
    s.zRoofFront = s.zCowl - l.screen * s.length;
    s.zRoofRear = s.zRoofFront - l.roof * s.length;
    s.zDeck = s.zRoofRear - l.rearGlass * s.length;
    s.cabinTaper = l.taper;
    // The body line clears the arches: a low car's wings rise over its wheels.
    float archTop = s.wheelRadius + s.archRadius;
    // A dropped nose clears the front arch by itself (see BuildTopLine).
    bool droppedNose = s.style == Style::Sports || s.style == Style::Supercar;
    if (!droppedNose) s.noseY = std::max(s.noseY, archTop - 0.04f);
    s.cowlY = std::max(s.cowlY, archTop + 0.02f);
    s.deckY = std::max(s.deckY, archTop + 0.04f);
    s.tailY = std::max(s.tailY, archTop);
    // A two-door's long doors reach further back than a saloon's front pair.
    bool twoDoor = s.style == Style::Coupe || s.style == Style::Muscle || s.style == Style::Sports;
    s.zBPillar = s.zCowl - (s.zCowl - s.zRoofRear) * (twoDoor ? 0.7f : 0.55f);
    s.hasTrunkLid = s.style == Style::Sedan || s.style == Style::Coupe || s.style == Style::Muscle ||
                    s.style == Style::Sports;
    s.hasTailgate = s.style == Style::Hatchback || s.style == Style::Suv || s.style == Style::Rally ||
                    s.style == Style::Van;
    s.hasBed = s.style == Style::Pickup;
    s.midEngine = s.style == Style::Supercar;
    s.scissorDoors = s.style == Style::Supercar;
    s.slidingDoor = s.style == Style::Van;
    s.flares = s.style == Style::Rally || s.style == Style::Suv;
    // Two-seat cab-forward cabin: the doors reach back to the end of the roof.
    if (s.style == Style::Supercar) s.zBPillar = s.zRoofRear + 0.05f;
    s.bedFloorY = s.clearance + s.wheelRadius * 1.9f;
    if (s.style == Style::Van) s.zBPillar = s.zRoofFront - 0.75f;
    BuildTopLine(s);
    OpenArches(s);
}

Vec3 BodyShape::WheelPosition(int i) const {
    float x = (i % 2 == 0 ? -1.0f : 1.0f) * (i < 2 ? frontTrack : track) * 0.5f;
    float z = i < 2 ? zAxleF : zAxleR;
    return {x, wheelRadius, z};
}

}  // namespace tt::cars
