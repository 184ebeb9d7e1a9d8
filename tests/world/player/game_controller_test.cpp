// The city controller: where the player's cars appear, which one is driven,
// the traffic switch, the tow, and the needles of the car's own dashboard.
#include "ads/reward_ads.h"
#include "cars/car_controller.h"
#include "cars/extras.h"
#include "platform/vehicle/driving_controls.h"
#include "cars/catalogue.h"
#include "platform/render/material.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "cars/car_keys.h"
#include "shell/game_keys.h"
#include "shell/loader.h"
#include "tests/world/player/city_fixture.h"
#include "world/player/canvas_player.h"
#include "world/player/game_controller.h"
#include "world/player/icon_car.h"

namespace tt::test {
namespace {

// Checks how the saved game decides which cars stand in the city, where they stand and which one
// is driven, and what driving, towing and walking write back to it. A test fills the store, starts
// the city, and compares the controller's cars, the vehicle registry and the store. Positions are
// read after LoadSceneNow alone, since the first frame already lets physics move the cars; the
// other tests use StartCity. Ids count from 0 while the purchase keys count from 1, so car 1 is
// bought as "car2".
class GameControllerTest : public CityFixture {
protected:
    // Searches by id because a car's position in placedCars need not be its id. Null means that
    // the car was not placed, which one test relies on.
    GameObject* CarWithId(int id) {
        for (GameObject* car : play_.controller->placedCars)
            if (car->GetComponent<CarController>()->id == id) return car;
        return nullptr;
    }
    static void ExpectNear(const Vec3& a, const Vec3& b) {
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.y, b.y, 1e-3f);
        EXPECT_NEAR(a.z, b.z, 1e-3f);
    }
};

TEST_F(GameControllerTest, AFreshGamePlacesTheStarterAtTheStartRaisedATouch) {
    engine_->LoadSceneNow("Game");
    EXPECT_EQ(store().GetInt(keys::CarOn(0)), 1);
    // The default of -1 tells an absent key from the starter's id, which is 0.
    EXPECT_EQ(store().GetInt(keys::kCurrentCar, -1), 0);
    ASSERT_EQ(play_.controller->placedCars.size(), 1u);
    GameObject* car = play_.controller->Player;
    ASSERT_EQ(car, play_.controller->placedCars[0]);
    EXPECT_EQ(GameController::instance, play_.controller);
    // Before physics moves it: the spawn point, 0.1 m up, turned as the point is.
    ExpectNear(car->transform().position(), {0, 0.1f, -100});
    EXPECT_NEAR(car->transform().eulerAngles().y, 90, 0.01f);
    Frames(1);
    EXPECT_EQ(play_.registry->activePlayerVehicle(), car->GetComponent<VehicleController>());
    EXPECT_EQ(play_.canvasPlayer->currentCar, car->GetComponent<CarController>());
    // One icon belongs to each placed car; the next test has two cars and expects two.
    EXPECT_EQ(engine_->FindObjectsOfType<IconCar>().size(), 1u);
}

TEST_F(GameControllerTest, CarsStandWhereTheyWereSavedAndTheCurrentOneIsDriven) {
    store().SetInt(keys::CarBought("car2"), 1);
    store().SetInt(keys::kCurrentCar, 1);
    // Both cars are marked as standing in the city, but only car 1 is the current one. Car 0 must
    // be placed as well without becoming the player's.
    for (int id : {0, 1}) store().SetInt(keys::CarOn(id), 1);
    store().SetVector3(keys::CarPos(0), {10, 0, 20});
    store().SetRotation(keys::CarRot(0), Euler(0, 45, 0));
    store().SetVector3(keys::CarPos(1), {-30, 0, 5});
    engine_->LoadSceneNow("Game");
    ASSERT_EQ(play_.controller->placedCars.size(), 2u);
    ExpectNear(CarWithId(0)->transform().position(), {10, 0.1f, 20});
    EXPECT_NEAR(CarWithId(0)->transform().eulerAngles().y, 45, 0.01f);
    ExpectNear(CarWithId(1)->transform().position(), {-30, 0.1f, 5});
    EXPECT_EQ(play_.controller->Player, CarWithId(1));
    Frames(1);
    EXPECT_EQ(play_.registry->activeVehicleObject(), CarWithId(1));
    EXPECT_EQ(engine_->FindObjectsOfType<IconCar>().size(), 2u);
}

TEST_F(GameControllerTest, CarChangeModeBringsTheFetchedCarToTheChangePointOnce) {
    store().SetInt(keys::CarBought("car2"), 1);
    store().SetInt(keys::kCurrentCar, 1);
    store().SetInt(keys::CarOn(0), 1);
    store().SetVector3(keys::CarPos(0), {10, 0, 20});
    store().SetVector3(keys::CarPos(1), {-30, 0, 5});
    store().SetInt(keys::kTempCar, 1);
    engine_->LoadSceneNow("Game");
    // The mode is used up by this load. If the key stayed, every later start would bring the car
    // to the change point and not to its saved place.
    EXPECT_FALSE(store().HasKey(keys::kTempCar));
    // The fetched car stands exactly at the point, without the 0.1 m that other placed cars are
    // raised by, and takes its turn of 180 degrees from the plan. Its saved place at (-30, 0, 5)
    // is passed over for this start.
    ExpectNear(CarWithId(1)->transform().position(), {100, 0, 0});
    EXPECT_NEAR(CarWithId(1)->transform().eulerAngles().y, 180, 0.01f);
    ExpectNear(CarWithId(0)->transform().position(), {10, 0.1f, 20});
}

TEST_F(GameControllerTest, ASavedPlaceOffTheDrivableGroundFallsBackToTheSpawnPoint) {
    // Spawn 1 lies at (-100, 0, 0), away from all the saved places below, so a fallback cannot be
    // mistaken for a kept place.
    store().SetInt(keys::kSpawn, 1);
    struct Case {
        const char* what;
        Vec3 saved;
        bool kept;
        float yawDeg = 0;
    } cases[] = {{"on the street", {-40, 0, -100}, true},
                 {"inside the tower", {50, 0, 55}, false},
                 {"below the ground", {-40, -30, -100}, false},
                 {"outside the city", {900, 0, 0}, false},
                 // The starter (3.75 m long) parked nose to the tower's wall.
                 {"nose against the tower's wall", {35 - 1.9f, city::kKerbHeightM, 50}, true, 90},
                 {"half into the tower's wall", {35, city::kKerbHeightM, 50}, false, 90}};
    // The two cases at the wall differ only in x. The car is 3.75 m long and faces the wall at x =
    // 35: from 33.1 its nose reaches 34.975 and just clears it, from 35 it reaches 36.875 and is
    // inside. So the whole length of the car counts, not only its centre.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log is emptied so that the check at the end sees only what this case's load wrote.
        log_.clear();
        store().SetVector3(keys::CarPos(0), c.saved);
        store().SetRotation(keys::CarRot(0), Euler(0, c.yawDeg, 0));
        engine_->LoadSceneNow("Game");
        Vec3 expected = c.kept ? c.saved : Vec3(-100, 0, 0);
        // The rise of 0.1 m applies to a kept place and to the spawn point alike.
        ExpectNear(play_.controller->Player->transform().position(), expected + Vec3(0, 0.1f, 0));
        EXPECT_EQ(Logged("no longer drivable ground"), !c.kept);
    }
}

TEST_F(GameControllerTest, TheTrafficRunsUnlessItIsSwitchedOff) {
    struct Case {
        int stored;  // -1: absent
        bool active;
    } cases[] = {{-1, true}, {1, true}, {0, false}};
    for (const Case& c : cases) {
        // An absent key counts as switched on; only a stored 0 turns the traffic off. The setting
        // is applied when the city starts, so each case starts it again.
        if (c.stored < 0) store().DeleteKey(keys::kTraffic);
        else store().SetInt(keys::kTraffic, c.stored);
        StartCity();
        EXPECT_EQ(traffic_->activeSelf(), c.active) << c.stored;
    }
}

TEST_F(GameControllerTest, ADiscardedCurrentCarMakesTheStarterCurrent) {
    store().SetInt(keys::kCurrentCar, 17);
    StartCity();
    EXPECT_EQ(store().GetInt(keys::kCurrentCar, -1), 0);
    EXPECT_EQ(store().GetInt(keys::CarOn(0)), 1);
}

TEST_F(GameControllerTest, AStoredCurrentCarTheCityCannotDriveFallsBackToTheStarter) {
    struct Case {
        const char* what;
        int stored;
        bool bought;   // "car" + (stored + 1) + "Buy" = 1
        int driven;    // the car placed as the player's
        const char* logged;
    } cases[] = {{"outside the list", 42, false, 0, "currentCar holds 42, no car of the city"},
                 {"below the list", -3, false, 0, "currentCar holds -3, no car of the city"},
                 {"not owned", 2, false, 0, "currentCar holds 2, a car the player does not own"},
                 {"bought", 2, true, 2, nullptr},
                 {"given from the start", 8, false, 8, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Purchases and On keys from the case before would change which cars are owned and placed,
        // so each case begins with an empty store.
        store().DeleteAll();
        log_.clear();
        store().SetInt(keys::kCurrentCar, c.stored);
        // Stored id 2 is bought as "car3". Id 8 is accepted without a purchase key, while id 2
        // without one falls back to the starter.
        if (c.bought) store().SetInt(keys::CarBought("car" + std::to_string(c.stored + 1)), 1);
        StartCity();
        ASSERT_NE(play_.controller->Player, nullptr) << "the player always has a car";
        EXPECT_EQ(play_.controller->Player->GetComponent<CarController>()->id, c.driven);
        // The fallback is also written back, so the next start no longer meets the unusable value.
        EXPECT_EQ(store().GetInt(keys::kCurrentCar, -1), c.driven);
        EXPECT_EQ(store().GetInt(keys::CarOn(c.driven)), 1);
        // A refused id must not be marked as standing in the city on the way to the fallback.
        if (c.stored != c.driven) EXPECT_FALSE(store().HasKey(keys::CarOn(c.stored))) << "no On key for a car not driven";
        EXPECT_EQ(play_.registry->activeVehicleObject(), play_.controller->Player);
        if (c.logged) EXPECT_TRUE(Logged(c.logged));
        else EXPECT_FALSE(Logged("currentCar holds"));
    }
}

TEST_F(GameControllerTest, ACarStandingInTheCityThatThePlayerDoesNotOwnIsNotPlaced) {
    store().SetInt(keys::CarOn(3), 1);  // left by an older build that drove an unowned current car
    StartCity();
    ASSERT_EQ(play_.controller->placedCars.size(), 1u);
    EXPECT_EQ(CarWithId(3), nullptr);
    EXPECT_TRUE(Logged("car3On is set for a car the player does not own"));
    // The car is left out but its key is not cleaned up; the start only ignores it.
    EXPECT_EQ(store().GetInt(keys::CarOn(3)), 1) << "the key is kept";
}

TEST_F(GameControllerTest, TheCarGotIntoBecomesTheCurrentCar) {
    store().SetInt(keys::CarBought("car2"), 1);
    store().SetInt(keys::CarOn(1), 1);
    store().SetVector3(keys::CarPos(1), {-30, 0, -100});
    StartCity();
    // Half a second, so that the cars have come to rest before the player gets out.
    Frames(30);
    CanvasPlayer& walker = *play_.canvasPlayer;
    walker.Exit();
    EXPECT_EQ(store().GetInt(keys::kCurrentCar, -1), 0) << "getting out keeps the current car";
    // The pointer belongs to this city and must not be used after the second start below.
    auto* other = CarWithId(1)->GetComponent<CarController>();
    // Passes the car to the button as coming near it would; Enter then takes the car offered here.
    walker.ActiveEnterButton(true, other);  // walked up to car 1
    walker.Enter();
    EXPECT_EQ(play_.registry->activeVehicleObject(), CarWithId(1));
    EXPECT_EQ(store().GetInt(keys::kCurrentCar, -1), 1);
    // So the next start (after a zone, a race or a tow) drives car 1 too.
    StartCity();
    EXPECT_EQ(play_.controller->Player->GetComponent<CarController>()->id, 1);
}

TEST_F(GameControllerTest, AVideoTowAddsFuelForgetsThePlaceAndRestartsTheCity) {
    store().SetVector3(keys::CarPos(0), {-40, 0, -100});
    store().SetInt(keys::kMoney, 1000);
    StartCity();
    auto* vehicle = play_.controller->Player->GetComponent<VehicleController>();
    // The tow adds 20 litres to what is in the tank, so 5 becomes 25. Starting above zero shows
    // that it adds and does not set.
    vehicle->SetFuelLitres(5);
    play_.controller->TowTruck(true);
    EXPECT_FLOAT_EQ(store().GetFloat(keys::CarFuel(0)), 25);
    // With place and turn both gone, the next start has no saved spot to return the car to.
    EXPECT_FALSE(store().HasKey(keys::CarPos(0)));
    EXPECT_FALSE(store().HasKey(keys::CarRot(0)));
    EXPECT_EQ(store().GetInt(keys::kMoney), 1000) << "the video tow is free";
    // The loading screen comes next and brings the city back.
    ASSERT_TRUE(Loader::onLoaderCallback);
}

TEST_F(GameControllerTest, ATowIsNotUndoneByTheCarsOwnSaveInTheSameFrame) {
    // The tow really ends the city here, so the loading scene must exist.
    SceneRegistry::Register("Loading", [](Scene& s) { s.CreateObject("root"); });
    store().SetInt(keys::kMoney, 1000);
    StartCity();
    // Quarter-second frames add up exactly, so the car's 10 s save falls on a known frame.
    constexpr float kDt = 0.25f;
    // The save made at the start is removed, so the loop stops at the first timed one. That fixes
    // the phase of the timer; 60 frames of 0.25 s are 15 s, enough for one period to pass.
    store().DeleteKey(keys::CarPos(0));
    for (int i = 0; i < 60 && !store().HasKey(keys::CarPos(0)); ++i) Frames(1, kDt);
    ASSERT_TRUE(store().HasKey(keys::CarPos(0))) << "the car saves its place every 10 s";
    // 39 frames are 9.75 s, so the save falls due in the next frame, the 40th. The tow must come
    // before that frame to share it with the save.
    Frames(39, kDt);
    // The tow in the frame of the next save: the city ends at the end of it.
    play_.controller->PayTowTruck(true);
    EXPECT_FALSE(store().HasKey(keys::CarPos(0)));
    // In this one frame the car's save falls due and the scene changes. A save going through here
    // would restore the place just cleared.
    Frames(1, kDt);
    EXPECT_EQ(engine_->activeScene().name(), "Loading");
    EXPECT_FALSE(store().HasKey(keys::CarPos(0))) << "the car's save put back the place the tow cleared";
    EXPECT_FALSE(store().HasKey(keys::CarRot(0)));
    EXPECT_EQ(store().GetInt(keys::kMoney), 1000 - play_.controller->TowTruckPrice);
}

TEST_F(GameControllerTest, TheTowVideoPaysAlsoWhenTheCityIsTheFirstScene) {
    // The test means something only if nothing has made the manager yet, so this is checked before
    // the city starts.
    ASSERT_EQ(RewardAds::instance, nullptr) << "no scene before the city made the video manager";
    StartCity();
    RewardAds* ads = RewardAds::instance;
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->towTruckVideoButton, play_.controller->AdsTowTruckButton);
    // The city has to hand the manager its own tow as the reward; without it a watched video would
    // do nothing.
    ASSERT_TRUE(ads->onTowTruckReward);
    play_.controller->Player->GetComponent<VehicleController>()->SetFuelLitres(5);
    // The type chooses which reward is paid, so it must be set before RewardPlayer.
    ads->currentType = RewardType::towTruck;
    ads->RewardPlayer();  // the video was watched to the end
    EXPECT_FLOAT_EQ(store().GetFloat(keys::CarFuel(0)), 25);
    ASSERT_TRUE(Loader::onLoaderCallback) << "towed: the city starts again";
}

TEST_F(GameControllerTest, APaidTowChargesEvenIntoTheRed) {
    store().SetInt(keys::kMoney, 100);
    StartCity();
    // PayTowTruck charges with either argument: the test of the tow in the save's frame passes
    // true and pays as well. The price is taken off in full, without stopping at zero.
    play_.controller->PayTowTruck(false);
    EXPECT_EQ(store().GetInt(keys::kMoney), 100 - play_.controller->TowTruckPrice);
}

TEST_F(GameControllerTest, AnEmptyTankOffersAPaidTowWithFuel) {
    store().SetInt(keys::kMoney, 1000);
    StartCity();
    GameObject* panel = engine_->Find("WithoutFuel");
    // Find passes over hidden objects, so null here means that the panel is not shown, and the
    // same call finds it once the tank is empty.
    EXPECT_EQ(panel, nullptr) << "hidden while there is fuel";
    play_.controller->Player->GetComponent<VehicleController>()->SetFuelLitres(0);
    // The controller looks at the tank frame by frame, so one frame has to pass before the panel
    // appears.
    Frames(1);
    panel = engine_->Find("WithoutFuel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(play_.controller->WithoutFuelPrice->text,
              Translator::instance->codeMoney + std::to_string(play_.controller->TowTruckPrice));
    panel->Find("Offers/WithoutFuelTow")->GetComponent<Button>()->Press();
    EXPECT_EQ(store().GetInt(keys::kMoney), 1000 - play_.controller->TowTruckPrice);
    // The tank was at 0, so the 20 litres that come with the tow are all there is.
    EXPECT_FLOAT_EQ(store().GetFloat(keys::CarFuel(0)), 20);
}

TEST_F(GameControllerTest, CaptionsAndTowPricesAreFilled) {
    // The legend lists the activities the city has zones of.
    auto race = Place(city::PlaceKind::Zone, "RaceZone", {-100, 2, 100});
    race.scene = "TimeRace";
    // The fixture's plan has no zones, and the legend is built from the plan. The race must be
    // added before the start for its caption to exist.
    plan_.places.push_back(race);
    StartCity();
    GameController& gc = *play_.controller;
    EXPECT_EQ(gc.TitleInfo->text, Translator::instance->Translate("TitleInfo"));
    EXPECT_EQ(gc.FuelStation->text, Translator::instance->Translate("FuelStationName"));
    EXPECT_EQ(gc.TimeRace->text, Translator::instance->Translate("TimeRaceName"));
    ASSERT_TRUE(gc.TowPriceButton);
    EXPECT_EQ(gc.TowPriceButton->text, Translator::instance->codeMoney + std::to_string(gc.TowTruckPrice));
}

TEST_F(GameControllerTest, ThePlayersCarSavesItsPlaceEveryTenSecondsInTheCity) {
    StartCity();
    ASSERT_TRUE(store().HasKey(keys::CarPos(0))) << "saved at once";
    // The save made at the start is removed, so that a key found later comes from the timer.
    store().DeleteKey(keys::CarPos(0));
    store().DeleteKey(keys::CarFuel(0));
    // 540 frames are 9 s and must bring no save. The 70 after them reach about 10.2 s, just past
    // the period, so the pair narrows the time down from both sides.
    Frames(9 * 60);
    EXPECT_FALSE(store().HasKey(keys::CarPos(0)));
    Frames(70);
    EXPECT_TRUE(store().HasKey(keys::CarPos(0)));
    EXPECT_TRUE(store().HasKey(keys::CarRot(0)));
    EXPECT_TRUE(store().HasKey(keys::CarFuel(0)));
}

// Every car of the player in the city keeps its place, the parked ones too:
// the player may walk up to one, drive it off, and find the other where it stood.
TEST_F(GameControllerTest, AParkedCarThePlayerGetsIntoSavesItsPlaceAsTheLeftOneDoes) {
    store().SetInt(keys::CarBought("car2"), 1);
    for (int id : {0, 1}) store().SetInt(keys::CarOn(id), 1);
    store().SetVector3(keys::CarPos(1), {-30, 0, 5});
    StartCity();
    Frames(30);  // the cars settle on their wheels
    CanvasPlayer& cp = *play_.canvasPlayer;
    auto* parked = CarWithId(1)->GetComponent<CarController>();
    cp.Exit();
    // The offered car is not the current one. From Enter on, car 1 is driven and car 0 is the
    // parked one, the reverse of the start.
    cp.ActiveEnterButton(true, parked);  // walked up to car 1
    cp.Enter();
    ASSERT_EQ(play_.registry->activeVehicleObject(), &parked->gameObject());
    // Both cars lose their keys after the change of car, so each has to save again in its new
    // role.
    for (int id : {0, 1}) {
        store().DeleteKey(keys::CarPos(id));
        store().DeleteKey(keys::CarRot(id));
    }
    // One period of 10 s and ten frames more, so that both cars' timers have run out whatever
    // their phase.
    Frames(10 * 60 + 10);
    for (int id : {0, 1}) {
        SCOPED_TRACE("car " + std::to_string(id));
        GameObject* car = CarWithId(id);
        ASSERT_TRUE(store().HasKey(keys::CarPos(id)));
        EXPECT_TRUE(store().HasKey(keys::CarRot(id)));
        // The default of 999 puts an unreadable value far away, so it cannot pass as close. Half a
        // metre allows for a car that moves a little after its save.
        EXPECT_LT(glm::length(store().GetVector3(keys::CarPos(id), Vec3(999)) - car->transform().position()), 0.5f);
    }
}

TEST_F(GameControllerTest, TheTrunkButtonOpensAndShutsAndMirrorsFollowTheSetting) {
    StartCity();
    Frames(40);  // past the car's half-second set-up
    auto* cc = play_.controller->Player->GetComponent<CarController>();
    // A car's template may have no trunk, so this part runs only where there is one.
    if (cc->Trunk) {
        // The test compares with the state it finds and does not assume that the trunk starts
        // shut.
        bool first = cc->Trunk->GetBool("Open");
        play_.controls->PressTrunk();
        EXPECT_NE(cc->Trunk->GetBool("Open"), first);
        play_.controls->PressTrunk();
        EXPECT_EQ(cc->Trunk->GetBool("Open"), first);
    }
    ASSERT_TRUE(cc->MirrorParent);
    struct Case {
        int mirror;
        bool fpsCam, on, shown;
    } cases[] = {{1, true, true, true}, {0, true, true, false}, {1, false, true, false}, {1, true, false, false}};
    // The mirror shows only when the setting, the inside camera and the switch all agree; each of
    // the last three cases turns one of them off.
    for (const Case& c : cases) {
        store().SetInt(keys::kMirror, c.mirror);
        cc->FPSCam = c.fpsCam;
        // The setting and the camera flag have to be in place before this call, as the call puts
        // them together into the result.
        cc->SetMirrorOn(c.on);
        EXPECT_EQ(cc->MirrorParent->activeSelf(), c.shown) << c.mirror << c.fpsCam << c.on;
    }
}

TEST_F(GameControllerTest, TheCarsOwnNeedlesAndReadOutFollowSpeedAndRevs) {
    StartCity();
    auto* cc = play_.controller->Player->GetComponent<CarController>();
    ASSERT_TRUE(cc->KMHNeedle && cc->RPMNeedle);
    Frames(1);
    // The rest turns are read after the frames above, once the car has stored them. Measuring from
    // them makes the result independent of how the model's needles are mounted.
    Quat kmhRest = cc->orgKMHRot, rpmRest = cc->orgRPMRot;
    Vec3 axis = cc->needleRotateAround == CarController::NeedleRotateAround::XAxis   ? kRight
                : cc->needleRotateAround == CarController::NeedleRotateAround::YAxis ? kUp
                                                                                     : kForward;
    // Called directly and with no frame before the checks, so the car's real speed cannot move the
    // needles again.
    cc->Panel(123.9f, 5000);
    // Takes the turn relative to the rest position. glm's angle carries no direction, which lies
    // in the axis: a turn against the car's needle axis counts as positive here, one along it as
    // negative.
    auto turned = [&](GameObject* needle, const Quat& rest) {
        Quat delta = glm::inverse(rest) * needle->transform().localRotation;
        return glm::degrees(glm::angle(delta)) * (glm::dot(glm::axis(delta), axis) < 0 ? 1.0f : -1.0f);
    };
    // 5000 rpm over 50 gives 100 degrees, while the speed needle below turns one degree for each
    // km/h.
    EXPECT_NEAR(turned(cc->RPMNeedle, rpmRest), 100, 0.05f) << "5000 rpm turns the needle 100 degrees the negative way";
    EXPECT_NEAR(turned(cc->KMHNeedle, kmhRest), 123.9f, 0.05f);
    // The digits are cut and not rounded: 123.9 reads 123. Not every car has this read-out.
    if (cc->KMHDigital) EXPECT_EQ(cc->KMHDigital->text, "123");
    cc->Panel(0, 0);
    // Zero has to bring the needle back to its rest turn, which shows that each call starts from
    // there and does not add to the last one.
    EXPECT_NEAR(glm::angle(glm::inverse(kmhRest) * cc->KMHNeedle->transform().localRotation), 0, 1e-4f);
}

}  // namespace
}  // namespace tt::test

namespace tt::test {
namespace {

TEST_F(GameControllerTest, TheCityPaintsTheCarsFromTheStoredFinishEvenAsTheFirstScene) {
    // Entry 0 is the starter, the car that a fresh store places.
    const PackParts& pack = Catalogue()[0].packParts;
    // What an earlier scene left on the shared material, or the model's factory look.
    pack.carMaterial->color = Color(0.5f, 0.5f, 0.5f, 1);
    // These start values differ from the stored finish in colour, metal and gloss, so each check
    // below can pass only if the city has written that value.
    pack.carMaterial->SetFloat("_Metallic", 0);
    pack.carMaterial->SetFloat("_Glossiness", 0);
    // The finish is stored under the car's name with the endings Mat, Met and Glo, and must be
    // there before the start, when the city paints its cars.
    store().SetColor(pack.nameCar + "Mat", Color(0.9f, 0.1f, 0.2f, 1));
    store().SetFloat(pack.nameCar + "Met", 1);
    store().SetFloat(pack.nameCar + "Glo", 1);  // bought reflective
    StartCity();
    Frames(1);
    EXPECT_EQ(pack.carMaterial->color, Color(0.9f, 0.1f, 0.2f, 1));
    EXPECT_FLOAT_EQ(pack.carMaterial->GetFloat("_Metallic"), 1);
    EXPECT_FLOAT_EQ(pack.carMaterial->GetFloat("_Glossiness"), 1);
}

}  // namespace
}  // namespace tt::test
