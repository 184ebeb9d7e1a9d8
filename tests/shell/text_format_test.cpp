/*
 * Pins down the text the player sees: FormatText fills numbered slots in a pattern, while ToText
 * and Fixed turn numbers into short decimal text.
 */
#include "shell/text_format.h"

#include <gtest/gtest.h>

using namespace tt;

namespace {

TEST(TextFormat, SlotsAreFilledByNumber) {
    EXPECT_EQ(FormatText("{0}: {1}m", "Distance", 400), "Distance: 400m");
    // Slots may come in any order, and the float 180.0f is shown without decimals.
    EXPECT_EQ(FormatText("{3} {0} = {1} {2}", 2, 180.0f, "cv", "Level"), "Level 2 = 180 cv");
    EXPECT_EQ(FormatText("{2}: {3} / {0}: {1}s", "Time", 60, "Track", 2), "Track: 2 / Time: 60s");
    EXPECT_EQ(FormatText("-{0}{1}", "R$", 120), "-R$120");
    EXPECT_EQ(FormatText("{0}{0}", "ab"), "abab");
    EXPECT_EQ(FormatText("1°: {0} - {1}s", "You", Fixed(12.3456, 2)), "1°: You - 12.35s");
}

TEST(TextFormat, OddPatternsStayReadable) {
    const struct {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"{1}", "{1}"},          // no value for the slot
        {"{x} {0}", "{x} A"},
        {"{0", "{0"},
        {"}{", "}{"},
        {"{{0}} {0}", "{0} A"},  // doubled braces are plain braces
        {"{ 0}", "{ 0}"},
        {"", ""},
    };
    // Each pattern gets the single value "A", so slot 0 is the only one that can be filled.
    for (const auto& c : cases) EXPECT_EQ(FormatText(c.pattern, "A"), c.expected) << c.pattern;
}

TEST(TextFormat, NumbersReadAsPlayersExpect) {
    EXPECT_EQ(ToText(180.0f), "180");
    EXPECT_EQ(ToText(4.5f), "4.5");
    EXPECT_EQ(ToText(0.1f), "0.1");
    EXPECT_EQ(ToText(-0.0f), "0");
    EXPECT_EQ(ToText(-50), "-50");
    // Binary floating point holds 2.675 slightly below its decimal value, so plain rounding would
    // give 2.67.
    EXPECT_EQ(Fixed(2.675, 2), "2.68");
    // A value that rounds to zero loses its minus sign.
    EXPECT_EQ(Fixed(-0.001, 2), "0.00");
    EXPECT_EQ(Fixed(9.999, 2), "10.00");
    EXPECT_EQ(Fixed(7, 0), "7");
}

}  // namespace
