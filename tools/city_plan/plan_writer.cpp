/*
 * Turns a finished CityPlan into JSON text. WritePlanJson first builds one tree, section by
 * section, with helpers that round coordinates, sizes and angles, then prints the top level by
 * hand. The ordered JSON type keeps keys in insertion order, so the order of the statements here
 * is the order in the file.
 */
#include "tools/city_plan/plan_writer.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "world/city/plan_names.h"

namespace tt::cityplan {
namespace {

using Json = nlohmann::ordered_json;

// Centimetres are plenty; short numbers keep the file readable and diffable.
double Short(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }
Json Point(Vec2 p) { return Json::array({Short(p.x), Short(p.y)}); }
Json Point(Vec3 p) { return Json::array({Short(p.x), Short(p.y), Short(p.z)}); }
template <class P>
Json Points(const std::vector<P>& points) {
    // Starts as an array so that an empty list is written as [] rather than null.
    Json out = Json::array();
    for (const P& p : points) out.push_back(Point(p));
    return out;
}

Json Place(const city::PlaceDesc& p) {
    Json j{{"kind", city::NameOf(p.kind)}, {"name", p.name}, {"positionM", Point(p.positionM)},
           {"yawDeg", Short(p.yawDeg)}, {"sizeM", Point(p.sizeM)}};
    if (p.number) j["number"] = p.number;
    if (p.price) j["price"] = p.price;
    if (p.value) j["value"] = p.value;
    if (p.value2) j["value2"] = p.value2;
    // -1 means no lane while 0 is a real index, so this test differs from the ones above, which
    // leave out zeros. House 0, for instance, is written without a number.
    if (p.lane >= 0) j["lane"] = p.lane;
    if (!p.scene.empty()) j["scene"] = p.scene;
    if (!p.generator.empty()) j["generator"] = p.generator;
    if (!p.variant.empty()) j["variant"] = p.variant;
    if (!p.textKey.empty()) j["textKey"] = p.textKey;
    if (p.kind == city::PlaceKind::Trailer) j["hitchM"] = Point(p.hitchM);
    return j;
}

}  // namespace

std::string WritePlanJson(const city::CityPlan& plan) {
    Json root{{"version", 1},
              {"boundsM", {Short(plan.boundsM.x), Short(plan.boundsM.y), Short(plan.boundsM.z), Short(plan.boundsM.w)}}};
    // The key appears with the first push_back, which turns the null value into an array, so a
    // plan without streets has no such key. The same holds for the other sections down to the
    // generators.
    for (const auto& s : plan.streets)
        root["streets"].push_back({{"name", s.name}, {"kind", city::NameOf(s.kind)}, {"lanesEachWay", s.lanesEachWay},
                                   {"laneWidthM", Short(s.laneWidthM)}, {"pavementWidthM", Short(s.pavementWidthM)},
                                   {"pointsM", Points(s.pointsM)}});
    for (const auto& l : plan.lanes)
        root["lanes"].push_back({{"id", l.id}, {"street", l.street}, {"speedKmh", Short(l.speedKmh)},
                                 {"pointsM", Points(l.pointsM)}, {"next", l.next}});
    for (const auto& i : plan.intersections) {
        Json approaches = Json::array();
        for (const auto& a : i.approaches)
            approaches.push_back({{"lane", a.lane}, {"stopLineM", Point(a.stopLineM)}, {"yawDeg", Short(a.yawDeg)},
                                  {"widthM", Short(a.widthM)}});
        root["intersections"].push_back({{"id", i.id}, {"centreM", Point(i.centreM)}, {"radiusM", Short(i.radiusM)},
                                         {"greenSeconds", Short(i.greenSeconds)}, {"approaches", approaches}});
    }
    for (const auto& b : plan.blocks) {
        Json lots = Json::array();
        for (const auto& l : b.lots)
            lots.push_back({{"use", l.use}, {"centreM", Point(l.centreM)}, {"sizeM", Point(l.sizeM)},
                            {"yawDeg", Short(l.yawDeg)}, {"floors", l.floors}, {"seed", l.seed}});
        root["blocks"].push_back({{"district", city::NameOf(b.district)}, {"outlineM", Points(b.outlineM)}, {"lots", lots}});
    }
    for (const auto& p : plan.places) root["places"].push_back(Place(p));
    for (const auto& g : plan.generators)
        root["generators"].push_back({{"name", g.name}, {"maxGenerate", g.maxGenerate},
                                      {"possibleValues", g.possibleValues}, {"possibleValues2", g.possibleValues2}});
    // Made an array up front, so the key is there even when the plan has no water.
    root["water"] = Json::array();
    for (const auto& w : plan.waterM) root["water"].push_back(Points(w));
    // One entry per line keeps a diff of the plan readable.
    std::string out = "{\n";
    bool first = true;
    for (auto it = root.begin(); it != root.end(); ++it) {
        out += first ? "" : ",\n";
        first = false;
        out += "  " + Json(it.key()).dump() + ": ";
        // Lists of objects get a line per element, while the version, the bounds and the water
        // outlines take one line each. The empty test must come before front(), which needs an
        // element.
        if (it->is_array() && !it->empty() && it->front().is_object()) {
            out += "[\n";
            // The last element gets no comma, since JSON does not allow a trailing one.
            for (size_t k = 0; k < it->size(); ++k) out += "    " + (*it)[k].dump() + (k + 1 < it->size() ? ",\n" : "\n");
            out += "  ]";
        } else {
            out += it->dump();
        }
    }
    return out + "\n}\n";
}

}  // namespace tt::cityplan
