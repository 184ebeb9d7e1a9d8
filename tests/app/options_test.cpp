#include <gtest/gtest.h>

#include "app/options.h"

using namespace tt;

TEST(Options, ParsesEveryOption) {
    Options o;
    std::string error;
    ASSERT_TRUE(ParseOptions({"--headless", "--scene", "Drag", "--frames", "30", "--seed", "7", "--save-dir", "/tmp/x",
                              "--screenshot", "a.png", "--stats"},
                             o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "Drag");
    EXPECT_EQ(*o.frames, 30);
    EXPECT_EQ(*o.seed, 7u);
    EXPECT_EQ(o.saveDir, "/tmp/x");
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_TRUE(o.stats);
}

TEST(Options, RefusesBadInput) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--scene"}, "--scene needs a value"},
        {{"--frames", "0"}, "--frames takes a whole number of at least 1, not '0'"},
        {{"--frames", "ten"}, "--frames takes a whole number of at least 1, not 'ten'"},
        {{"--seed", "-1"}, "--seed takes a whole number from 0 to 4294967295, not '-1'"},
    };
    for (const auto& [args, message] : cases) {
        Options o;
        std::string error;
        EXPECT_FALSE(ParseOptions(args, o, error)) << args[0];
        EXPECT_EQ(error, message);
    }
}
