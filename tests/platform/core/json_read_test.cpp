// Reading authored JSON: whatever is in a file, the reader answers with the
// file, the entry and the reason, and never with an exception or a crash.
#include "platform/core/json_read.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace tt {
namespace {

namespace fs = std::filesystem;

// Each text fails for a different cause. 1e400 is beyond the largest double, about 1.8e308, and
// the 100000 brackets go far past the depth limit of 64, which keeps deep nesting from using up
// the stack.
TEST(JsonRead, ADocumentThatCannotBeReadIsNamedWithItsReason) {
    struct Case {
        std::string text, reason;
    };
    const Case cases[] = {
        {"{\"price\": 1e400}", "number overflow"},
        {std::string(100000, '[') + std::string(100000, ']'), "nested deeper than 64"},
        {"{\"a\": [1, 2,", "parse error"},
        {"", "parse error"},
        // A long run of junk: the library would quote all of it.
        {"[" + std::string(5000, '\r') + "x]", "parse error"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(json_read::Parse(c.text, "cars.json", &error)) << c.reason;
        // rfind with position 0 looks at the start only, so this demands that the message begins
        // with the file's name.
        EXPECT_EQ(error.rfind("cars.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_LT(error.size(), 400u) << "one readable line, not the document";
    }
}

// The second argument of ReadFile is the name used in messages; the real path, with its temporary
// folder, does not appear in them.
TEST(JsonRead, PathsThatAreNotFilesAreRefused) {
    fs::path dir = fs::temp_directory_path() / ("tt_json_read_" + std::to_string(::getpid()));
    // Makes a folder whose name looks like a JSON file, so only the file system's answer can tell
    // them apart.
    fs::create_directories(dir / "pack.json");
    std::string error;
    EXPECT_FALSE(json_read::ReadFile(dir / "pack.json", "packs/pack.json", &error));
    EXPECT_EQ(error, "packs/pack.json: is a folder, not a file");
    // This device never reaches an end, so it has to be refused by its type before reading starts.
    EXPECT_FALSE(json_read::ReadFile("/dev/zero", "zero", &error));
    EXPECT_EQ(error, "zero: is not a regular file");
    EXPECT_FALSE(json_read::ReadFile(dir / "missing.json", "missing.json", &error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read back.
    std::ofstream(dir / "good.json") << R"({"n": 3})";
    auto good = json_read::ReadFile(dir / "good.json", "good.json", &error);
    ASSERT_TRUE(good) << error;
    EXPECT_EQ((*good)["n"], 3);
    fs::remove_all(dir);
}

TEST(JsonRead, FieldsAreTypedAndRangeCheckedWithoutWrapping) {
    std::string error;
    // The numbers are picked to look harmless if cut short. 18446744073709551615 is 2^64 - 1,
    // which turns into -1 as a signed 64-bit value; 4294967297 is 2^32 + 1, which would become 1
    // in 32 bits and pass the 0 … 100 check.
    auto doc = json_read::Parse(R"({"cars": [{"price": 18446744073709551615}, {"code": 4294967297},
        {"name": 5}, {"speed": "fast"}, {"flag": 1}, {"parts": [1, 2, 3]}, {}, {"price": 500}]})", "cars.json", &error);
    ASSERT_TRUE(doc) << error;
    using Read = void (*)(const json_read::Entry&);
    struct Case {
        Read read;
        const char* message;  // empty: the read succeeds
    };
    // Cases pair with the cars by position: case i reads car i of the document, so a new case
    // needs a new car at the same place. Messages count from 1, so index 0 is reported as car 1.
    const Case cases[] = {
        {[](const json_read::Entry& e) { e.Int("price", 0, 1000000); },
         "cars.json: car 1: \"price\" is 18446744073709551615, outside 0 … 1000000"},
        {[](const json_read::Entry& e) { e.Int("code", 0, 100); }, "cars.json: car 2: \"code\" is 4294967297, outside 0 … 100"},
        {[](const json_read::Entry& e) { e.Text("name"); }, "cars.json: car 3: \"name\" must be a text"},
        {[](const json_read::Entry& e) { e.Float("speed", 0, 400); }, "cars.json: car 4: \"speed\" must be a number"},
        {[](const json_read::Entry& e) { e.Bool("flag"); }, "cars.json: car 5: \"flag\" must be true or false"},
        {[](const json_read::Entry& e) { e.List("parts", 2); },
         "cars.json: car 6.parts: has 3 items, more than the 2 allowed"},
        {[](const json_read::Entry& e) { e.Text("missing"); }, "cars.json: car 7: missing \"missing\""},
        {[](const json_read::Entry& e) { EXPECT_EQ(e.Int("price", 0, 1000), 500); }, ""},
    };
    json_read::Entry root(*doc, "cars.json", "");
    auto cars = root.List("cars", 100, "car");
    // Stops the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(cars.size(), std::size(cases));
    for (std::size_t i = 0; i < cars.size(); ++i) {
        // Clears the previous case's message, so that a read that succeeds is not compared with a
        // stale one.
        error.clear();
        // Guard turns a failed read into a false result and a message, so one bad entry does not
        // end the loop.
        bool ok = json_read::Guard(&error, [&] { cases[i].read(cars[i]); });
        EXPECT_EQ(ok, *cases[i].message == '\0') << error;
        EXPECT_EQ(error, cases[i].message);
    }
}

}  // namespace
}  // namespace tt
