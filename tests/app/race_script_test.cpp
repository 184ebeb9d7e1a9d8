// The races played by scripts on the real program: the same script and seed
// give the same result to the last bit, and a race entered from its zone in
// the city is won, paid and left again with the record and money saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "tests/app/program_run.h"

namespace tt::test {
namespace {

struct Outcome {
    bool hasRecord = false;
    float record = 0;
    int money = 0;
};

Outcome Read(const SaveDir& dir, const std::string& recordKey) {
    auto store = dir.Read();
    Outcome o;
    if (!store) return o;
    o.hasRecord = store->HasKey(recordKey);
    o.record = store->GetFloat(recordKey);
    o.money = store->GetInt("Money");
    return o;
}

// Plays the script at `scriptPath` in `scene` (quoted: scene names may hold
// spaces) with seed 7 on a fresh save; what the program printed goes to `out`.
Outcome PlayFile(const std::string& name, const std::string& scene, const std::string& scriptPath, int frames,
                 const std::string& recordKey, const std::function<void(SaveStore&)>& before, std::string& out) {
    SaveDir dir(name);
    {
        auto store = dir.Open();
        EXPECT_TRUE(store);
        if (!store) return {};
        store->SetFloat("car0Fuel", 40);
        before(*store);
    }
    int status = RunProgram("--headless --seed 7 --scene \"" + scene + "\" --frames " + std::to_string(frames) +
                                " --save-dir " + dir.path.string() + " --input " + scriptPath,
                            out);
    EXPECT_EQ(status, 0) << out;
    return Read(dir, recordKey);
}

Outcome Play(const std::string& name, const std::string& scene, const std::string& script, int frames,
             const std::string& recordKey, const std::function<void(SaveStore&)>& before = [](SaveStore&) {}) {
    std::string out;
    return PlayFile(name, scene, std::string(TT_SCRIPTS) + "/" + script, frames, recordKey, before, out);
}

TEST(RaceScript, TheSameScriptAndSeedGiveTheSameResultEveryRun) {
    struct Case {
        const char* scene;
        const char* script;
        int frames;
        const char* recordKey;
        int (*prize)(float);
    } cases[] = {
        {"Drag", "drag_run.txt", 3000, "DragRecord500", nullptr},
        {"Drift", "drift_run.txt", 4400, "DriftRecord60", [](float total) { return (int)total / 80 * 10; }},
        // The first track's reference time is 55 s.
        {"TimeRace", "time_race_run.txt", 4300, "TimeRaceRecord1", [](float t) { return (int)(55.0f / t * 1600.0f); }},
        // The first lot's limit is 40 s; the run touches nothing.
        {"Parking", "parking_run.txt", 1000, "ParkingRecord1", [](float t) { return 300 + 20 * (int)(40 - t); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Outcome a = Play(std::string(c.scene) + "-a", c.scene, c.script, c.frames, c.recordKey);
        Outcome b = Play(std::string(c.scene) + "-b", c.scene, c.script, c.frames, c.recordKey);
        ASSERT_TRUE(a.hasRecord && b.hasRecord) << "the scripted run is won and scored";
        EXPECT_EQ(a.record, b.record);  // bit for bit, so to the millisecond too
        EXPECT_GT(a.record, 0);
        EXPECT_EQ(a.money, b.money);
        EXPECT_GT(a.money, 0);
        if (c.prize) {
            EXPECT_EQ(a.money, c.prize(a.record));
        }
    }
}

// The trailer lot, in the pickup with its tow bar: the whole rig ends in the
// bay, the run pays for the seconds left and stores its time.
TEST(RaceScript, TheTrailerLotIsWonWithTheWholeRigInTheBay) {
    auto pickup = [](SaveStore& s) {
        s.SetInt("currentCar", 3);
        s.SetFloat("car3Fuel", 60);
        s.SetInt("Parking", 4);
    };
    Outcome o = Play("parking-trailer", "Parking", "parking_trailer_run.txt", 1400, "ParkingRecord4", pickup);
    ASSERT_TRUE(o.hasRecord) << "the rig stood in the bay";
    EXPECT_GT(o.record, 5);
    EXPECT_EQ(o.money, 300 + 20 * (int)(70 - o.record)) << "no touch: the seconds left pay";
}

// Backed into the second lot's bay facing out, and parked at the third
// lot's kerb between two cars, on the gamepad and on the keyboard: each run
// is won without a touch, pays for the seconds left and stores its time.
TEST(RaceScript, TheReverseAndParallelLotsAreWonWithoutATouch) {
    struct Case {
        int layout;
        const char* script;
        const char* recordKey;
    } cases[] = {{2, "parking_reverse_run.txt", "ParkingRecord2"},
                 {3, "parking_parallel_run.txt", "ParkingRecord3"},
                 {2, "parking_reverse_keys.txt", "ParkingRecord2"},
                 {3, "parking_parallel_keys.txt", "ParkingRecord3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Outcome o = Play("parking-" + std::to_string(c.layout), "Parking", c.script, 1800, c.recordKey,
                         [&](SaveStore& s) { s.SetInt("Parking", c.layout); });
        ASSERT_TRUE(o.hasRecord) << "the car stood in the bay";
        EXPECT_GT(o.record, 5);
        EXPECT_EQ(o.money, 300 + 20 * (int)(60 - o.record)) << "both lots give 60 s; no touch: the seconds left pay";
    }
}

// The parking pilots, on the gamepad and on the keyboard, back into the
// second lot and park at the third lot's kerb without a touch, and the
// events they print, played after the go tap in the scene Parking, drive the
// same run to the last bit: how the scripts above are made again when the
// cars drive differently.
TEST(RaceScript, TheParkingPilotsWinAndWhatTheyPrintReplaysTheRun) {
    struct Case {
        const char* pilot;
        int layout;
    } cases[] = {{"Parking Pilot", 2}, {"Parking Pilot", 3}, {"Parking Pilot Keys", 2}, {"Parking Pilot Keys", 3}};
    for (const Case& c : cases) {
        std::string name = std::string(c.pilot) + " " + std::to_string(c.layout);
        SCOPED_TRACE(name);
        std::string key = "ParkingRecord" + std::to_string(c.layout);
        auto lot = [&](SaveStore& s) { s.SetInt("Parking", c.layout); };
        std::string printed;
        Outcome piloted = PlayFile("pilot-" + std::to_string(c.layout), c.pilot,
                                   std::string(TT_SCRIPTS) + "/go_tap.txt", 1800, key, lot, printed);
        ASSERT_TRUE(piloted.hasRecord) << printed;
        EXPECT_EQ(piloted.money, 300 + 20 * (int)(60 - piloted.record)) << "no touch";

        SaveDir scripts("pilot-script-" + std::to_string(c.layout));
        std::filesystem::path script = scripts.path / "run.txt";
        {
            std::ofstream file(script);
            file << "5 tap GoButton\n";
            std::istringstream lines(printed);
            for (std::string line; std::getline(lines, line);)
                if (!line.empty() && line[0] == '+') file << line << "\n";  // the events, not the log
        }
        std::string out;
        Outcome replayed =
            PlayFile("pilot-replay-" + std::to_string(c.layout), "Parking", script.string(), 1800, key, lot, out);
        ASSERT_TRUE(replayed.hasRecord) << out;
        EXPECT_EQ(replayed.record, piloted.record);
        EXPECT_EQ(replayed.money, piloted.money);
    }
}

// The car starts on the street a few metres before a zone the city offers
// with this seed, drives in, races, takes the prize and goes back to the
// city: each script ends by opening the city's map, which fails the run when
// the city is not on screen again.
TEST(RaceScript, FromACityZoneIntoEachRaceWonPaidAndBack) {
    struct Case {
        const char* name;
        const char* script;
        Vec3 carAt;
        int seed;
        std::function<void(const SaveStore&)> check;
    } cases[] = {
        {"city-drag", "city_drag_race.txt", {256.5f, 0.6f, -168}, 1,
         [](const SaveStore& s) {
             std::string key = "DragRecord" + std::to_string(s.GetInt("Drag"));
             ASSERT_TRUE(s.HasKey(key)) << key;
             EXPECT_GT(s.GetFloat(key), 5);
             int money = s.GetInt("Money");
             EXPECT_TRUE(money >= 300 && money <= 1100 && money % 100 == 0) << money;
         }},
        {"city-drift", "city_drift_race.txt", {206.75f, 0.6f, -162}, 1,
         [](const SaveStore& s) {
             std::string key = "DriftRecord" + std::to_string(s.GetInt("Drift"));
             ASSERT_TRUE(s.HasKey(key)) << key;
             float total = s.GetFloat(key);
             EXPECT_GE(total, 80);
             EXPECT_EQ(s.GetInt("Money"), (int)total / 80 * 10);
         }},
        {"city-time", "city_time_race.txt", {-62.25f, 0.6f, -15}, 1,
         [](const SaveStore& s) {
             ASSERT_EQ(s.GetInt("TimeRace"), 1) << "the zone offers the first track with this seed";
             ASSERT_TRUE(s.HasKey("TimeRaceRecord1"));
             float t = s.GetFloat("TimeRaceRecord1");
             EXPECT_GT(t, 30);
             EXPECT_EQ(s.GetInt("Money"), (int)(55.0f / t * 1600.0f));
             EXPECT_TRUE(s.HasKey("TimeRaceGhost1")) << "the record's ghost is stored with it";
         }},
        // Seed 3 offers the zone on the downtown plaza with the first lot.
        {"city-parking", "city_parking.txt", {74.25f, 0.6f, -122}, 3,
         [](const SaveStore& s) {
             ASSERT_EQ(s.GetInt("Parking"), 1) << "the zone offers the first layout with this seed";
             ASSERT_TRUE(s.HasKey("ParkingRecord1"));
             float t = s.GetFloat("ParkingRecord1");
             EXPECT_GT(t, 5);
             EXPECT_LT(t, 40);
             EXPECT_EQ(s.GetInt("Money"), 300 + 20 * (int)(40 - t)) << "no touch: the seconds left pay";
             EXPECT_LT(s.GetFloat("car0Fuel"), 40) << "the fuel the run burnt is kept";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveDir dir(c.name);
        {
            auto store = dir.Open();
            ASSERT_TRUE(store);
            store->SetInt("traffic", 0);
            store->SetInt("car0On", 1);
            store->SetVector3("car0Pos", c.carAt);
            store->SetRotation("car0Rot", Quat(1, 0, 0, 0));
        }
        std::string out;
        int status = RunProgram("--headless --scene Game --seed " + std::to_string(c.seed) + " --frames 8000 --save-dir " + dir.path.string() +
                                    " --input " + TT_SCRIPTS + "/" + c.script,
                                out);
        ASSERT_EQ(status, 0) << out;
        auto store = dir.Read();
        ASSERT_TRUE(store);
        c.check(*store);
    }
}

// A run left from the pause menu for the main menu keeps the fuel it burnt.
TEST(RaceScript, ARunLeftFromThePauseMenuKeepsTheFuelItBurnt) {
    for (const char* scene : {"Drag", "Drift", "TimeRace", "Parking"}) {
        SCOPED_TRACE(scene);
        SaveDir dir(std::string("abandon-") + scene);
        {
            auto store = dir.Open();
            ASSERT_TRUE(store);
            store->SetFloat("car0Fuel", 40);
            store->SetInt("Money", 100);
        }
        std::string out;
        int status = RunProgram("--headless --seed 3 --scene " + std::string(scene) + " --frames 3000 --save-dir " +
                                    dir.path.string() + " --input " + TT_SCRIPTS + "/race_abandon.txt",
                                out);
        ASSERT_EQ(status, 0) << out;
        auto store = dir.Read();
        ASSERT_TRUE(store);
        float left = store->GetFloat("car0Fuel");
        EXPECT_LT(left, 40);
        EXPECT_GT(left, 30);
        EXPECT_EQ(store->GetInt("Money"), 100) << "an unfinished run pays nothing";
    }
}

// Escape or Start while driving shows the pause panel in every driving scene
// (the script's tap on its continue button fails the run when it never shows).
TEST(RaceScript, EscapeOrStartWhileDrivingPauses) {
    struct Case {
        const char* scene;
        const char* script;
    } cases[] = {{"Drag", "race_pause.txt"}, {"Drift", "race_pause.txt"}, {"TimeRace", "race_pause.txt"},
                 {"Parking", "race_pause.txt"}, {"TestTrack", "drive_pause.txt"}};
    for (const Case& c : cases) {
        SaveDir dir(std::string("pause-") + c.scene);
        {
            auto store = dir.Open();
            ASSERT_TRUE(store);
            store->SetFloat("car0Fuel", 40);
        }
        std::string out;
        int status = RunProgram("--headless --seed 3 --scene " + std::string(c.scene) + " --frames 3000 --save-dir " +
                                    dir.path.string() + " --input " + TT_SCRIPTS + "/" + c.script,
                                out);
        EXPECT_EQ(status, 0) << c.scene << "\n" << out;
    }
}

}  // namespace
}  // namespace tt::test
