/*
 * Writes each place of a plan as one JSON object on its own line, in plan order; ordered_json
 * keeps the keys in the order given here.
 */
#include "world/city/place_lines.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "world/city/plan_names.h"

namespace tt::city {

std::string PlaceLines(const CityPlan& plan) {
    // Rounds in double, the type the JSON stores: 3.14f widened unrounded would print as
    // 3.140000104904175.
    auto shortened = [](float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; };
    auto triple = [&](const Vec3& v) { return nlohmann::ordered_json::array({shortened(v.x), shortened(v.y), shortened(v.z)}); };
    std::string out;
    for (const PlaceDesc& p : plan.places) {
        nlohmann::ordered_json line{{"kind", NameOf(p.kind)}, {"name", p.name}, {"position", triple(p.positionM)},
                                    {"size", triple(p.sizeM)}, {"yawDeg", shortened(p.yawDeg)}};
        out += line.dump() + "\n";
    }
    return out;
}

}  // namespace tt::city
