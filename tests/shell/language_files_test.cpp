// The shipped language files, and how broken ones are refused.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <unistd.h>

#include "platform/core/paths.h"
#include "shell/language_list.h"

using namespace tt;
namespace fs = std::filesystem;

namespace {

// The fixtures below start from the en.json of this folder too, so they follow the game's keys as
// these change.
fs::path ShippedDir() { return Paths::ContentDir() / "languages"; }

// Reads the bytes as they are, with no newline translation. A file that cannot be opened gives an
// empty string, on which the JSON parse of the callers throws, so the test fails there.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// LoadLanguageSet answers with an empty string on success and fills infos and texts in step: index
// i is the same language in both. The order is held here as well, so moving a language in the list
// breaks the checks by index.
TEST(LanguageFiles, ShippedLanguagesAreCompleteAndInOrder) {
    LanguageSet set;
    ASSERT_EQ(LoadLanguageSet(ShippedDir(), set), "");
    ASSERT_EQ(set.infos.size(), 3u);
    ASSERT_EQ(set.texts.size(), 3u);
    EXPECT_EQ(set.infos[0].name, "English");
    EXPECT_EQ(set.infos[1].name, "Português (Brasil)");
    EXPECT_EQ(set.infos[2].name, "Español");
    EXPECT_EQ(set.texts[0].codemoney, "$");
    EXPECT_EQ(set.texts[1].codemoney, "R$");
    EXPECT_EQ(set.texts[2].codemoney, "€");

    // A key added to the game or taken from it must change this number too, along with all three
    // files.
    ASSERT_EQ(LanguageKeys().size(), 219u);
    for (std::size_t i = 0; i < set.infos.size(); ++i) {
        // Exactly the game's keys, each with a text of its own.
        auto doc = nlohmann::json::parse(ReadFile(ShippedDir() / set.infos[i].file));
        // The size comes from the raw JSON, parsed apart from the loader, so an extra key in the
        // file fails here even if the loader let it through.
        EXPECT_EQ(doc.size(), LanguageKeys().size()) << set.infos[i].file;
        for (std::string_view key : LanguageKeys()) {
            const std::string* text = set.texts[i].Find(key);
            // Stops the test before a null pointer would be read below.
            ASSERT_NE(text, nullptr) << key;
            EXPECT_FALSE(text->empty()) << set.infos[i].file << " " << key;
        }
        EXPECT_FALSE(set.infos[i].flag.shapes.empty());
    }
    // The languages really differ (a copied file would pass every check above).
    EXPECT_NE(set.texts[0].nomoneyinfo, set.texts[1].nomoneyinfo);
    EXPECT_NE(set.texts[1].nomoneyinfo, set.texts[2].nomoneyinfo);
}

// Find gives the address of the field whose name is exactly the key, or null. Since "Continue" has
// just been filled, null for "continue" shows that the case counts.
TEST(LanguageFiles, KeysAreCaseSensitiveFieldNames) {
    LanguageData d;
    d.Continue = "Go on";
    d.driftMode = "Drift";
    ASSERT_NE(d.Find("Continue"), nullptr);
    EXPECT_EQ(*d.Find("Continue"), "Go on");
    EXPECT_EQ(*d.Find("driftMode"), "Drift");
    EXPECT_EQ(d.Find("continue"), nullptr);
    EXPECT_EQ(d.Find("drift mode"), nullptr);
    EXPECT_EQ(d.Find(""), nullptr);
    // Every key finds its own field, none shares one.
    std::set<const std::string*> fields;
    // The set holds addresses, so two keys that led to the same field would collapse into one
    // entry and leave it smaller than the key list.
    for (std::string_view key : LanguageKeys()) fields.insert(d.Find(key));
    EXPECT_EQ(fields.size(), LanguageKeys().size());
    // A single key without a field would add one null and leave the size right, so null is looked
    // for on its own.
    EXPECT_EQ(fields.count(nullptr), 0u);
}

// A complete English file as JSON, for fixtures to break.
nlohmann::json CompleteFile() { return nlohmann::json::parse(ReadFile(ShippedDir() / "en.json")); }

TEST(LanguageFiles, BrokenFileIsRefusedNamingFileAndKey) {
    struct Case {
        const char* what;
        std::string text;
        std::string expected;  // part of the message after "fixture.json: "
    };
    // Each of these copies starts complete and gets one defect, so no other complaint can come
    // first and hide the expected one.
    auto without = CompleteFile();
    without.erase("nomoneyinfo");
    auto extra = CompleteFile();
    // Differs from the real key by one capital letter. The real key is still there, so the only
    // complaint left is the unknown one.
    extra["nomoneyInfo"] = "Typo";
    auto number = CompleteFile();
    number["power"] = 5;
    auto empty = CompleteFile();
    empty["brake"] = "";
    auto longMoney = CompleteFile();
    // 1 << 20 is 1048576, the count the message must quote.
    longMoney["codemoney"] = std::string(1 << 20, 'X');
    auto longPrefix = CompleteFile();
    longPrefix["codemoney"] = "R$R$R$R$R";  // 9 characters
    auto longText = CompleteFile();
    // The limit is 400 by the message expected below, so these 401 characters are the shortest
    // text that is refused.
    longText["play"] = std::string(kMaxTextChars + 1, 'a');
    // Characters are counted, not bytes: 400 of "é" (800 bytes) still fit.
    std::string accents;
    for (std::size_t i = 0; i < kMaxTextChars; ++i) accents += "\u00e9";
    std::string twice = CompleteFile().dump();
    // A JSON object in memory holds one value per key, so the duplicate has to be put into the
    // dumped text. Position 1 is just after the opening brace, which places this "hood" ahead of
    // the file's own.
    twice.insert(1, "\"hood\": \"Bonnet\", ");
    // The last rows are about the JSON itself. 1e400 is beyond the largest double, about 1.8e308,
    // and has to be refused as bad JSON; the 100000 brackets have to end in a message and not in
    // an exhausted stack.
    const Case cases[] = {
        {"missing key", without.dump(), "missing key \"nomoneyinfo\""},
        {"unknown key", extra.dump(), "unknown key \"nomoneyInfo\""},
        {"text that is a number", number.dump(), "key \"power\" must be a text"},
        {"empty text", empty.dump(), "key \"brake\" has an empty text"},
        {"key given twice", twice, "key \"hood\" appears twice"},
        {"money code of a megabyte", longMoney.dump(),
         "key \"codemoney\" has a text of 1048576 characters, more than the 8 a currency prefix may have"},
        {"money code one past", longPrefix.dump(), "key \"codemoney\" has a text of 9 characters"},
        {"text one past", longText.dump(), "key \"play\" has a text of 401 characters, more than the 400"},
        {"bad JSON", "{\"parts\": \"Parts\",", "not valid JSON"},
        {"not an object", "[\"Parts\"]", "expected an object"},
        {"number past double", "{\"parts\": 1e400}", "not valid JSON"},
        {"nesting without end", "{\"parts\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
         "nested deeper than"},
    };
    for (const Case& c : cases) {
        LanguageData out;
        // A mark that shows whether a refused file wrote into the target. The complete fixtures
        // hold a "parts" text of their own, so a parser that filled the fields as it went would
        // replace it.
        out.parts = "kept";
        std::string err = ParseLanguageText(c.text, "fixture.json", out);
        // rfind from position 0 can match only at the very start, so the message must begin with
        // the file's name.
        EXPECT_EQ(err.rfind("fixture.json: ", 0), 0u) << c.what << ": " << err;
        EXPECT_NE(err.find(c.expected), std::string::npos) << c.what << ": " << err;
        EXPECT_EQ(out.parts, "kept") << c.what;  // a refused file changes nothing
    }
    // At the limits, in any script, a file is read.
    auto atLimits = CompleteFile();
    atLimits["codemoney"] = "\u20bd\u20bd\u20bd\u20bd\u20bd\u20bd\u20bd\u20bd";  // 8 characters, 24 bytes
    std::string text = atLimits.dump();
    // dump() puts no space after the colon, so key and text are matched in that compact form. This
    // needs an English "play" text without characters that JSON escapes; otherwise find would give
    // npos and replace would throw.
    std::string play = "\"play\":\"" + atLimits["play"].get<std::string>() + "\"";
    text.replace(text.find(play), play.size(), "\"play\":\"" + accents + "\"");
    LanguageData out;
    EXPECT_EQ(ParseLanguageText(text, "fixture.json", out), "");
    // size() counts bytes: 400 characters of two bytes each are 800.
    EXPECT_EQ(out.play.size(), 2 * kMaxTextChars);
}

// Gives each test a folder of its own with one complete text file, one.json. A test adds
// languages.json and the other files it needs with Write, then reads the folder through Load or
// LoadLanguageSet.
class LanguageListFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs side by side out of each other's folders.
        dir_ = fs::temp_directory_path() / ("tt_lang_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left, so a stale file
        // cannot stand in for one that a test expects to be missing.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Write("one.json", CompleteFile().dump());
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The temporary stream closes at the end of the statement, so the text is written out before
    // Load reads it. A file of the same name is replaced.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
    std::string Load() {
        LanguageSet set;
        // Seven is more languages than any list here holds, so a set filled halfway would show.
        set.infos.resize(7);  // must stay as it was on failure
        std::string err = LoadLanguageSet(dir_, set);
        if (!err.empty()) {
            EXPECT_EQ(set.infos.size(), 7u);
        }
        return err;
    }
    fs::path dir_;
};

// A valid flag of one part, for the rows whose defect lies elsewhere.
constexpr const char* kFlag = R"({"shapes": [{"kind": "rect", "box": [0, 0, 1, 1], "color": "#102030"}]})";

// Counts as rows times columns parts toward the limits: Dots(15, 15) is 225 parts.
std::string Dots(int rows, int columns) {
    return R"({"kind": "dots", "box": [0, 0, 0.4, 0.5], "color": "#FFFFFF", "radius": 0.01, "rows": )" +
           std::to_string(rows) + R"(, "columns": )" + std::to_string(columns) + "}";
}
// The comma goes in front of every shape but the first, since JSON allows none after the last.
std::string Flag(const std::vector<std::string>& shapes) {
    std::string list;
    for (const std::string& s : shapes) list += (list.empty() ? "" : ", ") + s;
    return R"({"shapes": [)" + list + "]}";
}
// `count` languages L1 … with the files l1.json …, each with `flag`.
std::string ManyLanguages(int count, const std::string& flag) {
    // Languages are counted from 1, to match both the file names and the "language 1" of the
    // messages.
    std::string list;
    for (int i = 1; i <= count; ++i)
        list += std::string(i > 1 ? ", " : "") + R"({"name": "L)" + std::to_string(i) + R"(", "file": "l)" +
                std::to_string(i) + R"(.json", "flag": )" + flag + "}";
    return R"({"languages": [)" + list + "]}";
}

// Each list goes through the whole load, and the message must hold the expected piece. Entries and
// shapes are counted from 1, and the language's name follows in brackets once it has been read.
TEST_F(LanguageListFixture, ListProblemsNameTheFileAndEntry) {
    struct Case {
        const char* what;
        std::string list;
        std::string expected;
    };
    auto entry = [](const std::string& body) { return R"({"languages": [)" + body + "]}"; };
    // The part limits work on running sums. Three grids of 225 give 225, 450 and 675, so shape 3
    // is the one that passes 500. Flags of 400 + 50 = 450 parts give 450, 900 and 1350, so
    // language 3 passes 1000 though each flag fits by itself. The 4294967297 rows are 2^32 + 1,
    // which would turn into a harmless 1 if cut to 32 bits.
    const Case cases[] = {
        {"bad JSON", "{\"languages\": [", "languages.json: not valid JSON"},
        {"no list", "{}", "languages.json: needs a non-empty list \"languages\""},
        {"no name", entry(std::string(R"({"file": "one.json", "flag": )") + kFlag + "}"), "language 1: needs a \"name\""},
        {"path outside", entry(std::string(R"({"name": "X", "file": "../one.json", "flag": )") + kFlag + "}"),
         "language 1 (X): needs a \"file\" name in the same folder"},
        {"no flag", entry(R"({"name": "X", "file": "one.json"})"), "language 1 (X): needs a \"flag\""},
        {"bad colour", entry(R"({"name": "X", "file": "one.json", "flag": {"shapes": [{"kind": "rect", "box": [0,0,1,1], "color": "red"}]}})"),
         "language 1 (X): flag shape 1: needs a \"color\""},
        {"unknown shape", entry(R"({"name": "X", "file": "one.json", "flag": {"shapes": [{"kind": "star"}]}})"),
         "flag shape 1: has an unknown \"kind\""},
        {"weights", entry(R"({"name": "X", "file": "one.json", "flag": {"shapes": [{"kind": "stripes", "colors": ["#FFFFFF", "#000000"], "weights": [1]}]}})"),
         "flag shape 1: needs one number of \"weights\" per colour"},
        {"missing text file", entry(std::string(R"({"name": "X", "file": "two.json", "flag": )") + kFlag + "}"),
         "two.json: cannot be read"},
        {"text file that is a folder", entry(std::string(R"({"name": "X", "file": "folder.json", "flag": )") + kFlag + "}"),
         "folder.json: is a folder"},
        {"name that is a number", entry(std::string(R"({"name": 5, "file": "one.json", "flag": )") + kFlag + "}"),
         "language 1: \"name\" must be a text"},
        {"aspect that is text", entry(R"({"name": "X", "file": "one.json", "flag": {"aspect": "wide", "shapes": []}})"),
         "language 1 (X): \"aspect\" must be a number"},
        {"rows past 32 bits", entry(R"({"name": "X", "file": "one.json", "flag": {"shapes": [{"kind": "dots", "box": [0,0,1,1], "color": "#FFFFFF", "rows": 4294967297, "columns": 1, "radius": 0.1}]}})"),
         "flag shape 1: \"rows\" is 4294967297"},
        {"radius past double", entry(R"({"name": "X", "file": "one.json", "flag": {"shapes": [{"kind": "disc", "center": [0.5, 0.5], "radius": 1e400, "color": "#FFFFFF"}]}})"),
         "languages.json: not valid JSON"},
        {"box of texts", entry(R"({"name": "X", "file": "one.json", "flag": {"shapes": [{"kind": "rect", "box": ["a", 0, 1, 1], "color": "#FFFFFF"}]}})"),
         "must be a number"},
        {"deep list", std::string(R"({"languages": )") + std::string(100000, '[') + std::string(100000, ']') + "}",
         "nested deeper than"},
        // Every part of every flag is painted at the menu's start: the work is bounded, not only the sizes.
        {"one grid of dots past a flag's parts", entry(std::string(R"({"name": "X", "file": "one.json", "flag": )") + Flag({Dots(100, 100)}) + "}"),
         "language 1 (X): flag shape 1: brings the flag to 10000 parts, more than the 500 a flag may have"},
        {"grids that add up past a flag's parts",
         entry(std::string(R"({"name": "X", "file": "one.json", "flag": )") + Flag({Dots(15, 15), Dots(15, 15), Dots(15, 15)}) + "}"),
         "language 1 (X): flag shape 3: brings the flag to 675 parts"},
        {"flags that add up past the list's parts", ManyLanguages(3, Flag({Dots(20, 20), Dots(5, 10)})),
         "language 3 (L3): brings the flags of the list to 1350 parts, more than the 1000"},
    };
    // The lists from ManyLanguages name these files. They are complete, so only the flags can be
    // at fault.
    for (int i = 1; i <= 3; ++i) Write("l" + std::to_string(i) + ".json", CompleteFile().dump());
    // This name exists but is a folder, which must be told apart from two.json, which is not there
    // at all.
    fs::create_directory(dir_ / "folder.json");
    for (const Case& c : cases) {
        // Replaces the list of the row before; the text files stay the same for all rows.
        Write("languages.json", c.list);
        std::string err = Load();
        EXPECT_NE(err.find(c.expected), std::string::npos) << c.what << ": " << err;
    }
}

TEST_F(LanguageListFixture, FlagsAtTheirLimitsLoad) {
    for (int i = 1; i <= 2; ++i) Write("l" + std::to_string(i) + ".json", CompleteFile().dump());
    // Each flag adds up to exactly 500: 400 and 90 dots, 1 rectangle and 9 stripes, one per
    // colour.
    Write("languages.json", ManyLanguages(2, Flag({Dots(20, 20), Dots(10, 9), R"({"kind": "rect", "box": [0, 0, 1, 1], "color": "#102030"})",
                                                  R"({"kind": "stripes", "colors": ["#FFFFFF", "#000000", "#FFFFFF", "#000000", "#FFFFFF", "#000000", "#FFFFFF", "#000000", "#FFFFFF"]})"})));
    LanguageSet set;
    ASSERT_EQ(LoadLanguageSet(dir_, set), "");  // 500 parts each, 1000 in all
    ASSERT_EQ(set.infos.size(), 2u);
    std::size_t parts = 0;
    // Summed from the shapes as loaded, which shows that the fixture sits right on the limit and
    // not below it.
    for (const FlagShape& s : set.infos[1].flag.shapes) parts += FlagParts(s);
    EXPECT_EQ(parts, kMaxFlagParts);
}

TEST_F(LanguageListFixture, BrokenLanguageFileStopsTheWholeSet) {
    auto broken = CompleteFile();
    // The first language is complete, so the failure comes from the second alone, and Load also
    // checks that the good one did not slip into the caller's set.
    broken.erase("go");
    Write("two.json", broken.dump());
    Write("languages.json", std::string(R"({"languages": [{"name": "A", "file": "one.json", "flag": )") + kFlag +
                                R"(}, {"name": "B", "file": "two.json", "flag": )" + kFlag + "}]}");
    std::string err = Load();
    EXPECT_NE(err.find((dir_ / "two.json").string() + ": missing key \"go\""), std::string::npos) << err;
}

TEST_F(LanguageListFixture, FlagShapesAreRead) {
    Write("languages.json", R"({"languages": [{"name": "A", "file": "one.json", "flag": {"aspect": 2, "shapes": [
        {"kind": "stripes", "direction": "vertical", "colors": ["#FF0000", "#00FF00"], "weights": [1, 3]},
        {"kind": "disc", "center": [0.25, 0.5], "radius": 0.2, "color": "#0000FF80"},
        {"kind": "dots", "box": [0, 0, 0.5, 0.5], "rows": 2, "columns": 3, "radius": 0.01, "color": "#FFFFFF"}]}}]})");
    LanguageSet set;
    ASSERT_EQ(LoadLanguageSet(dir_, set), "");
    const FlagDescription& f = set.infos[0].flag;
    EXPECT_FLOAT_EQ(f.aspect, 2);
    ASSERT_EQ(f.shapes.size(), 3u);
    EXPECT_TRUE(f.shapes[0].vertical);
    // A colour of six hex digits is fully opaque.
    EXPECT_EQ(f.shapes[0].colors[1], Color(0, 1, 0, 1));
    // The weights stay as written and are not scaled to a sum of 1.
    EXPECT_FLOAT_EQ(f.shapes[0].weights[1], 3);
    EXPECT_EQ(f.shapes[1].kind, FlagShape::Kind::Disc);
    // With eight digits the last two are the alpha: hex 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(f.shapes[1].colors[0].a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(f.shapes[2].columns, 3);
}

}  // namespace
