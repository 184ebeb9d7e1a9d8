/*
 * Checks which addresses count as web links, and that OpenLink passes an accepted one to an
 * outside program. A shell script named in TT_LINK_OPENER plays that program and writes what it
 * received to a file, which the test reads back.
 */
#include "platform/device/links.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/log.h"
#include "tests/platform/device/temp_dir.h"

using namespace tt;
using tt::testing::ScopedEnv;
using tt::testing::TempDir;

namespace {

TEST(Links, OnlyWebLinksAreWebLinks) {
    struct Case {
        const char* url;
        bool web;
    };
    for (Case c : {Case{"https://www.instagram.com/torquetown", true}, Case{"HTTP://example.com/a?b=c", true},
                   Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                   Case{"ftp://example.com", false}, Case{"https://", false}, Case{"https:///x", false},
                   Case{"https://a.com/ x", false}, Case{"https://a.com/\nx", false}, Case{"", false},
                   Case{"--help", false}}) {
        EXPECT_EQ(IsWebLink(c.url), c.web) << c.url;
    }
}

TEST(Links, TheOpenerGetsTheLinkAsOneArgumentAndNothingElseIsOpened) {
    Log::SetQuiet(true);
    TempDir dir;
    auto seen = dir.path / "seen";
    // Records the argument count before the link, so a link split into pieces would show a count
    // other than 1.
    auto opener = dir.Script("opener", "printf '%s|%s' \"$#\" \"$1\" > '" + seen.string() + "'");
    ScopedEnv env("TT_LINK_OPENER", opener.string());
    // Characters a shell would act on arrive untouched.
    const std::string url = "https://example.com/a?x=1&y=$(touch%20pwned);z";
    ASSERT_TRUE(OpenLink(url));
    std::string got;
    // The script may finish after OpenLink returns, so the file is polled for about two seconds; a
    // file still empty counts as not ready.
    for (int i = 0; i < 200 && got.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(seen);
        std::getline(in, got);
    }
    EXPECT_EQ(got, "1|" + url);

    // The earlier output has to go, or the last check would find it.
    std::filesystem::remove(seen);
    EXPECT_FALSE(OpenLink("file:///etc/passwd"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(seen));
}

}  // namespace
