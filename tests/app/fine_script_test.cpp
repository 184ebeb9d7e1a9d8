// Red-light fines played by scripts on the real program: the car driven over
// the stop line of a red approach is fined once; the player walking over it
// is not.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_run.h"

namespace tt::test {
namespace {

// On the street west of the start, facing the crossing at (-240, 60): its
// approach from the east is red for the first 10 s of the city.
Vec3 BeforeTheLine(float metres) { return {-230.5f + metres, 0.6f, 61.75f}; }

struct Case {
    const char* what;
    const char* script;
    float metresBefore;
    int money, fines;
};

TEST(FineScript, TheDrivenCarIsFinedAtARedLightAndThePlayerOnFootIsNot) {
    const Case cases[] = {{"driving through", "red_light_drive.txt", 15.5f, 850, 1},
                          {"walking over", "red_light_walk.txt", 4.5f, 1000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveDir dir("red-light");
        {
            auto s = dir.Open();
            s->SetInt("Money", 1000);
            s->SetInt("traffic", 0);
            s->SetVector3("car0Pos", BeforeTheLine(c.metresBefore));
            s->SetRotation("car0Rot", glm::angleAxis(glm::radians(270.0f), Vec3(0, 1, 0)));  // facing west
        }
        std::string out;
        ASSERT_EQ(RunProgram("--headless --seed 1 --scene Game --frames 3000 --save-dir " + dir.path.string() +
                                 " --input " + TT_SCRIPTS + "/" + c.script,
                             out),
                  0)
            << out;
        auto s = dir.Read();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->GetInt("Money"), c.money);
        EXPECT_EQ(s->GetInt("FinesPaid", 0), c.fines);
    }
}

}  // namespace
}  // namespace tt::test
