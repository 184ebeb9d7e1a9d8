// The city's services in a small city: zones, fuel, houses, parking and tows,
// driven the way the game calls them and checked through the saved game.
#include <set>

#include "cars/car_controller.h"
#include "platform/core/random.h"
#include "shell/activities.h"
#include "cars/car_keys.h"
#include "shell/game_keys.h"
#include "shell/loader.h"
#include "shell/translator.h"
#include "world/places/place_common.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "world/player/canvas_player.h"
#include "tests/world/places/places_fixture.h"
#include "world/places/call_tow_truck.h"
#include "world/places/city_places.h"
#include "world/places/enter.h"
#include "world/places/entry_panel.h"
#include "world/places/fuel_station.h"
#include "world/places/house.h"
#include "world/player/game_controller.h"
#include "world/player/mini_map.h"
#include "world/player/player_controller.h"

using namespace tt;
using namespace tt::test;

namespace {

// Each test runs a whole small city built from a plan and a saved game, calls the trigger and
// button handlers directly, and reads the outcome from the store, the panels and the car. SetUp
// extends the plan and then registers the scene "Game", whose builder reads plan_ only when the
// scene loads. Values the city reads while it is built must therefore be in the store, or in the
// plan, before StartCity. Every StartCity fills play_ and places anew, so the accessors look
// things up on each call, and a reference into one city must not be used after the next start.
class PlacesTest : public PlacesFixture {
protected:
    // The base SetUp has to run first: it assigns plan_ afresh, which would drop places added
    // earlier, and it registers a "Game" without the services. The registration at the end puts
    // the fuller builder in its place.
    void SetUp() override {
        PlacesFixture::SetUp();
        using K = city::PlaceKind;
        auto zone = Place(K::Zone, "DragZone", {40, 2, 40});
        zone.scene = "Drag";
        zone.value = 400;
        zone.sizeM = {8, 4, 8};
        auto drift = Place(K::Zone, "DriftZone", {-40, 2, 40});
        drift.scene = "Drift";
        // The drift zone's two values come back in the panel line and in the store: 60 as the time
        // limit in seconds, 2 as the track.
        drift.value = 60;
        drift.value2 = 2;
        // The number 2 ties the house to its entry in houses, its key in the store and the spawn
        // number that buying it stores.
        auto house = Place(K::House, "House2", {-40, 1.5f, -40}, 0, 2);
        house.price = 15000;
        auto tuning = Place(K::Zone, "TuningZone", {0, 2, 60});
        tuning.scene = "Tuning";
        auto parking = Place(K::Zone, "ParkingZone", {150, 2, 150});
        parking.scene = "Parking";
        parking.value = 2;
        auto change = Place(K::Zone, "ChangeZone", {-60, 2, 60});
        change.scene = "SpawnOther";
        // The spot the fetched car goes to, raised so that the ground is not in the way.
        auto check = Place(K::CarChangeCheck, "ChangeCheck", {-80, 4.15f, 80});
        // The plan holds two tow points. The variant "reset" makes this one the point whose
        // ResetScene is set, which is how the tests tell the two apart.
        auto reset = Place(K::TowPoint, "Reset", {60, 1.5f, 60});
        reset.variant = "reset";
        // The places are copied here, so a later change to the locals would not reach the plan.
        // They are added behind the fixture's own places, which must stay: the spawn points place
        // the car and "fuel1" is the station the fuel tests use.
        plan_.places.insert(plan_.places.end(), {zone, drift, house, tuning, parking, change, check, reset,
                                                 Place(K::TowPoint, "Tow", {60, 1.5f, -60})});
        // Four race zones drawn by one generator, at most three a start.
        plan_.generators.push_back({"Races", 3, {300, 500, 800}, {}});
        // The zones stand at x = -150, -130, -110 and -90. Each has its sign 6 m away at z = -144,
        // while a neighbour's sign is almost 21 m off, so it is clear which sign belongs to which
        // zone.
        for (int i = 0; i < 4; ++i) {
            auto drawn = Place(K::Zone, "Drawn" + std::to_string(i), {-150.0f + 20 * i, 2, -150});
            drawn.scene = "Drag";
            // The generator is found by name. These zones get no value of their own, so a value
            // shown in the city has to come from the generator's list of 300, 500 and 800.
            drawn.generator = "Races";
            plan_.places.push_back(drawn);
            auto sign = Place(K::Sign, "SignDrawn" + std::to_string(i), {-150.0f + 20 * i, 1.75f, -144});
            sign.textKey = "DragName";
            plan_.places.push_back(sign);
        }
        // This sign stands 4 m from House2, near enough to be taken as that house's sign.
        auto forSale = Place(K::Sign, "SignForSale2", {-40, 1.75f, -44});
        forSale.textKey = "ForSaleName";
        plan_.places.push_back(forSale);
        // The signs the city stands at the plan's signs, where the city builder would.
        RegisterCityWithPlaces([this](Scene& scene) {
            // The objects are named after the text key, and their height is lowered from 1.75 to
            // 0.15 m. x and z stay those of the plan, and by these the sign test finds them.
            for (const city::PlaceDesc& p : plan_.places)
                if (p.kind == city::PlaceKind::Sign)
                    scene.CreateObject("Sign " + p.textKey).transform().localPosition = p.positionM - Vec3(0, 1.6f, 0);
        });
    }
    // Needs a started city whose player still has a car. After a car is parked in a house there is
    // none to return, so a test that needs its id takes it beforehand.
    CarController& Car() { return *play_.controller->Player->GetComponent<CarController>(); }
    Collider& CarCollider() { return *play_.controller->Player->GetComponent<BoxCollider>(); }
    EntryPanel& Panel() { return *EntryPanel::Of(places.enterCanvas); }
    // Several zones lead to "Drag": DragZone and whichever of the four drawn ones are active. The
    // first active one in the list is returned, so tests that expect 400 m depend on DragZone
    // standing before the drawn zones, whose values are 300, 500 or 800.
    Enter& Zone(const std::string& scene) {
        for (Enter* e : places.zones)
            if (e->sceneName == scene && e->gameObject().activeSelf()) return *e;
        // Throwing ends the test with the scene's name in the message, where a null reference
        // would crash the whole run.
        throw std::runtime_error("no zone " + scene);
    }
};

TEST(FuelPrices, FullTankRoundsTheMissingLitresUpAndTheGaugeHalvesToEven) {
    // 37.7 litres are missing; rounded up to 38 and at 5 a litre that makes 190. In the next line
    // exactly one litre is missing, which costs 5.
    EXPECT_EQ(FuelStation::FullTankPrice(12.3f, 50), 190);
    EXPECT_EQ(FuelStation::FullTankPrice(49.0f, 50), 5);
    EXPECT_EQ(FuelStation::FullTankPrice(50.0f, 50), 0);
    // 12.5 goes down to the even 12, and 13.5 below goes up to the even 14. Rounding halves up
    // would give 13 here and still pass the second check, so both are needed.
    EXPECT_EQ(FuelStation::GaugeText(0.125f), "12%");
    EXPECT_EQ(FuelStation::GaugeText(0.135f), "14%");
}

TEST_F(PlacesTest, TheDragZoneShowsItsDistanceHoldsTheCarAndStoresIt) {
    StartCity();
    Zone("Drag").OnTriggerEnter(CarCollider());
    ASSERT_TRUE(Panel().shown());
    EXPECT_EQ(Panel().detail->text, "Distance: 400m");
    EXPECT_TRUE(Car().car->held());
    EXPECT_TRUE(store().HasKey(keys::CarPos(Car().id))) << "the car's place is stored before leaving";
    // The distance is stored by the button and not by entering the zone; 400 is the value the plan
    // gave DragZone.
    Panel().enterButton->Press();
    EXPECT_EQ(store().GetInt(keys::kDragDistance), 400);
}

TEST_F(PlacesTest, TheLastZoneEnteredIsTheOneTheButtonCalls) {
    StartCity();
    Zone("Drag").OnTriggerEnter(CarCollider());
    // The car is still in the first zone as far as the panel knows: nothing closed it in between.
    // The zones share one panel, so the second entry has to replace both the line and what the
    // button calls.
    Zone("Drift").OnTriggerEnter(CarCollider());
    EXPECT_EQ(Panel().detail->text, "Track: 2 / Time Limit: 60s");
    Panel().enterButton->Press();
    // The absent key shows that the first zone's action was dropped and not merely followed by the
    // second one.
    EXPECT_FALSE(store().HasKey(keys::kDragDistance));
    EXPECT_EQ(store().GetInt(keys::kDriftTime), 60);
    EXPECT_EQ(store().GetInt(keys::kDriftTrack), 2);
}

// Each zone's line says what its value is, in the player's language; the
// parking lot's value is its layout, not a track.
TEST_F(PlacesTest, EachZoneLineNamesItsValue) {
    struct Case {
        int language;
        const char *scene, *line;
    } cases[] = {{0, "Drag", "Distance: 400m"}, {0, "Drift", "Track: 2 / Time Limit: 60s"},
                 {0, "Parking", "Layout 2"},    {1, "Parking", "Layout 2"},
                 {2, "Parking", "Diseño 2"},    {2, "Drag", "Distancia: 400m"}};
    // Every case stores its language before a start of its own, so the zones and their shared
    // panel are built for that language and no text is left from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " in language " + std::to_string(c.language));
        store().SetInt(keys::kLanguage, c.language);
        StartCity();
        Zone(c.scene).OnTriggerEnter(CarCollider());
        ASSERT_TRUE(Panel().shown());
        EXPECT_EQ(Panel().detail->text, c.line);
    }
}

// The full map's legend has a row for each activity the city has zones of, in
// the activity table's order, dotted in its zones' colour and named by it.
TEST_F(PlacesTest, TheLegendListsEachActivityOnTheMapInItsColour) {
    StartCity();
    GameObject* legend = play_.miniMap->bigPanel->Find("Legend");
    ASSERT_NE(legend, nullptr);
    std::vector<std::string> rows;
    for (const ActivityDesc& a : Activities()) {
        // A row is found by the activity's zone scene plus "Row". Inside it the dot carries the
        // same name plus "Dot", and the caption the bare name.
        GameObject* row = legend->Find(std::string(a.zoneScene) + "Row");
        if (a.kind == ActivityKind::TimeRace) {
            EXPECT_EQ(row, nullptr) << "this city has no time race zone";
            continue;
        }
        ASSERT_NE(row, nullptr) << a.zoneScene;
        rows.push_back(a.zoneScene);
        const Color dot = row->Find(std::string(a.zoneScene) + "Dot")->GetComponent<Image>()->color;
        EXPECT_EQ(dot, a.colour) << a.zoneScene;
        EXPECT_EQ(row->Find(a.zoneScene)->GetComponent<Text>()->text, Translator::instance->Translate(a.nameKey));
    }
    // The rows were collected while walking the activity table, so this also fixes the table's
    // order. The four drawn zones share "Drag" with DragZone and add no row of their own.
    EXPECT_EQ(rows, (std::vector<std::string>{"SpawnOther", "Tuning", "Drift", "Drag", "Parking"}));
    // Top to bottom in that order, below the three place rows.
    float above = legend->Find("ForSaleRow")->GetComponent<RectTransform>()->anchoredPosition.y;
    // y grows upwards, so each row needs a smaller y than the one before it. The first is compared
    // with the For Sale row, the last of the place rows.
    for (const std::string& name : rows) {
        float y = legend->Find(name + "Row")->GetComponent<RectTransform>()->anchoredPosition.y;
        EXPECT_LT(y, above) << name;
        above = y;
    }
}

TEST_F(PlacesTest, ClosingThePanelLetsTheCarGo) {
    StartCity();
    Zone("Drag").OnTriggerEnter(CarCollider());
    // Closing has to undo the hold that entering the zone put on the car, or the player could not
    // drive on.
    Panel().closeButton->Press();
    EXPECT_FALSE(Panel().shown());
    EXPECT_FALSE(Car().car->held());
}

TEST_F(PlacesTest, ACarThePlayerDoesNotDriveShowsNothing) {
    // The purchase key counts cars from 1 and the other keys from 0: "car2" is the car with id 1.
    store().SetInt(keys::CarBought("car2"), 1);  // a second car of the player's, parked
    store().SetInt(keys::CarOn(1), 1);
    store().SetVector3(keys::CarPos(1), {10, 0, -100});
    StartCity();
    // The index is the position in the list and not the id. The test relies on the parked car
    // being placed second, after the starter that the player drives.
    GameObject* parked = play_.controller->placedCars.at(1);
    Zone("Drag").OnTriggerEnter(*parked->GetComponent<BoxCollider>());
    EXPECT_FALSE(Panel().shown());
}

TEST_F(PlacesTest, BuyingAHouseAtExactlyTheBalance) {
    // The balance equals the price, so the comparison must let equality through. The next test
    // starts one below it, and together they fix the limit.
    store().SetInt(keys::kMoney, 15000);
    StartCity();
    House* house = places.houses->houses.at(2).house;
    ASSERT_FALSE(house->purchased());
    // The block stands only while the house is unsold; the purchase below has to clear it in the
    // running city, without a restart.
    ASSERT_TRUE(house->block->activeSelf());
    house->OnTriggerEnter(CarCollider());
    ASSERT_TRUE(places.houses->canvasBuyHouse->activeSelf());
    EXPECT_TRUE(places.houses->buttonBuy->activeSelf());
    places.houses->buttonBuy->GetComponent<Button>()->Press();
    EXPECT_EQ(store().GetInt(keys::kMoney), 0);
    EXPECT_EQ(store().GetInt(keys::House(2)), 1);
    // Buying also makes the house the player's spawn point, stored under the house's number.
    EXPECT_EQ(store().GetInt(keys::kSpawn), 2);
    EXPECT_TRUE(house->purchased());
    EXPECT_FALSE(house->block->activeSelf());
    EXPECT_FALSE(Car().car->held());
}

TEST_F(PlacesTest, WithoutTheMoneyTheSaleOffersNoButton) {
    store().SetInt(keys::kMoney, 14999);
    StartCity();
    places.houses->houses.at(2).house->OnTriggerEnter(CarCollider());
    EXPECT_FALSE(places.houses->buttonBuy->activeSelf());
    EXPECT_EQ(places.houses->wannaBuyTxt->text, "Not enough cash!");
}

TEST_F(PlacesTest, ParkingAtAnOwnedHouseTakesTheCarOutOfTheCity) {
    // Ownership is stored before the start, so the house offers parking through the entry panel
    // and not its sale.
    store().SetInt(keys::House(2), 1);
    StartCity();
    // The id is taken now because Car() goes through the player's car, which parking removes.
    int id = Car().id;
    places.houses->houses.at(2).house->OnTriggerEnter(CarCollider());
    ASSERT_TRUE(Panel().shown());
    Panel().enterButton->Press();
    // The car goes at the end of the frame: from now on there is nothing to get back into.
    for (int frame = 0; frame < 3; ++frame) {
        // The first round checks the state directly after the press, before a frame has run; the
        // other two check that the following frames do not bring the car or its button back.
        SCOPED_TRACE(frame);
        EXPECT_EQ(play_.canvasPlayer->currentCar, nullptr);
        EXPECT_FALSE(play_.canvasPlayer->enterButton->activeSelf());
        Frames(1);
    }
    // The keys are removed and not set to 0, so a later start does not find the parked car
    // standing in the city.
    EXPECT_FALSE(store().HasKey(keys::CarOn(id)));
    EXPECT_FALSE(store().HasKey(keys::kCurrentCar));
    EXPECT_TRUE(play_.canvasPlayer->isOut);
}

TEST_F(PlacesTest, AFuelStationOpensOnlyForAStandingCarWithTheEngineOff) {
    store().SetInt(keys::kMoney, 1000);
    StartCity();
    FuelStation& station = *places.stations.at(0);
    VehicleController& v = *Car().car;
    // 10.5 litres are missing, which round up to 11, so the full tank costs 55 and leaves 945 of
    // the 1000.
    v.SetFuelLitres(v.fuelCapacityLitres - 10.5f);
    // This is the only entry in the test. The station has to remember the car and keep looking at
    // it, so that it opens later, once the engine stops, without a second trigger.
    station.OnTriggerEnter(CarCollider());
    Frames(10);
    EXPECT_FALSE(station.HasVehicle) << "the engine runs";
    v.KillEngine();
    Frames(30);
    ASSERT_TRUE(station.HasVehicle);
    EXPECT_TRUE(v.held());
    EXPECT_FALSE(places::DrivingCanvasShown()) << "the pedals would sit under the panel's buttons";
    EXPECT_EQ(station.currentPrice(), 55);
    station.buyFull->Press();
    EXPECT_EQ(store().GetInt(keys::kMoney), 945);
    EXPECT_FLOAT_EQ(store().GetFloat(keys::CarFuel(Car().id)), v.fuelCapacityLitres);
    EXPECT_FALSE(station.buyLiter->interactable) << "a full tank";
    // Leaving has to undo both things the opening did: the hold on the car and the hidden driving
    // controls.
    station.Exit();
    EXPECT_FALSE(v.held());
    EXPECT_TRUE(places::DrivingCanvasShown());
}

// The panels are built before the scene's translator wakes; they still speak the stored language.
TEST_F(PlacesTest, ThePanelsSpeakThePlayersLanguage) {
    struct Case {
        int language;
        const char *station, *leave, *forSale;
    } cases[] = {{0, "Fuel Station", "Continue", "For Sale"}, {1, "Posto de Combustível", "Continuar", "À Venda"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        store().SetInt(keys::kLanguage, c.language);
        StartCity();
        GameObject* fuel = places.stations.at(0)->PanelFuel;
        EXPECT_EQ(fuel->Find("Info/Title")->GetComponent<Text>()->text, c.station);
        EXPECT_EQ(fuel->Find("FuelExit")->GetComponent<Button>()->label->text, c.leave);
        EXPECT_EQ(places.houses->canvasBuyHouse->Find("Side/ForSale")->GetComponent<Text>()->text, c.forSale);
    }
}

TEST_F(PlacesTest, ATowIsPaidOnlyWhenItTakesPlace) {
    store().SetInt(keys::kMoney, 100);
    StartCity();
    CallTowTruck* tow = nullptr;
    for (CallTowTruck* t : Engine::Current().FindObjectsOfType<CallTowTruck>())
        if (!t->ResetScene) tow = t;
    ASSERT_NE(tow, nullptr);
    // Without a registered car there is nothing to tow, so the same trigger must leave the money
    // alone.
    play_.registry->DeregisterPlayerVehicle();  // no car of the player in the city
    tow->OnTriggerEnter(CarCollider());
    EXPECT_EQ(store().GetInt(keys::kMoney), 100);
    play_.registry->RegisterPlayerVehicle(Car().car, true, true);
    tow->OnTriggerEnter(CarCollider());
    EXPECT_EQ(store().GetInt(keys::kMoney), 100 - play_.controller->TowTruckPrice);
    // The tow removes the stored place; otherwise the next start would put the car back where it
    // was towed from.
    EXPECT_FALSE(store().HasKey(keys::CarPos(Car().id)));
}

TEST_F(PlacesTest, OnFootAZoneOpensItsPanelButSavesNothingAndTouchesNoCar) {
    StartCity();
    VehicleController& v = *Car().car;
    // 0.7 is merely a value that is easy to recognise. It is set again just before the zone is
    // entered, since getting out and the frames after it may change the input.
    v.throttleInput = 0.7f;
    play_.canvasPlayer->Exit();
    Frames(2);
    // The car has already saved itself by now. Removing the keys makes any new one the zone's
    // doing, and as no frame runs afterwards, the car's own timed save cannot put them back.
    store().DeleteKey(keys::CarPos(Car().id));
    store().DeleteKey(keys::CarFuel(Car().id));
    v.throttleInput = 0.7f;
    Zone("Drag").OnTriggerEnter(*play_.walker->gameObject().GetComponent<CapsuleCollider>());
    ASSERT_TRUE(Panel().shown());
    EXPECT_EQ(Panel().title->text, Translator::TextInStoredLanguage("Drag"));
    EXPECT_FALSE(store().HasKey(keys::CarPos(Car().id)));
    EXPECT_FALSE(store().HasKey(keys::CarFuel(Car().id)));
    EXPECT_FALSE(v.held());
    EXPECT_FLOAT_EQ(v.throttleInput, 0.7f);
}

TEST_F(PlacesTest, TheWorkshopZoneRefusesACarNotAllowedIntoIt) {
    StartCity();
    int id = Car().id;
    // The flag is changed in the running controller, so the zone has to read it on each entry. The
    // refusal must also come before the car is held, as no panel would be there to release it.
    play_.controller->cars.at(id).Garage = false;
    Zone("Tuning").OnTriggerEnter(CarCollider());
    EXPECT_FALSE(Panel().shown());
    EXPECT_FALSE(Car().car->held());
    play_.controller->cars.at(id).Garage = true;
    Zone("Tuning").OnTriggerEnter(CarCollider());
    EXPECT_TRUE(Panel().shown());
    EXPECT_TRUE(Panel().enterButton->gameObject().activeSelf());
}

TEST_F(PlacesTest, TheCarChangeNeedsItsSpotFree) {
    // Pressing the button really leaves the city, so the scenes it passes through must exist. Bare
    // ones are enough.
    SceneRegistry::Register("Loading", [](Scene& s) { s.CreateObject("root"); });
    SceneRegistry::Register("Garage", [](Scene& s) { s.CreateObject("root"); });
    StartCity();
    // Something standing at the spot.
    GameObject& crate = engine_->activeScene().CreateObject("Crate");
    // The crate fills x -83 to -81, y 0 to 2 and z 80 to 82, while the spot is at (-80, 4.15, 80).
    // The spot itself lies outside the box, so the check has to cover the room around and below
    // it.
    crate.transform().SetPosition({-82, 1, 81});
    crate.AddComponent<BoxCollider>().size = {2, 2, 2};
    // One frame lets the physics take in the new box before the zone looks for obstacles. The
    // frame after Destroy is needed likewise, for the crate to be gone.
    Frames(1);
    Zone("SpawnOther").OnTriggerEnter(CarCollider());
    ASSERT_TRUE(Panel().shown());
    EXPECT_EQ(Panel().title->text, Translator::TextInStoredLanguage("error"));
    EXPECT_EQ(Panel().info->text, Translator::TextInStoredLanguage("SpawnOtherError"));
    // With the spot taken the panel still opens, to give the reason, but offers no way on.
    EXPECT_FALSE(Panel().enterButton->gameObject().activeSelf());
    Panel().closeButton->Press();

    Destroy(&crate);
    Frames(1);
    Zone("SpawnOther").OnTriggerEnter(CarCollider());
    EXPECT_EQ(Panel().title->text, Translator::TextInStoredLanguage("SpawnOther"));
    ASSERT_TRUE(Panel().enterButton->gameObject().activeSelf());
    Panel().enterButton->Press();
    EXPECT_EQ(store().GetInt(keys::kTempCar), 1);
    // The bare "Loading" scene holds nothing that would call this, so the test does it by hand.
    // The frames after it let the change of scene take place.
    Loader::LoaderCallback();
    Frames(3);
    EXPECT_EQ(engine_->activeScene().name(), "Garage");
}

TEST_F(PlacesTest, AGeneratorShowsOneToMaxGenerateZonesWithValuesFromItsList) {
    std::set<int> counts;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        // The draw happens while the city is built, so the seed is set before the start. Fixed
        // seeds make each run of the test draw the same.
        Random::Seed(seed);
        StartCity();
        int shown = 0;
        for (Enter* e : places.zones) {
            // The name picks out the drawn zones. The scene would not do, as DragZone also leads
            // to "Drag" and its 400 is not in the list.
            if (e->gameObject().name.rfind("Drawn", 0) != 0 || !e->gameObject().activeSelf()) continue;
            ++shown;
            EXPECT_TRUE(e->value == 300 || e->value == 500 || e->value == 800) << e->value;
        }
        EXPECT_GE(shown, 1) << "seed " << seed;
        EXPECT_LE(shown, 3) << "seed " << seed;
        counts.insert(shown);
    }
    // A draw that left out either end of its range would still pass the limits above. Forty starts
    // give both ends a chance to appear.
    EXPECT_TRUE(counts.count(1) && counts.count(3)) << "both ends of the draw come up";
}

TEST_F(PlacesTest, ARaceNotDrawnAndAHouseBoughtLeaveNoSignInTheStreet) {
    store().SetInt(keys::kMoney, 15000);
    // Looks through the current scene on each call, so it follows the restarts below. It takes
    // inactive objects too, as hidden signs are what the test asks about, and ignores the height,
    // which the builder lowered.
    auto signAt = [](float x, float z) -> GameObject& {
        for (const auto& o : Engine::Current().activeScene().objects())
            if (o->name.rfind("Sign ", 0) == 0 && std::abs(o->transform().position().x - x) < 0.1f &&
                std::abs(o->transform().position().z - z) < 0.1f)
                return *o;
        throw std::runtime_error("no sign there");
    };
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        Random::Seed(seed);
        StartCity();
        // At most three of the four zones are drawn, so each start has at least one zone whose
        // sign must be hidden.
        for (int i = 0; i < 4; ++i) {
            const GameObject* zone = nullptr;
            // Zone() cannot be used here: it skips inactive zones, and all four lead to the same
            // scene.
            for (Enter* e : places.zones)
                if (e->gameObject().name == "Drawn" + std::to_string(i)) zone = &e->gameObject();
            ASSERT_NE(zone, nullptr);
            EXPECT_EQ(signAt(-150.0f + 20 * i, -144).activeSelf(), zone->activeSelf()) << "zone " << i;
        }
    }
    ASSERT_TRUE(signAt(-40, -44).activeSelf());
    // The city of the last seed is still running, and nothing in the loop spent the 15000, so the
    // house can be bought.
    places.houses->houses.at(2).house->OnTriggerEnter(CarCollider());
    places.houses->buttonBuy->GetComponent<Button>()->Press();
    EXPECT_FALSE(signAt(-40, -44).activeSelf()) << "a house bought is no longer for sale";
}

TEST_F(PlacesTest, NearlyFullTanksAndTheLastLitre) {
    store().SetInt(keys::kMoney, 1000);
    StartCity();
    FuelStation& station = *places.stations.at(0);
    VehicleController& v = *Car().car;
    const float cap = v.fuelCapacityLitres;
    struct Case {
        float missing;
        bool canBuy;
    } cases[] = {{cap * 0.0049f, false}, {cap * 0.0052f, true}, {0.4f, true}};
    // The limit lies at half a percent, where the rounded gauge changes from 99% to 100%. With
    // 0.49% missing it reads 99.51, so the tank counts as full; with 0.52% it reads 99.48, so fuel
    // can be bought. The 0.4 litres are above the limit for a tank under 80 litres.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        v.SetFuelLitres(cap - c.missing);
        v.KillEngine();
        station.OnTriggerEnter(CarCollider());
        // 70 frames are about 1.2 seconds, time for the station to accept the car.
        Frames(70);
        ASSERT_TRUE(station.HasVehicle);
        EXPECT_EQ(station.buyLiter->interactable, c.canBuy);
        EXPECT_EQ(station.buyFull->interactable, c.canBuy);
        if (!c.canBuy) EXPECT_EQ(station.buyFullText->text, Translator::TextInStoredLanguage("fullTank"));
        // Leaving ends the visit, so the next case enters a station that has no car and judges the
        // new fuel level.
        station.OnTriggerExit(CarCollider());
    }
    // The last 0.4 L: one litre fills the tank to its capacity, not above, for the litre price.
    station.OnTriggerEnter(CarCollider());
    Frames(70);
    ASSERT_TRUE(station.HasVehicle);
    station.buyLiter->Press();
    // 0.4 litres are still missing from the last case. A whole litre on top would end 0.6 above
    // the capacity, so the filling has to stop there, though the full litre is charged.
    EXPECT_FLOAT_EQ(v.fuelLitres(), cap);
    EXPECT_EQ(store().GetInt(keys::kMoney), 1000 - FuelStation::kLitrePrice);
    EXPECT_FALSE(station.buyLiter->interactable);
}

TEST_F(PlacesTest, TheResetPointReloadsTheCityAndChargesNothing) {
    store().SetInt(keys::kMoney, 100);
    StartCity();
    int id = Car().id;
    // Saving here makes sure there is a stored place, which the reset, unlike a tow, must leave
    // alone.
    Car().Save();
    CallTowTruck* reset = nullptr;
    for (CallTowTruck* t : Engine::Current().FindObjectsOfType<CallTowTruck>())
        if (t->ResetScene) reset = t;
    ASSERT_NE(reset, nullptr);
    reset->OnTriggerEnter(CarCollider());
    EXPECT_EQ(store().GetInt(keys::kMoney), 100);
    EXPECT_TRUE(store().HasKey(keys::CarPos(id))) << "the car keeps its place";
    // No frame runs after the trigger, so the city is still standing. The waiting callback shows
    // that the reload was asked for.
    ASSERT_TRUE(Loader::onLoaderCallback) << "the city is loaded again";
}

}  // namespace
