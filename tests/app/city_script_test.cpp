// The real program played by a script: from the menu into the city, a drive,
// a walk and back into the car, the map and the pause; then a second start on
// the same saved game finds the car where it was left.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/program_run.h"

namespace fs = std::filesystem;

namespace {

using tt::test::RunProgram;

struct Saved {
    bool has = false;
    tt::Vec3 pos{0};
    std::string currentCarOn;
};

Saved ReadCar(const fs::path& dir) {
    std::string error;
    auto store = tt::SaveStore::OpenToRead(dir, &error);
    Saved s;
    if (!store) return s;
    s.has = store->HasKey("car0Pos");
    s.pos = store->GetVector3("car0Pos", tt::Vec3(0));
    return s;
}

TEST(CityScript, ADriveAWalkTheMapAndThePauseThenTheCarIsWhereItWasLeft) {
    fs::path dir = fs::temp_directory_path() / ("tt-city-script-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string out;
    int status = RunProgram("--headless --seed 4 --frames 20000 --save-dir " + dir.string() + " --input " +
                         std::string(TT_SCRIPTS) + "/city_round.txt",
                     out);
    ASSERT_EQ(status, 0) << out;
    Saved first = ReadCar(dir);
    ASSERT_TRUE(first.has) << "getting out stores the car's place";

    // The city again, straight away: the car starts where it was left and saves that place.
    out.clear();
    status = RunProgram("--headless --scene Game --frames 30 --save-dir " + dir.string(), out);
    ASSERT_EQ(status, 0) << out;
    Saved second = ReadCar(dir);
    EXPECT_LT(glm::length(second.pos - first.pos), 0.5f)
        << "left at " << first.pos.x << ", " << first.pos.z << "; found at " << second.pos.x << ", " << second.pos.z;
    fs::remove_all(dir);
}

}  // namespace
