#include <gtest/gtest.h>

#include "app/options.h"

using namespace tt;

TEST(Options, ParsesEveryOption) {
    Options o;
    std::string error;
    ASSERT_TRUE(ParseOptions({"--headless", "--scene", "Drag", "--frames", "30", "--seed", "7", "--save-dir", "/tmp/x",
                              "--screenshot", "a.png", "--stats", "--places"},
                             o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "Drag");
    EXPECT_EQ(*o.frames, 30);
    EXPECT_EQ(*o.seed, 7u);
    EXPECT_EQ(o.saveDir, "/tmp/x");
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_TRUE(o.stats);
    EXPECT_TRUE(o.places);

    ASSERT_TRUE(ParseOptions({"--monkey", "12", "--monkey-script", "m.txt", "--check"}, o, error)) << error;
    EXPECT_EQ(*o.monkey, 12u);
    EXPECT_EQ(o.monkeyScript, "m.txt");
    EXPECT_TRUE(o.check);
}

TEST(Options, RefusesBadInput) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--scene"}, "--scene needs a value"},
        {{"--frames", "0"}, "--frames takes a whole number of at least 1, not '0'"},
        {{"--frames", "ten"}, "--frames takes a whole number of at least 1, not 'ten'"},
        {{"--seed", "-1"}, "--seed takes a whole number from 0 to 4294967295, not '-1'"},
        {{"--save-dir", ""}, "--save-dir needs a folder, not an empty name"},
        {{"--save-dir="}, "--save-dir needs a folder, not an empty name"},
        {{"--monkey", "x"}, "--monkey takes a whole number from 0 to 4294967295, not 'x'"},
        {{"--monkey", "1", "--input", "a.txt"}, "--monkey plays its own moves; replay its script with --input FILE --check"},
        {{"--monkey-script", "m.txt"}, "--monkey-script needs --monkey SEED"},
    };
    for (const auto& [args, message] : cases) {
        Options o;
        std::string error;
        EXPECT_FALSE(ParseOptions(args, o, error)) << args[0];
        EXPECT_EQ(error, message);
    }
}

TEST(Options, ReadsTheWindowResizeSteps) {
    std::vector<WindowResize> steps;
    std::string error;
    ASSERT_TRUE(ParseWindowResizes("960x540@5,1600x900@12", steps, error)) << error;
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1].frame, 12);
    EXPECT_EQ(steps[1].width, 1600);
    EXPECT_EQ(steps[1].height, 900);
    // Each text breaks the form in one way: no frame, zero width, no height, a negative frame, and
    // a word in place of the size.
    for (const char* bad : {"960x540", "0x540@3", "960x@3", "960x540@-1", "wide@3"}) {
        EXPECT_FALSE(ParseWindowResizes(bad, steps, error)) << bad;
        EXPECT_NE(error.find("WIDTHxHEIGHT@FRAME"), std::string::npos) << bad;
    }
}
