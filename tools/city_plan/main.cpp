// torquetown-city-plan [OUT]: draws the city from its fixed seed, proves it
// sound with the game's own validator and writes it (default
// content/city/plan.json of the source tree).
#include <cstdio>
#include <fstream>

#include "platform/core/paths.h"
#include "tools/city_plan/places.h"
#include "tools/city_plan/plan_writer.h"
#include "tools/city_plan/road_network.h"
#include "world/city/plan_validator.h"

int main(int argc, char** argv) {
    using namespace tt;
    std::filesystem::path out = argc > 1 ? std::filesystem::path(argv[1]) : Paths::ContentDir() / "city" / "plan.json";
    city::CityPlan plan;
    plan.boundsM = {-300, -260, 300, 240};
    // The constant seed makes each run draw the same floors and lot seeds; another value changes
    // them across the city.
    cityplan::Dice dice(20240611u);
    cityplan::LaneIndex lanes = cityplan::BuildRoadNetwork(plan);
    // Must come before BuildPlaces, which sets houses and zones on the spots found here.
    cityplan::Spots spots = cityplan::BuildDistricts(plan, dice);
    cityplan::BuildPlaces(plan, spots, lanes);
    // Checked before the output is opened, so a plan with faults leaves an existing file as it was
    // and the program returns 1.
    std::vector<std::string> faults = city::ValidatePlan(plan);
    for (const std::string& f : faults) std::fprintf(stderr, "city plan: %s\n", f.c_str());
    if (!faults.empty()) return 1;
    std::filesystem::create_directories(out.parent_path());
    std::ofstream file(out);
    file << cityplan::WritePlanJson(plan);
    // A failed open leaves the stream in a failed state, so this one test after writing covers
    // opening as well.
    if (!file) {
        std::fprintf(stderr, "city plan: cannot write %s\n", out.string().c_str());
        return 1;
    }
    std::printf("%s: %zu streets, %zu lanes, %zu intersections, %zu blocks, %zu places\n", out.string().c_str(),
                plan.streets.size(), plan.lanes.size(), plan.intersections.size(), plan.blocks.size(), plan.places.size());
    return 0;
}
