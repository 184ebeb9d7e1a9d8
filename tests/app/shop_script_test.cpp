// The dealership and the workshop played by scripts on the real program: from
// the menu into the shop, browse, buy a car and drive off with it; then into
// the workshop's zone, a power level and a paint job, and back to the city.
// The money goes down by exactly the prices. Last, a full tuning of the
// hatchback in the workshop on its own: body part, rims, extras, stance and a
// speaker box, then out to the city.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "cars/body_shape.h"
#include "tests/app/program_run.h"

namespace tt::test {
namespace {

nlohmann::json ReadContent(const std::string& file) {
    std::ifstream in(std::string(TT_CONTENT) + "/" + file);
    return nlohmann::json::parse(in);
}

int Play(const SaveDir& dir, const char* script, const std::string& extra = "") {
    std::string out;
    int status = RunProgram("--headless --seed 1 --frames 9000 --save-dir " + dir.path.string() + extra +
                                " --input " + TT_SCRIPTS + "/" + script,
                            out);
    EXPECT_EQ(status, 0) << out;
    return status;
}

TEST(ShopScript, BuyACarDriveItToTheWorkshopTuneAndPaintIt) {
    const int carPrice = ReadContent("catalogue/cars.json")["cars"][1]["price"];
    const int levelPrice = ReadContent("catalogue/packs/car2.json")["power"][1]["price"];
    const int bodyPaintPrice = 1000;  // the workshop's price of a body paint job
    const int start = 60000;

    SaveDir dir("shop-script");
    dir.Open()->SetInt("Money", start);
    ASSERT_EQ(Play(dir, "shop_buy.txt"), 0);
    {
        auto s = dir.Read();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->GetInt("car2Buy"), 1);
        EXPECT_EQ(s->GetInt("currentCar"), 1);
        EXPECT_EQ(s->GetInt("car1On"), 1) << "the city placed the chosen car";
        EXPECT_EQ(s->GetInt("Money"), start - carPrice);
    }

    // The drive across the city to the workshop is long: the car is moved onto
    // the street beside the workshop's zone, facing it, and the traffic is off.
    {
        auto s = dir.Open();
        s->SetInt("traffic", 0);
        s->SetVector3("car1Pos", {238, 0.6f, 93.25f});
        s->SetRotation("car1Rot", glm::angleAxis(glm::radians(-90.0f), Vec3(0, 1, 0)));
    }
    ASSERT_EQ(Play(dir, "workshop_visit.txt"), 0);
    auto s = dir.Read();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetInt("car2power"), 1);
    Color body = s->GetColor("car2Mat", Color(0, 0, 0, 0));
    EXPECT_NEAR(body.r, 0xE5 / 255.0f, 1e-3f);
    EXPECT_NEAR(body.g, 0x48 / 255.0f, 1e-3f);
    EXPECT_NEAR(body.b, 0x4D / 255.0f, 1e-3f);
    EXPECT_FLOAT_EQ(s->GetFloat("car2Met", -1), 0) << "bought in the metallic finish";
    EXPECT_FLOAT_EQ(s->GetFloat("car2Glo", -1), 1);
    EXPECT_EQ(s->GetInt("Money"), start - carPrice - levelPrice - bodyPaintPrice);
    Vec3 at = s->GetVector3("car1Pos", Vec3(0));
    EXPECT_NEAR(at.x, 233, 5) << "back in the city where the zone stored the car";
    EXPECT_NEAR(at.z, 93.25f, 3);
}

TEST(ShopScript, APromotionGivesItsOwnCarEvenWhenThePlayerBrowsesOnAtOnce) {
    ::setenv("TT_LINK_OPENER", "true", 1);  // no browser in a test
    const nlohmann::json list = ReadContent("catalogue/cars.json")["cars"];
    // The two promotion cars are the dearest two that can be bought.
    auto nameOf = [&](const std::string& title) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]["title"] == title) return "car" + std::to_string(i + 1);
        ADD_FAILURE() << title << " is not in the catalogue";
        return std::string();
    };
    SaveDir dir("shop-promotions");
    dir.Open()->SetInt("Money", 1000);
    ASSERT_EQ(Play(dir, "shop_promotions.txt"), 0);
    ::unsetenv("TT_LINK_OPENER");
    auto s = dir.Read();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetInt(nameOf("Vireo") + "Buy"), 1) << "the Instagram car";
    EXPECT_EQ(s->GetInt(nameOf("Arcanza") + "Buy"), 1) << "the YouTube car";
    EXPECT_FALSE(s->HasKey(nameOf("Gravel") + "Buy")) << "shown when the link came back, not given";
    EXPECT_EQ(s->GetInt("Money"), 1000);
}

TEST(ShopScript, TheMoneyVideoUnderTheBalancePaysOnlyWhenAVideoIsReady) {
    struct Case {
        const char* what;
        const char* script;
        const char* fill;  // the chance each local network has a video
        int paid;
    } cases[] = {{"tapped", "shop_money_video.txt", "1", 250},
                 {"tapped with no video anywhere: greyed", "shop_money_video.txt", "0", 0},
                 {"by the keys", "shop_money_video_keys.txt", "1", 250},
                 {"by the gamepad", "shop_money_video_pad.txt", "1", 250}};
    ::setenv("TT_ADS_LOAD_SECONDS", "0.5", 1);
    ::setenv("TT_ADS_VIDEO_SECONDS", "1", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::setenv("TT_ADS_FILL_1", c.fill, 1);
        ::setenv("TT_ADS_FILL_2", c.fill, 1);
        SaveDir dir("money-video");
        ASSERT_EQ(Play(dir, c.script), 0);
        auto s = dir.Read();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->GetInt("Money"), 10000 + c.paid) << "a fresh game's 10000 and the video";
    }
    for (const char* name : {"TT_ADS_LOAD_SECONDS", "TT_ADS_VIDEO_SECONDS", "TT_ADS_FILL_1", "TT_ADS_FILL_2"})
        ::unsetenv(name);
}

// A catalogue entry's stored code: its own, else its place in the list from 1.
int CodeOf(const nlohmann::json& list, int index) { return list[index].value("code", index + 1); }

TEST(ShopScript, FullTuningInTheWorkshopIsPaidToTheUnitAndRidesIntoTheCity) {
    const nlohmann::json pack = ReadContent("catalogue/packs/car1.json");
    const nlohmann::json rims = ReadContent("catalogue/wheels.json");
    // The second wheel of the car's set, at the set's rim price and the car's factor.
    std::string rimModel;
    for (const auto& set : rims["sets"])
        if (set["name"] == pack["wheels"]) rimModel = set["wheels"][1];
    ASSERT_FALSE(rimModel.empty());
    int rimPrice = 0;
    for (const auto& r : rims["rims"])
        if (r["model"] == rimModel) rimPrice = static_cast<int>(pack["WheelsPrice"].get<float>() * r["price"].get<int>());
    ASSERT_GT(rimPrice, 0);
    const int spoiler = pack["spoiler"][0]["price"], fog = pack["extra"][0]["price"],
              antenna = pack["extra"][1]["price"], box = pack["Sounds"][0]["price"];
    ASSERT_FALSE(pack["Sounds"][0].value("isCover", false)) << "the first sound item is a speaker box";
    cars::BodyShape body;
    std::string error;
    ASSERT_TRUE(cars::ParseBody(pack["body"].dump(), body, error)) << error;

    const int start = 20000;
    SaveDir dir("workshop-tune");
    {
        auto s = dir.Open();
        s->SetInt("Money", start);
        s->SetInt("currentCar", 0);
        s->SetInt("traffic", 0);
    }
    ASSERT_EQ(Play(dir, "workshop_tune.txt", " --scene Tuning"), 0);
    auto s = dir.Read();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetInt("Money"), start - spoiler - rimPrice - fog - antenna - box);
    EXPECT_EQ(s->GetInt("car1spoiler"), CodeOf(pack["spoiler"], 0));
    EXPECT_EQ(s->GetInt("car1spoiler1"), 1);
    EXPECT_EQ(s->GetInt("car1wheel"), 2);
    EXPECT_EQ(s->GetInt("car1wheel2"), 1);
    for (int k : {0, 1}) {
        const int code = CodeOf(pack["extra"], k);
        EXPECT_EQ(s->GetInt("car1extra" + std::to_string(k + 1)), 1) << "extra " << k + 1 << " owned";
        EXPECT_EQ(s->GetInt("car1extraIns" + std::to_string(code)), 1) << "extra " << k + 1 << " installed";
    }
    EXPECT_FALSE(s->HasKey("car1extra3"));
    EXPECT_EQ(s->GetInt("car1sound"), CodeOf(pack["Sounds"], 0));
    EXPECT_EQ(s->GetInt("car1sound1"), 1);
    // Two steps of 2 cm below the springs' stock travel, on both axles.
    EXPECT_NEAR(s->GetFloat("car1height0", -1), body.suspensionTravel - 0.04f, 1e-4f);
    EXPECT_NEAR(s->GetFloat("car1height1", -1), body.suspensionTravel - 0.04f, 1e-4f);
    EXPECT_EQ(s->GetInt("car0On"), 1) << "the city placed the tuned car";
}

}  // namespace
}  // namespace tt::test
