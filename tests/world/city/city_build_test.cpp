// The city built from the committed plan: the same on every build, and whole.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/core/paths.h"
#include "world/city/city_builder.h"
#include "world/city/plan_loader.h"

namespace tt::city {
namespace {

// Saved car places and the map refer to this city: a change to the plan or to
// the way it is built shows here first. Update the value with the change.
constexpr std::uint64_t kCityHash = 0x9c01664be714a2c4ull;

TEST(CityBuild, HashesTheSameOnEveryBuild) {
    CityPlan plan;
    std::string error;
    ASSERT_TRUE(LoadPlan(Paths::ContentDir() / "city" / "plan.json", plan, error)) << error;
    BuiltCity a = BuildCity(plan);
    CityBuilder stepped(plan);
    int steps = 0;
    float last = 0;
    while (stepped.Step()) {
        ++steps;
        EXPECT_GT(stepped.Progress(), last);
        last = stepped.Progress();
    }
    BuiltCity b = stepped.Take();
    EXPECT_GT(steps, 10) << "the build comes in slices the loading screen can show";
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_EQ(a.hash, HashCity(a));
    char shown[32];
    std::snprintf(shown, sizeof shown, "0x%016llxull", static_cast<unsigned long long>(a.hash));
    EXPECT_EQ(a.hash, kCityHash) << "the built city changed; its hash is now " << shown;
    EXPECT_EQ(a.pieces.size(), plan.blocks.size() + 2);
    for (const CityPiece& piece : a.pieces) {
        std::string why;
        EXPECT_TRUE(piece.mesh->Validate(&why)) << piece.name << ": " << why;
    }
    EXPECT_FALSE(a.props.empty());
}

}  // namespace
}  // namespace tt::city
