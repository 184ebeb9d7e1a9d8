// The dealership and the workshop played by scripts on the real program: from
// the menu into the shop, browse, buy a car and drive off with it; then into
// the workshop's zone, a power level and a paint job, and back to the city.
// The money goes down by exactly the prices.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/app/program_run.h"

namespace tt::test {
namespace {

nlohmann::json ReadContent(const std::string& file) {
    std::ifstream in(std::string(TT_CONTENT) + "/" + file);
    return nlohmann::json::parse(in);
}

int Play(const SaveDir& dir, const char* script) {
    std::string out;
    int status = RunProgram("--headless --seed 1 --frames 9000 --save-dir " + dir.path.string() + " --input " +
                                TT_SCRIPTS + "/" + script,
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

}  // namespace
}  // namespace tt::test
