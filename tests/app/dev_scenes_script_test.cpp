// The looking scenes played by keyboard and gamepad on the real program.
#include <gtest/gtest.h>

#include "tests/app/program_run.h"

namespace tt::test {
namespace {

// Escape or B leaves the showroom for the menu (the script's tap on the
// menu's play button fails the run when the menu never shows).
TEST(DevScenesScript, TheShowroomStepsAndGoesBackByKeysAndGamepad) {
    SaveDir dir("showroom-keys");
    std::string out;
    int status = RunProgram("--headless --scene Showroom --frames 3000 --save-dir " + dir.path.string() +
                                " --input " + TT_SCRIPTS + "/showroom_keys.txt",
                            out);
    EXPECT_EQ(status, 0) << out;
}

}  // namespace
}  // namespace tt::test
