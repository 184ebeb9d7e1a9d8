// The catalogue as authored loads, and a catalogue that breaks a rule the game
// relies on is refused with the file and the entry in the message.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "cars/catalogue.h"
#include "cars/performance_lists.h"
#include "platform/core/paths.h"

namespace tt {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

fs::path ContentCatalogue() { return Paths::ContentDir() / "catalogue"; }

TEST(Catalogue, AuthoredContentLoadsAndKeepsItsRules) {
    CatalogueData data;
    std::string error;
    ASSERT_TRUE(LoadCatalogue(ContentCatalogue(), data, error)) << error;
    ASSERT_GE(data.cars.size(), 10u);
    int special = 0;
    // Position, ID and name are tied together: entry 0 has ID 0 and is called car1. Templates are
    // looked up by ID while tuning is stored by name, so a gap in the row would mix cars up.
    for (size_t i = 0; i < data.cars.size(); ++i) {
        const Cars& c = data.cars[i];
        const PackParts& p = c.packParts;
        SCOPED_TRACE(p.nameCar);
        EXPECT_EQ(c.ID, static_cast<int>(i));
        EXPECT_EQ(p.nameCar, "car" + std::to_string(i + 1));
        ASSERT_NE(p.wheels, nullptr);
        EXPECT_LT(p.defaultWheel, static_cast<int>(p.wheels->wheels.size()));
        for (const PerformanceList& row : kPerformanceTable) {
            const char* list = row.name;
            const auto* levels = p.PerformanceList(list);
            ASSERT_NE(levels, nullptr);
            EXPECT_GE(levels->size(), 4u) << list;
            EXPECT_LE(levels->size(), 8u) << list;
        }
        // The shop's bars: power and speed up to about 300, sprint and clutch 0 … 1.
        for (const auto& l : p.power) EXPECT_LE(l.Value, 310);
        for (const auto& l : p.velocity) EXPECT_LE(l.Value, 350);  // the fastest levels fill the bar
        for (const auto& l : p.brake) EXPECT_LE(l.Value, 4000);
        if (p.SoundBox) {
            EXPECT_FALSE(p.Sounds.empty());
        }
        // A bool adds 1 for each such car, so the total below demands exactly one car owned from
        // the start.
        special += c.ownedFromStart;
        // Checked in one direction only: text saying rear requires RWD, but an RWD car may
        // describe itself in other words.
        if (c.tractionInfo == "rear") {
            EXPECT_EQ(c.traction, "RWD");
        }
    }
    EXPECT_EQ(special, 1);
    // Every car stands in the showroom in a colour of its own, not two alike.
    for (size_t i = 0; i < data.cars.size(); ++i)
        for (size_t j = i + 1; j < data.cars.size(); ++j) {
            Color a = data.cars[i].packParts.stockPaint, b = data.cars[j].packParts.stockPaint;
            // The distance is the sum of the three channel differences. (1, 0, 0) against (0.9,
            // 0.1, 0) gives 0.2 and counts as alike; a single channel 0.3 apart is enough to pass.
            float apart = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            EXPECT_GT(apart, 0.25f) << data.cars[i].packParts.nameCar << " and " << data.cars[j].packParts.nameCar;
        }
    // The starter is the cheapest car that has to be bought.
    for (const Cars& c : data.cars)
        if (!c.ownedFromStart) {
            EXPECT_LE(data.cars[0].price, c.price);
        }
}

// Each list filled here gets a different length, so a name that led to the wrong one would show as
// a wrong size. Names are matched letter for letter, capitals included, and asking PartsList for a
// performance list such as power gives null.
TEST(Catalogue, LookupByFieldName) {
    PackParts p;
    p.spoiler.resize(2);
    p.backskirt.resize(3);
    p.extra.resize(4);
    p.power.resize(5);
    p.brake.resize(6);
    EXPECT_EQ(p.PartsList("spoiler"), &p.spoiler);
    EXPECT_EQ(p.PartsList("backskirt")->size(), 3u);
    EXPECT_EQ(p.PartsList("extra")->size(), 4u);
    EXPECT_EQ(p.PerformanceList("power")->size(), 5u);
    EXPECT_EQ(p.PerformanceList("brake")->size(), 6u);
    EXPECT_EQ(p.PartsList("power"), nullptr);
    EXPECT_EQ(p.PartsList("Spoiler"), nullptr);
    EXPECT_EQ(p.PerformanceList("turbo"), nullptr);
    for (const char* slot : kPartSlots) EXPECT_NE(p.PartsList(slot), nullptr) << slot;
}

// A copy of the authored catalogue with one file changed.
struct Broken {
    const char* what;
    const char* file;
    std::function<void(Json&)> edit;
    std::vector<const char*> message;  // every piece must be in the error
};

class BrokenCatalogue : public ::testing::TestWithParam<Broken> {};

// Copies the real catalogue, spoils one file and loads the copy, so the refusal can only come from
// that edit. This holds as long as the authored content itself loads, which the first test checks.
TEST_P(BrokenCatalogue, IsRefusedNamingFileAndEntry) {
    const Broken& b = GetParam();
    // The process number keeps runs side by side out of each other's folder; remove_all then
    // clears what a run that stopped early left behind.
    fs::path dir = fs::temp_directory_path() / ("tt_catalogue_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(ContentCatalogue(), dir, fs::copy_options::recursive);
    {
        std::ifstream in(dir / b.file);
        Json j = Json::parse(in);
        b.edit(j);
        // The stream is a temporary that closes at the end of the statement, so the whole text is
        // written out before the loader opens the file.
        std::ofstream(dir / b.file) << j.dump(1);
    }
    CatalogueData data;
    std::string error;
    EXPECT_FALSE(LoadCatalogue(dir, data, error));
    for (const char* piece : b.message) EXPECT_NE(error.find(piece), std::string::npos) << error;
    // A refused catalogue must hand back no cars at all, even when the spoiled entry comes after
    // others that were fine.
    EXPECT_TRUE(data.cars.empty());
    fs::remove_all(dir);
}

// The expected pieces follow two ways of counting. Extras and Sounds are numbered from 1, as their
// codes are, so j["extra"][1] is reported as extra 2; levels and cars are numbered from 0, so
// j["brake"][2] is brake level 2 and j["cars"][4] is car 4 (car5). Each case needs a text of its
// own, since it becomes the test's name.
INSTANTIATE_TEST_SUITE_P(
    Rules, BrokenCatalogue,
    ::testing::Values(
        Broken{"code off its position", "packs/car2.json", [](Json& j) { j["extra"][1]["code"] = 5; },
               {"packs/car2.json", "extra 2", "CodIndex 5", "position 2"}},
        Broken{"sound code off its position", "packs/car1.json", [](Json& j) { j["Sounds"][0]["code"] = 2; },
               {"packs/car1.json", "Sounds 1", "CodIndex 2"}},
        Broken{"empty wheel set", "wheels.json", [](Json& j) { j["sets"][0]["wheels"] = Json::array(); },
               {"wheels.json", "set \"street\"", "no wheel"}},
        Broken{"level list with no entry", "packs/car3.json", [](Json& j) { j["sprint"] = Json::array(); },
               {"packs/car3.json", "\"sprint\"", "no level"}},
        Broken{"level without a value", "packs/car1.json", [](Json& j) { j["brake"][2].erase("value"); },
               {"packs/car1.json", "brake level 2", "missing \"value\""}},
        Broken{"power level of 0", "packs/car2.json", [](Json& j) { j["power"][1]["value"] = 0; },
               {"packs/car2.json", "power level 1", "\"value\""}},
        Broken{"sprint level of 0", "packs/car3.json", [](Json& j) { j["sprint"][0]["value"] = 0; },
               {"packs/car3.json", "sprint level 0", "\"value\""}},
        Broken{"brake level of 0", "packs/car1.json", [](Json& j) { j["brake"][0]["value"] = 0; },
               {"packs/car1.json", "brake level 0", "\"value\""}},
        Broken{"unknown traction", "cars.json", [](Json& j) { j["cars"][4]["traction"] = "XWD"; },
               {"cars.json", "car 4 (car5)", "XWD", "FWD, RWD, AWD, 4WD"}},
        Broken{"stock wheel outside its set", "packs/car4.json", [](Json& j) { j["defaultWheel"] = 40; },
               {"packs/car4.json", "defaultWheel"}},
        Broken{"unknown wheel set", "packs/car5.json", [](Json& j) { j["wheels"] = "hovercraft"; },
               {"packs/car5.json", "hovercraft"}},
        Broken{"conflict with no such extra", "packs/car4.json", [](Json& j) { j["extra"][0]["conflicts"] = {99}; },
               {"packs/car4.json", "extra 1", "99"}},
        Broken{"eleven extras", "packs/car2.json",
               [](Json& j) {
                   j["extra"] = Json::array();
                   for (int i = 0; i < 11; ++i) j["extra"].push_back({{"model", "antenna"}, {"price", 1}});
               },
               {"packs/car2.json", "\"extra\"", "at most 10"}},
        Broken{"car without its drive description", "packs/car6.json", [](Json& j) { j.erase("drive"); },
               {"packs/car6.json", "missing \"drive\""}},
        Broken{"grip no tyre has", "packs/car2.json", [](Json& j) { j["drive"]["tyreGripMu"] = 4; },
               {"packs/car2.json", "drive", "\"tyreGripMu\" is 4"}},
        Broken{"gears too short for the fastest level", "packs/car7.json", [](Json& j) { j["drive"]["finalDrive"] = 7; },
               {"packs/car7.json", "drive", "top gear reaches", "\"velocity\" level"}},
        Broken{"ID off its position", "cars.json", [](Json& j) { j["cars"][3]["ID"] = 7; },
               {"cars.json", "car 3", "ID 7"}},
        Broken{"name that does not match the ID", "cars.json", [](Json& j) { j["cars"][2]["packParts"] = "car9"; },
               {"cars.json", "car 2", "\"car3\""}},
        Broken{"price that is text", "cars.json", [](Json& j) { j["cars"][1]["price"] = "cheap"; },
               {"cars.json", "car 1 (car2)", "\"price\""}},
        Broken{"bad paint", "packs/car6.json", [](Json& j) { j["body"]["paint"] = "red"; },
               {"packs/car6.json", "body", "paint"}},
        Broken{"sound items in a car with no trunk at the back", "packs/car10.json",
               [](Json& j) {
                   // The sound item is given code 1, which fits its position, so the code rule is
                   // met and the missing rear trunk is what gets reported.
                   j["body"]["style"] = "supercar";
                   j["SoundBox"] = true;
                   j["Sounds"] = Json::array({{{"model", "box_twin"}, {"price", 100}, {"code", 1}}});
               },
               {"packs/car10.json", "\"Sounds\"", "supercar", "no trunk that opens at the back"}}),
    [](const auto& info) {
        // gtest allows only letters, digits and underscores in this name, so "brake level of 0"
        // becomes brake_level_of_0. The cast matters: isalnum is undefined for a negative char.
        std::string n = info.param.what;
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

// Values the JSON library itself would stop on or wrap, and files that are not
// files: each gives the named message, never an abort or a wrong number.
TEST(Catalogue, MalformedValuesAreRefusedNamingFileAndEntry) {
    struct Case {
        const char* what;
        const char* file;
        std::function<void(Json&)> edit;  // marks the spot with the text "RAW"
        // Left empty when the edit alone makes the fault; then no marker is in the text and
        // nothing is replaced.
        std::string raw;                  // what replaces "RAW" in the file
        std::vector<const char*> message;
    };
    // 200,000 brackets that are valid JSON by themselves. Code that goes one call deeper per level
    // could run out of stack on them, so the loader has to stop at a depth limit.
    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Some of these numbers would look harmless once converted. 4294967297 is 2^32 + 1 and cut to
    // 32 bits becomes 1, the code of an extra that exists; 18446744073709551615 read as signed
    // 64-bit becomes -1. 1e300 is far above the largest float, about 3.4e38, and 1e400 is too
    // large even for a double.
    const Case cases[] = {
        {"1e400 as a price", "packs/car3.json", [](Json& j) { j["spoiler"][0]["price"] = "RAW"; }, "1e400",
         {"packs/car3.json", "not valid JSON", "1e400"}},
        {"conflict code past 32 bits", "packs/car4.json", [](Json& j) { j["extra"][1]["conflicts"] = {"RAW"}; },
         "4294967297", {"packs/car4.json", "extra 2", "4294967297", "names no extra"}},
        {"price of 2^64-1", "cars.json", [](Json& j) { j["cars"][1]["price"] = "RAW"; }, "18446744073709551615",
         {"cars.json", "car 1 (car2)", "\"price\" is 18446744073709551615"}},
        {"level value past float", "packs/car2.json", [](Json& j) { j["power"][1]["value"] = "RAW"; }, "1e300",
         {"packs/car2.json", "power level 1", "\"value\""}},
        {"deep nesting in the body", "packs/car5.json", [](Json& j) { j["body"]["extra"] = "RAW"; }, deep,
         {"packs/car5.json", "nested deeper than"}},
        {"deep nesting in conflicts", "packs/car4.json", [](Json& j) { j["extra"][0]["conflicts"] = "RAW"; }, deep,
         {"packs/car4.json", "nested deeper than"}},
        {"text as a conflict", "packs/car4.json", [](Json& j) { j["extra"][0]["conflicts"] = {"two"}; }, "",
         {"packs/car4.json", "extra 1", "names no extra"}},
        {"rim listed twice", "wheels.json", [](Json& j) { j["rims"].push_back(j["rims"][0]); }, "",
         {"wheels.json", "is listed twice"}},
        {"wheel set listed twice", "wheels.json", [](Json& j) { j["sets"].push_back(j["sets"][0]); }, "",
         {"wheels.json", "set \"street\"", "listed twice"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path dir = fs::temp_directory_path() / ("tt_catalogue_raw_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::copy(ContentCatalogue(), dir, fs::copy_options::recursive);
        std::ifstream in(dir / c.file);
        Json j = Json::parse(in);
        c.edit(j);
        std::string text = j.dump(1);
        // The search includes the quotes, five characters in all, so a bare token takes the place
        // of the string: "price": "RAW" turns into "price": 1e400. It is done on the text because
        // a Json number could not hold such a value as written.
        if (auto at = text.find("\"RAW\""); at != std::string::npos) text.replace(at, 5, c.raw);
        std::ofstream(dir / c.file) << text;
        CatalogueData data;
        std::string error;
        EXPECT_FALSE(LoadCatalogue(dir, data, error));
        for (const char* piece : c.message) EXPECT_NE(error.find(piece), std::string::npos) << error;
        // Matters most for the deep cases, where the offending value alone is 200,000 characters
        // long.
        EXPECT_LT(error.size(), 400u) << "the message must not carry the document";
        EXPECT_TRUE(data.cars.empty());
        fs::remove_all(dir);
    }
}

// A path that exists but is a folder gets a message of its own, apart from the one for a file that
// cannot be read.
TEST(Catalogue, PackThatIsAFolderIsNamed) {
    fs::path dir = fs::temp_directory_path() / ("tt_catalogue_dir_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(ContentCatalogue(), dir, fs::copy_options::recursive);
    // The file goes first, since create_directory does not replace a file of that name.
    fs::remove(dir / "packs" / "car7.json");
    fs::create_directory(dir / "packs" / "car7.json");
    CatalogueData data;
    std::string error;
    EXPECT_FALSE(LoadCatalogue(dir, data, error));
    EXPECT_NE(error.find("packs/car7.json: is a folder"), std::string::npos) << error;
    fs::remove_all(dir);
}

TEST(Catalogue, FileThatIsNotJsonIsNamed) {
    fs::path dir = fs::temp_directory_path() / ("tt_catalogue_json_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(ContentCatalogue(), dir, fs::copy_options::recursive);
    // Cut off after a comma with the object still open, as a half-written file would be.
    std::ofstream(dir / "packs" / "car7.json") << "{ \"nameCar\": \"car7\", ";
    CatalogueData data;
    std::string error;
    EXPECT_FALSE(LoadCatalogue(dir, data, error));
    EXPECT_NE(error.find("packs/car7.json"), std::string::npos) << error;
    EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
    // The same folder serves a second case: with the file gone the loader must say that it cannot
    // be read, not that its JSON is invalid.
    fs::remove(dir / "packs" / "car7.json");
    EXPECT_FALSE(LoadCatalogue(dir, data, error));
    EXPECT_NE(error.find("packs/car7.json: cannot be read"), std::string::npos) << error;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tt
