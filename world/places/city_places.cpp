/*
 * Builds the usable places of the city scene from the plan: activity zones, fuel stations, houses,
 * parking spots, trailers and tow points. AddCityPlayToGame registers a part that builds the city
 * play first and then calls BuildCityPlaces, which puts the places under one "Places" object and
 * returns pointers to what it made. Most places are a trigger volume from Volume carrying a
 * component for the behaviour, with the visible parts hung on a Foot at ground level. Panels are
 * built once and shared, so they come before the objects that point to them, and CityRewards comes
 * last because it needs the fuel panel's button.
 */
#include "world/places/city_places.h"

#include <map>

#include "ads/reward_ads.h"
#include "cars/car_controller.h"
#include "cars/catalogue.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "shell/activities.h"
#include "shell/translator.h"
#include "world/game_scene.h"
#include "world/places/call_tow_truck.h"
#include "world/places/enter.h"
#include "world/places/entry_panel.h"
#include "world/places/fuel_station.h"
#include "world/places/house.h"
#include "world/places/place_common.h"
#include "world/places/place_models.h"
#include "world/places/place_sign.h"
#include "world/places/races_generator.h"
#include "world/places/service_panels.h"
#include "cars/trailer.h"
#include "cars/trailer_model.h"
#include "world/player/city_play.h"
#include "world/player/collider_detect.h"
#include "world/player/game_controller.h"

namespace tt {

using city::PlaceDesc;
using city::PlaceKind;

namespace {

// A place's volume as a trigger on a new object at its position and yaw.
GameObject& Volume(Scene& scene, GameObject& parent, const PlaceDesc& p) {
    // The plan gives the middle of the volume, so the object sits at half its height, and its
    // children turn with its yaw.
    GameObject& o = scene.CreateObject(p.name, &parent);
    o.transform().localPosition = p.positionM;
    o.transform().localRotation = Euler({0, p.yawDeg, 0});
    auto& box = o.AddComponent<BoxCollider>();
    box.isTrigger = true;
    // Only the player's cars and figure use a place; the traffic passes unseen.
    box.triggerLayers = LayerBit(kDefaultLayer);
    box.size = p.sizeM;
    return o;
}

// The foot of a volume, for the looks standing on the ground.
GameObject& Foot(Scene& scene, GameObject& volume, const PlaceDesc& p) {
    // Local to the volume: for one 3 m high the foot lies 1.5 m below its middle.
    GameObject& o = scene.CreateObject("Looks", &volume);
    o.transform().localPosition = {0, -p.sizeM.y * 0.5f, 0};
    return o;
}

// Before the city's first frame: the tow bars of the player's cars, and the
// full-tank video, which fills the car at a station when one stands there.
class CityRewards : public Component {
public:
    // Set by BuildCityPlaces after the fuel panel exists; Update does nothing while it is null.
    Button* fuelButton = nullptr;
    void Start() override {
        GameController* gc = GameController::instance;
        if (gc)
            for (GameObject* car : gc->placedCars)
                if (auto* cc = car->GetComponent<CarController>()) AddHitchIfFitted(*car, cc->id);
        RewardAds& ads = EnsureRewardAds();
        // Captures nothing and looks up the stations and the controller when the reward arrives,
        // so it holds no pointers into a scene that may be gone by then.
        ads.onFuelReward = [] {
            bool atStation = false;
            for (FuelStation* s : Engine::Current().FindObjectsOfType<FuelStation>()) {
                // Noted before FillFull runs, so the test below rests on who stood there when the
                // reward came.
                atStation = atStation || s->targetVehicle();
                s->FillFull();
            }
            // The controller fills the tank just when no station had a vehicle.
            if (!atStation && GameController::instance) GameController::instance->FillTank();
        };
    }
    // The station's video offer greys like the city's other reward buttons.
    void Update() override {
        // Without a RewardAds instance the button is greyed as well.
        if (fuelButton) fuelButton->interactable = RewardAds::instance && RewardAds::instance->available();
    }
};

void BuildZones(Scene& scene, GameObject& root, const city::CityPlan& plan, CityPlaces& out) {
    // Generators are built first, since the zones below look them up by name to join them.
    std::map<std::string, RacesGenerator*> generators;
    for (const city::GeneratorDesc& g : plan.generators) {
        auto& gen = scene.CreateObject("RacesGenerator " + g.name, &root).AddComponent<RacesGenerator>();
        gen.possibleValues = g.possibleValues;
        gen.possibleValues2 = g.possibleValues2;
        gen.MaxGenerate = g.maxGenerate;
        generators[g.name] = &gen;
        out.generators.push_back(&gen);
    }
    for (const PlaceDesc* p : plan.PlacesOf(PlaceKind::Zone)) {
        GameObject& o = Volume(scene, root, *p);
        auto& enter = o.AddComponent<Enter>();
        enter.sceneName = p->scene;
        enter.value = p->value;
        enter.value2 = p->value2;
        GameObject& foot = Foot(scene, o, *p);
        Color colour = places::ZoneColour(p->scene);
        // Half the shorter side keeps the ring within the footprint: a zone of 4 by 6 m passes 2
        // m.
        places::BuildGlowRing(foot, std::min(p->sizeM.x, p->sizeM.z) * 0.5f, colour);
        // An activity set on the place itself wins over the one found by scene name; the result
        // may be null, hence the test below.
        const ActivityDesc* activity = p->activity ? p->activity : FindActivity(p->scene);
        if (activity && activity->carChange) {
            // The first check place of the plan serves for all such zones, though each gets its
            // own ColliderBlock there. A plan without one leaves the zone's colliderBlock unset
            // here.
            if (const auto checks = plan.PlacesOf(PlaceKind::CarChangeCheck); !checks.empty()) {
                GameObject& c = scene.CreateObject("ColliderBlock", &root);
                // Raised off the pavement, so the ground itself never counts as in the way.
                c.transform().localPosition = checks[0]->positionM + Vec3(0, 0.3f, 0);
                enter.colliderBlock = &c.AddComponent<ColliderBlock>();
            }
        }
        // A zone with a known generator joins its Races list and starts inactive; the others stay
        // active from the start.
        if (auto it = generators.find(p->generator); !p->generator.empty() && it != generators.end()) {
            it->second->Races.push_back(&o);
            o.SetActive(false);
        }
        // After the draw's hiding: the sign starts as the zone does.
        if (const PlaceDesc* sign = plan.Place("Sign" + p->name)) places::TieCitySign(scene, o, *sign);
        out.zones.push_back(&enter);
    }
}

void BuildStations(Scene& scene, GameObject& root, const city::CityPlan& plan, CityPlaces& out) {
    // A local carrier for the panel's widgets: BuildFuelPanel fills it, and the loop copies its
    // pointers to each station, so they share one panel. A widget added to the panel must be
    // copied below too, or the stations will lack it.
    FuelStation fields;
    out.adsFuelButton = &BuildFuelPanel(scene, fields);
    for (const PlaceDesc* p : plan.PlacesOf(PlaceKind::FuelStation)) {
        GameObject& o = Volume(scene, root, *p);
        auto& s = o.AddComponent<FuelStation>();
        s.WarningEnter = fields.WarningEnter;
        s.warningEnterText = fields.warningEnterText;
        s.PanelFuel = fields.PanelFuel;
        s.buyLiter = fields.buyLiter;
        s.buyFull = fields.buyFull;
        s.buyLiterText = fields.buyLiterText;
        s.buyFullText = fields.buyFullText;
        s.adsFullText = fields.adsFullText;
        s.fuelNeedle = fields.fuelNeedle;
        s.fuelText = fields.fuelText;
        s.priceText = fields.priceText;
        s.balanceText = fields.balanceText;
        places::BuildFuelStationLooks(Foot(scene, o, *p), p->sizeM,
                                      Translator::TextInStoredLanguage("FuelStationName"));
        out.stations.push_back(&s);
    }
}

void BuildHouses(Scene& scene, GameObject& root, const city::CityPlan& plan, CityPlaces& out) {
    // The manager and its sale panel come before the houses, which are created as its children and
    // point back to it.
    auto& manager = scene.CreateObject("HousesManager", &root).AddComponent<HousesManager>();
    BuildSalePanel(scene, manager);
    out.houses = &manager;
    for (const PlaceDesc* p : plan.PlacesOf(PlaceKind::House)) {
        GameObject& o = Volume(scene, manager.gameObject(), *p);
        auto& house = o.AddComponent<House>();
        house.id = p->number;
        house.manager = &manager;
        GameObject& foot = Foot(scene, o, *p);
        GameObject& marker = places::BuildHouseMarker(foot);
        house.render = marker.GetComponent<MeshRenderer>();
        // House 0 gets no block, ring or sale sign; the rest get a red ring whose object also
        // carries the sign, if the plan has one named, for instance, SignForSale2.
        if (p->number != 0) {
            GameObject& block = scene.CreateObject("Block", &foot);
            places::BuildGlowRing(block, 1.8f, Color(1, 0.15f, 0.1f, 1));
            if (const PlaceDesc* sign = plan.Place("SignForSale" + std::to_string(p->number)))
                places::TieCitySign(scene, block, *sign);
            house.block = &block;
        }
        // The list is indexed by house number, not by plan order. If house 3 comes first, it grows
        // to 4 entries, and 0 to 2 stay default until their houses are read; the test keeps a
        // lower number from shrinking it.
        if (static_cast<int>(manager.houses.size()) <= p->number) manager.houses.resize(p->number + 1);
        // The fallback name "house" goes into the entry alone; HousePicture still receives the
        // variant as the plan has it.
        manager.houses[p->number] = {p->variant.empty() ? "house" : p->variant, p->number,
                                     places::HousePicture(p->variant, p->number), p->price, &house};
    }
    for (const PlaceDesc* p : plan.PlacesOf(PlaceKind::Parking)) {
        GameObject& o = Volume(scene, root, *p);
        o.AddComponent<PutCar>();
        places::BuildGlowRing(Foot(scene, o, *p), 1.3f, Color::FromHex(0x3E8BFF));
    }
}

void BuildTrailersAndTows(Scene& scene, GameObject& root, const city::CityPlan& plan, CityPlaces& out) {
    for (const PlaceDesc* p : plan.PlacesOf(PlaceKind::Trailer)) {
        GameObject& t = scene.CreateObject(p->name, &root);
        // A trailer gets no trigger volume: its object stands at the foot of the planned box, not
        // in the middle.
        t.transform().localPosition = p->positionM - Vec3(0, p->sizeM.y * 0.5f, 0);
        t.transform().localRotation = Euler({0, p->yawDeg, 0});
        TrailerDesc d;
        d.kind = p->variant == "box" ? TrailerKind::Box : TrailerKind::Flat;
        // Distance on the ground from the middle to the hitch: offsets of 3 m and 4 m give 5 m. It
        // is a plain length, so it says nothing of the direction.
        d.couplingAheadM = glm::length(Vec2(p->hitchM.x - p->positionM.x, p->hitchM.z - p->positionM.z));
        // Measured from the foot set above, so the position must be assigned first: a hitch at 0.6
        // m over a foot at 0.1 m gives 0.5 m.
        d.couplingHeightM = p->hitchM.y - t.transform().localPosition.y;
        if (d.kind == TrailerKind::Box) d.bodyColour = Color::FromHex(0xE9ECEF);
        else d.bodyColour = Color::FromHex(0x2D6CDF);
        out.trailers.push_back(&BuildTrailer(t, d));
    }
    for (const PlaceDesc* p : plan.PlacesOf(PlaceKind::TowPoint)) {
        GameObject& o = Volume(scene, root, *p);
        // The variant decides both the behaviour and the look: "reset" reloads the city, anything
        // else calls the paid tow.
        o.AddComponent<CallTowTruck>().ResetScene = p->variant == "reset";
        places::BuildTowPost(Foot(scene, o, *p), p->variant == "reset");
    }
}

}  // namespace

// Only registers the part, so call it before the scene is built. Inside, the play must come first,
// because the places hand their entry panel to its controller.
void AddCityPlayToGame() {
    world::AddCityPart("player", [](Scene& scene, const city::CityPlan& plan) {
        CityPlay play = BuildCityPlay(scene, plan);
        BuildCityPlaces(scene, plan, play);
    });
}

// The play may have no controller; the places are then built all the same, and the entry panel is
// reachable through the result.
CityPlaces BuildCityPlaces(Scene& scene, const city::CityPlan& plan, CityPlay& play) {
    CityPlaces out;
    GameObject& root = scene.CreateObject("Places");
    out.enterCanvas = &BuildEntryPanel(scene);
    if (play.controller) play.controller->EnterCanvas = out.enterCanvas;
    BuildZones(scene, root, plan, out);
    BuildStations(scene, root, plan, out);
    BuildHouses(scene, root, plan, out);
    BuildTrailersAndTows(scene, root, plan, out);
    auto& rewards = root.AddComponent<CityRewards>();
    rewards.fuelButton = out.adsFuelButton;
    return out;
}

}  // namespace tt
