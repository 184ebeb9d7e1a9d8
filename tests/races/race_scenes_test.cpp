// The race scenes built whole: the car each scene places and what it keeps.
#include <climits>
#include <set>

#include "cars/dashboard_display.h"
#include "platform/core/random.h"
#include "platform/render/material.h"
#include "platform/ui/image.h"
#include "cars/car_keys.h"
#include "shell/translator.h"
#include "platform/vehicle/vehicle_controller.h"
#include "races/drag_race.h"
#include "races/drift_challenge.h"
#include "races/time_race.h"
#include "tests/races/race_scene_fixture.h"
#include "shell/pause.h"

namespace tt::test {
namespace {

class RaceScenes : public RaceSceneFixture {
protected:
    float StoredFuel(int car) { return store().GetFloat("car" + std::to_string(car) + "Fuel"); }
    // Full throttle, and an upshift whenever the dashboard shows green.
    void Drive(RaceMode& mode, int frames) {
        Input::InjectKey(Key::W, true);
        bool shifting = false;
        for (int i = 0; i < frames && mode.phase == RacePhase::Running; ++i) {
            VehicleController* car = mode.PlayerCar();
            bool green = mode.screens.display->currentChange == Torvex_UIDashboardDisplay::ChangeGearType::green;
            if (shifting || (car && green && !car->changingGear() && car->currentGear() + 1 < car->NumberOfGears()))
                Input::InjectKey(Key::E, shifting = !shifting);
            Frames(1);
        }
        Input::InjectKey(Key::W, false);
        Input::InjectKey(Key::E, false);
    }
};

// Power level 1 of car 0 is 98 torque and of car 9 276; the drift challenge
// slides on one and a half times that, the other races on the stored figure.
TEST_F(RaceScenes, OnlyTheDriftChallengeGivesItsCarsMoreTorque) {
    struct Case {
        const char* scene;
        int car;
        float torqueNm;
    } cases[] = {{"Drift", 0, 147}, {"Drift", 9, 414}, {"TimeRace", 0, 98}, {"Drag", 9, 276}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " car " + std::to_string(c.car));
        store().SetInt("car" + std::to_string(c.car + 1) + "power", 1);
        RaceMode& mode = Open<RaceMode>(c.scene, c.car);
        StartRun(mode);
        VehicleController* car = mode.PlayerCar();
        ASSERT_NE(car, nullptr);
        EXPECT_FLOAT_EQ(car->maxTorqueNm, c.torqueNm);
    }
}

}  // namespace
}  // namespace tt::test

namespace tt::test {
namespace {

// The pause menu's way out in the middle of a run: the fuel burnt is gone.
TEST_F(RaceScenes, ARunLeftThroughThePauseMenuKeepsTheFuelItBurnt) {
    for (const char* scene : {"Drag", "Drift", "TimeRace"}) {
        SCOPED_TRACE(scene);
        RaceMode& mode = Open<RaceMode>(scene, 0);
        float full = StoredFuel(0);
        StartRun(mode);
        Drive(mode, 150);
        float left = mode.PlayerCar()->fuelLitres();
        ASSERT_LT(left, full);
        engine_.FindObjectOfType<Pause>()->Pausar();
        engine_.Find("MenuButton")->GetComponent<Button>()->Press();
        Frames(2);
        ASSERT_EQ(engine_.FindObjectOfType<RaceMode>(), nullptr) << "the race has ended";
        EXPECT_FLOAT_EQ(StoredFuel(0), left);
    }
}

// The first car over the line settles the run: the prize, the record and the
// fuel left are stored together, not the fuel five seconds later.
TEST_F(RaceScenes, TheDragRaceStoresPrizeRecordAndFuelAsTheFirstCarCrosses) {
    store().SetInt("Money", 0);
    Random::Seed(1);
    auto& race = Open<DragRace>("Drag", 9);  // the strongest car, which wins this draw
    float full = StoredFuel(9);
    StartRun(race);
    Drive(race, 3000);
    ASSERT_EQ(race.phase, RacePhase::Finished);
    ASSERT_TRUE(race.finishLine->PlayerWin);
    EXPECT_EQ(store().GetInt("Money"), race.reward);
    EXPECT_TRUE(store().HasKey("DragRecord500"));
    float left = race.PlayerCar()->fuelLitres();
    EXPECT_LT(left, full);
    EXPECT_FLOAT_EQ(StoredFuel(9), left);
}

// Whatever model the opponent is, it pulls its weight as hard as the drawn
// torque would pull the player's own car.
TEST_F(RaceScenes, TheDragOpponentIsAsStrongAsItsDraw) {
    std::set<std::string> models;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        Random::Seed(seed);
        auto& race = Open<DragRace>("Drag", 9);
        race.screens.GoButton->Press();  // the menu drew the opponent; go starts it
        ASSERT_NE(race.Enemy, nullptr);
        VehicleController *me = race.PlayerCar(), *them = race.Enemy->GetComponent<VehicleController>();
        models.insert(race.Enemy->name);
        float pull = them->maxTorqueNm * them->drive.crankNmPerRatedNm / them->drive.massKg;
        float drawn = race.draw.figures.torqueNm * me->drive.crankNmPerRatedNm / me->drive.massKg;
        EXPECT_NEAR(pull / drawn, 1, 1e-4) << race.Enemy->name;
    }
    EXPECT_GE(models.size(), 3u) << "the seeds draw several models";
}

// A time limit no zone offers is driven as the stock 60 s, with a warning.
TEST_F(RaceScenes, TheDriftTimeLimitIsHeldToWhatARunCanLast) {
    struct Case {
        int stored, driven;
    } cases[] = {{INT_MAX, 60}, {601, 60}, {0, 60}, {-5, 60}, {90, 90}, {600, 600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store().SetInt("Drift", c.stored);
        log_.clear();
        auto& drift = Open<DriftChallenge>("Drift", 0);
        EXPECT_EQ(drift.defaultTime, c.driven);
        EXPECT_EQ(Logged("stored time limit"), c.stored != c.driven);
    }
}

// The start lights on the countdown's screen follow the tree on the strip:
// one more amber each second, then green at "go".
TEST_F(RaceScenes, TheStartLightsOnScreenCountDownToGreen) {
    auto& race = Open<DragRace>("Drag", 0);
    ASSERT_EQ(race.hudLights.size(), 4u);
    auto lit = [&] {
        std::string s;
        for (Image* l : race.hudLights) s += l->color.r + l->color.g > 0.5f ? (l->color.g > 0.9f ? 'G' : 'A') : '-';
        return s;
    };
    race.screens.GoButton->Press();
    Frames(2);
    EXPECT_EQ(lit(), "A---");
    Frames(50);
    EXPECT_EQ(lit(), "AA--");
    Frames(50);
    EXPECT_EQ(lit(), "AAA-");
    for (int i = 0; i < 100 && race.phase != RacePhase::Running; ++i) Frames(1);
    EXPECT_EQ(lit(), "---G");
    EXPECT_TRUE(race.screens.CounterCanvas->activeSelf()) << "shown with the count";
}

// In first gear at full throttle the revs climb into the good window: a large
// arrow shows while shifting up would be good or great, and a distance not yet
// won says once how to shift.
TEST_F(RaceScenes, TheShiftCueShowsInTheGoodRevsAndAFirstRunSaysHowToShift) {
    auto& race = Open<DragRace>("Drag", 0);
    StartRun(race);
    using Change = Torvex_UIDashboardDisplay::ChangeGearType;
    Input::InjectKey(Key::W, true);
    bool sawCue = false, cueOutsideWindow = false;
    for (int i = 0; i < 400; ++i) {
        Frames(1);
        Change c = race.screens.display->currentChange;
        bool window = c == Change::green || c == Change::blue;
        bool cue = race.shiftCue->gameObject().activeSelf();
        sawCue = sawCue || cue;
        cueOutsideWindow = cueOutsideWindow || (cue && !window);
        if (cue) break;
    }
    Input::InjectKey(Key::W, false);
    EXPECT_TRUE(sawCue) << "first gear reaches the good revs";
    EXPECT_FALSE(cueOutsideWindow);
    EXPECT_TRUE(race.screens.notice->gameObject().activeSelf());
    EXPECT_EQ(race.screens.notice->text, Translator::Text("shiftHint"));
}

// Each race paints the player's car with its stored paint, also when the race
// is the first scene of the run.
TEST_F(RaceScenes, EveryRacePaintsThePlayersCarWithItsStoredPaint) {
    const Color red(0.9f, 0.1f, 0.1f, 1);
    for (const char* scene : {"Drag", "Drift", "TimeRace"}) {
        SCOPED_TRACE(scene);
        Catalogue()[0].packParts.carMaterial->color = Color(0, 0, 1, 1);  // what another scene left
        store().SetColor("car1Mat", red);
        Open<RaceMode>(scene, 0);
        Frames(1);
        EXPECT_EQ(Catalogue()[0].packParts.carMaterial->color, red);
    }
}

// Only the city keeps the places of the player's cars: a race drives the
// same car models, through a run, and leaves no place behind for the city.
TEST_F(RaceScenes, NoRaceStoresAPlaceForItsCars) {
    for (const char* scene : {"Drag", "Drift", "TimeRace", "Parking"}) {
        SCOPED_TRACE(scene);
        RaceMode& mode = Open<RaceMode>(scene, 0);
        StartRun(mode);
        Drive(mode, 11 * 50);
        Frames(11 * 50);  // past a car's second save, also where the run ended early
        for (int car = 0; car < static_cast<int>(Catalogue().size()); ++car) {
            EXPECT_FALSE(store().HasKey(keys::CarPos(car))) << "car " << car;
            EXPECT_FALSE(store().HasKey(keys::CarRot(car))) << "car " << car;
        }
    }
}

}  // namespace
}  // namespace tt::test
