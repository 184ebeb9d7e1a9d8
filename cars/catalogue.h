// The car catalogue: one `Cars` record per car in the dealership and one
// `PackParts` per model with every option that can be bought for it. Loaded
// once at start from content/catalogue/; read-only afterwards except for the
// shared materials, which paint recolours.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/render/mesh.h"
#include "platform/vehicle/car_drive_desc.h"

namespace tt {

class Material;

// One buyable item: the template instanced under the car and its price.
// `model` names the procedural design that builds `Object`.
struct Parts {
    TemplateRef Object = nullptr;
    int Price = 0;
    std::string model;
    int code = 0;  // its 1-based position: the CodIndex its template's PartsAux carries
    std::vector<int> conflicts;  // extras only: codes of the extras it cannot share the car with
    Bounds onCar;  // body parts, extras: where it sits in car space (the part root's), set with Object
};

struct Performance {
    float Value = 0;  // the vehicle-controller value of this level
    int Price = 0;    // price of this level from the level below
};

struct SoundBox {
    TemplateRef Object = nullptr;
    int Price = 0;
    bool isCover = false;
    std::string model;
    int code = 0;
    Bounds onCar;  // where it sits in car space, set with Object
};

// A wheel set; several models share one.
struct PackWheels {
    std::string name;
    std::vector<Parts> wheels;
};

struct PackParts {
    // Main
    std::string nameCar;
    TemplateRef car = nullptr;  // the display model (dealership, garage, showroom)
    // Info
    bool Interior = false;
    bool SoundBox = false;
    // Parts
    int defaultWheel = 0;
    const PackWheels* wheels = nullptr;
    float WheelsPrice = 1;
    std::vector<Parts> spoiler, hood, roof, exhaust, extra, frontskirt, sideskirt, backskirt;
    // Performances: entry 0 is stock
    std::vector<Performance> power, velocity, sprint, clutch, brake;
    int turboPrice = 0, nosPrice = 0;
    // Materials, shared by every instance of the model
    std::shared_ptr<Material> carMaterial;
    std::shared_ptr<Material> mirrorMaterial;
    std::shared_ptr<Material> rimsMaterial;
    // Sound system
    std::shared_ptr<Material> soundMaterial;
    std::shared_ptr<Material> bigSpeakerMaterial;
    std::vector<tt::SoundBox> Sounds;

    // The menus pass field names ("spoiler", "power", ...): null for any other
    // name. The performance lists are rows of cars/performance_lists.h.
    std::vector<Parts>* PartsList(std::string_view field);
    const std::vector<Parts>* PartsList(std::string_view field) const;
    const std::vector<Performance>* PerformanceList(std::string_view field) const;

    // The model's proportions (the "body" object of its file, as JSON text),
    // read by the car models; and its factory paint, the body colour until
    // the player paints it.
    std::string body;
    Color stockPaint{0.8f, 0.8f, 0.8f, 1};
    // How the model drives (the "drive" object of its file).
    CarDriveDesc drive;
    std::string source;  // the content file it came from, for messages
};

struct Cars {
    int ID = 0;
    PackParts packParts;
    int price = 0;
    int gearbox = 5;
    std::string traction;
    std::string tractionInfo;  // translation key; "rear" marks rear-wheel drive
    int consumption = 0;       // km per litre
    int capacity = 0;          // litres
    bool BlockGarage = false;
    bool ownedFromStart = false;
    bool hitch = false;    // a tow bar for the city's trailers
    std::string title;     // the model's name on the stand ("Pico")
    std::string carClass;  // "city hatchback", "supercar", ...
};

// Body-part slot names, in the order the workshop lists them.
inline constexpr const char* kPartSlots[] = {"spoiler", "hood",      "roof",     "exhaust",
                                             "frontskirt", "sideskirt", "backskirt"};

// Reads cars.json, wheels.json and packs/*.json from `dir` and checks every
// rule the game relies on. On a fault returns false with `error` naming the
// file, the entry and what is wrong. Templates and materials stay empty: the
// car models fill them (cars/car_templates.h).
struct CatalogueData {
    std::vector<PackWheels> wheelSets;  // referenced by PackParts::wheels
    std::vector<Cars> cars;             // index == ID
    CatalogueData() = default;
    CatalogueData(CatalogueData&&) = default;
    CatalogueData& operator=(CatalogueData&&) = default;
    CatalogueData(const CatalogueData&) = delete;  // would leave `wheels` pointing at the original
    CatalogueData& operator=(const CatalogueData&) = delete;
};
bool LoadCatalogue(const std::filesystem::path& dir, CatalogueData& out, std::string& error);

// The catalogue of the running game, installed by RegisterCarTemplates().
bool HasCatalogue();
const std::vector<Cars>& Catalogue();
const Cars& CatalogueCar(int id);  // asserts 0 <= id < size
// The player owns car `id`: the starter (ID 0, made the player's at the first
// start), a model given from the start, or one bought (its catalogue name +
// "Buy" holds 1). False for an ID outside the catalogue.
bool CarOwned(int id);
// Installs `data` as the running catalogue (start-up and tests).
CatalogueData& InstallCatalogue(CatalogueData data);

}  // namespace tt
