// The tow truck played by scripts on the real program: the pause menu's tow
// costs nothing on foot, and a tow that falls in the frame of the car's own
// 10 s save still takes the car to the spawn point.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/app/program_run.h"

namespace tt::test {
namespace {

const Vec3 kSpawn0{-210.3f, 0, 58.25f};
const Vec3 kParked{-180.3f, 0.6f, 58.25f};  // 30 m on along the street from the spawn point

void StartFrom(const SaveDir& dir, float fuelLitres) {
    auto s = dir.Open();
    s->SetInt("Money", 1000);
    s->SetInt("traffic", 0);
    s->SetFloat("car0Fuel", fuelLitres);
    s->SetVector3("car0Pos", kParked);
    s->SetRotation("car0Rot", glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)));
}

int Play(const SaveDir& dir, const std::string& script) {
    std::string out;
    int status = RunProgram("--headless --seed 1 --scene Game --frames 5000 --save-dir " + dir.path.string() +
                                " --input " + script,
                            out);
    EXPECT_EQ(status, 0) << out;
    return status;
}

float Flat(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

TEST(TowScript, OnFootThePauseMenusTowChargesNothingAndMovesNothing) {
    SaveDir dir("tow-on-foot");
    StartFrom(dir, 30);
    ASSERT_EQ(Play(dir, std::string(TT_SCRIPTS) + "/tow_on_foot.txt"), 0);
    auto s = dir.Read();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetInt("Money"), 1000);
    EXPECT_LT(Flat(s->GetVector3("car0Pos", Vec3(0)), kParked), 3) << "the car stays where it was left";
}

TEST(TowScript, ATowInTheFrameOfTheCarsOwnSaveStillTakesTheCarToTheSpawnPoint) {
    std::ifstream in(std::string(TT_SCRIPTS) + "/tow_in_save_frame.txt");
    std::stringstream text;
    text << in.rdbuf();
    const std::string script = text.str();
    ASSERT_NE(script.find("{frames}"), std::string::npos);
    // The save falls near 597 frames after the panel shows; the span leaves room
    // for the start to take a few frames more or less.
    for (int frames = 590; frames <= 606; ++frames) {
        SCOPED_TRACE(frames);
        SaveDir dir("tow-save-frame");
        StartFrom(dir, 0);
        std::string mine = script;
        for (auto at = mine.find("{frames}"); at != std::string::npos; at = mine.find("{frames}"))
            mine.replace(at, 8, std::to_string(frames));
        const std::string path = (dir.path / "script.txt").string();
        std::ofstream(path) << mine;
        ASSERT_EQ(Play(dir, path), 0);
        auto s = dir.Read();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->GetInt("Money"), 750) << "one paid tow";
        EXPECT_LT(Flat(s->GetVector3("car0Pos", kSpawn0), kSpawn0), 3)
            << "the city starts again with the car at the spawn point";
        EXPECT_NEAR(s->GetFloat("car0Fuel", -1), 20, 0.01f) << "with the tow's 20 litres";
    }
}

}  // namespace
}  // namespace tt::test
