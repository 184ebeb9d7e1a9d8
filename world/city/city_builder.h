// Builds the city's meshes, props and solids from the plan in slices, so the
// loading screen can show real progress: ground, markings, then one block a
// step. The result is the same on every build and hashes to the same value.
#pragma once

#include <memory>

#include "world/city/city_ground.h"
#include "world/city/city_pieces.h"
#include "world/city/plan.h"

namespace tt::city {

class CityBuilder {
public:
    explicit CityBuilder(const CityPlan& plan);
    // One slice of the work; false once everything is built.
    bool Step();
    float Progress() const { return static_cast<float>(done_) / static_cast<float>(total_); }
    bool Done() const { return done_ >= total_; }
    // The built city (after the last step); the builder is spent.
    BuiltCity Take();

private:
    void Finish();
    const CityPlan& plan_;
    CityGround ground_;
    BuiltCity city_;
    int done_ = 0, total_ = 0;
};

// All steps at once.
BuiltCity BuildCity(const CityPlan& plan);
// FNV-1a over every vertex, index, colour, prop and solid, positions to the millimetre.
std::uint64_t HashCity(const BuiltCity& city);

}  // namespace tt::city
