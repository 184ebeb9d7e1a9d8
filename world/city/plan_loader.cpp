#include "world/city/plan_loader.h"

#include <cassert>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/paths.h"
#include "world/city/plan_names.h"
#include "world/city/plan_validator.h"

namespace tt::city {
namespace {

using Json = nlohmann::json;

struct Fault {
    std::string message;
};

// Where we are, for messages: "lanes[12]".
struct Where {
    std::string entry;
    [[noreturn]] void Fail(const std::string& what) const { throw Fault{entry + ": " + what}; }
    Where In(const std::string& list, size_t i) const {
        return {(entry.empty() ? "" : entry + ".") + list + "[" + std::to_string(i) + "]"};
    }
};

const Json& Field(const Json& obj, const char* key, const Where& at) {
    if (!obj.is_object()) at.Fail("is not an object");
    auto it = obj.find(key);
    if (it == obj.end()) at.Fail(std::string("missing \"") + key + "\"");
    return *it;
}

const Json* Optional(const Json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

float Number(const Json& v, const std::string& what, const Where& at) {
    if (!v.is_number()) at.Fail(what + " must be a number");
    return v.get<float>();
}

float Float(const Json& obj, const char* key, const Where& at, float min, float max, float fallback = NAN) {
    const Json* v = Optional(obj, key);
    if (!v && !std::isnan(fallback)) return fallback;
    float f = Number(Field(obj, key, at), std::string("\"") + key + "\"", at);
    if (!(f >= min && f <= max)) {
        std::ostringstream s;
        s << "\"" << key << "\" is " << f << ", outside " << min << " … " << max;
        at.Fail(s.str());
    }
    return f;
}

int Int(const Json& obj, const char* key, const Where& at, int fallback, bool required = false) {
    const Json* v = Optional(obj, key);
    if (!v) {
        if (required) at.Fail(std::string("missing \"") + key + "\"");
        return fallback;
    }
    if (!v->is_number_integer()) at.Fail(std::string("\"") + key + "\" must be a whole number");
    return v->get<int>();
}

std::string Text(const Json& obj, const char* key, const Where& at, bool required) {
    const Json* v = Optional(obj, key);
    if (!v) {
        if (required) at.Fail(std::string("missing \"") + key + "\"");
        return {};
    }
    if (!v->is_string()) at.Fail(std::string("\"") + key + "\" must be a text");
    return v->get<std::string>();
}

const Json& List(const Json& obj, const char* key, const Where& at) {
    static const Json kEmpty = Json::array();
    const Json* v = Optional(obj, key);
    if (!v) return kEmpty;
    if (!v->is_array()) at.Fail(std::string("\"") + key + "\" must be a list");
    return *v;
}

template <int N>
glm::vec<N, float> Vector(const Json& v, const std::string& what, const Where& at) {
    if (!v.is_array() || v.size() != N) at.Fail(what + " must be a list of " + std::to_string(N) + " numbers");
    glm::vec<N, float> out;
    for (int i = 0; i < N; ++i) out[i] = Number(v[i], what, at);
    return out;
}

template <int N>
glm::vec<N, float> VectorField(const Json& obj, const char* key, const Where& at) {
    return Vector<N>(Field(obj, key, at), std::string("\"") + key + "\"", at);
}

template <int N>
std::vector<glm::vec<N, float>> Points(const Json& obj, const char* key, const Where& at, size_t least) {
    const Json& list = List(obj, key, at);
    if (list.size() < least) at.Fail(std::string("\"") + key + "\" needs at least " + std::to_string(least) + " points");
    std::vector<glm::vec<N, float>> out;
    for (const Json& p : list) out.push_back(Vector<N>(p, std::string("a point of \"") + key + "\"", at));
    return out;
}

std::vector<int> Ints(const Json& obj, const char* key, const Where& at) {
    std::vector<int> out;
    for (const Json& v : List(obj, key, at)) {
        if (!v.is_number_integer()) at.Fail(std::string("\"") + key + "\" must hold whole numbers");
        out.push_back(v.get<int>());
    }
    return out;
}

template <class E>
E Kind(const Json& obj, const char* key, const Where& at, std::optional<E> (*named)(const std::string&)) {
    std::string name = Text(obj, key, at, true);
    std::optional<E> kind = named(name);
    if (!kind) at.Fail(std::string("\"") + key + "\" \"" + name + "\" is not known");
    return *kind;
}

StreetDesc ReadStreet(const Json& j, const Where& at) {
    StreetDesc s;
    s.name = Text(j, "name", at, true);
    s.kind = Kind<StreetKind>(j, "kind", at, StreetKindNamed);
    s.lanesEachWay = Int(j, "lanesEachWay", at, 1);
    if (s.lanesEachWay < 1 || s.lanesEachWay > 4) at.Fail("\"lanesEachWay\" must be 1 … 4");
    s.laneWidthM = Float(j, "laneWidthM", at, 2.5f, 5.0f, 3.5f);
    s.pavementWidthM = Float(j, "pavementWidthM", at, 0.0f, 10.0f, 3.0f);
    s.pointsM = Points<2>(j, "pointsM", at, 2);
    return s;
}

LaneDesc ReadLane(const Json& j, const Where& at) {
    LaneDesc l;
    l.id = Int(j, "id", at, 0, true);
    l.street = Int(j, "street", at, -1);
    l.speedKmh = Float(j, "speedKmh", at, 5.0f, 130.0f, 50.0f);
    l.pointsM = Points<3>(j, "pointsM", at, 2);
    l.next = Ints(j, "next", at);
    return l;
}

IntersectionDesc ReadIntersection(const Json& j, const Where& at) {
    IntersectionDesc i;
    i.id = Int(j, "id", at, 0, true);
    i.centreM = VectorField<2>(j, "centreM", at);
    i.radiusM = Float(j, "radiusM", at, 1.0f, 100.0f, 10.0f);
    i.greenSeconds = Float(j, "greenSeconds", at, 2.0f, 600.0f, 12.0f);
    const Json& list = List(j, "approaches", at);
    for (size_t k = 0; k < list.size(); ++k) {
        Where a = at.In("approaches", k);
        i.approaches.push_back({Int(list[k], "lane", a, 0, true), VectorField<3>(list[k], "stopLineM", a),
                                Float(list[k], "yawDeg", a, -360.0f, 360.0f), Float(list[k], "widthM", a, 1.0f, 30.0f, 3.5f)});
    }
    return i;
}

BlockDesc ReadBlock(const Json& j, const Where& at) {
    BlockDesc b;
    b.district = Kind<District>(j, "district", at, DistrictNamed);
    b.outlineM = Points<2>(j, "outlineM", at, 3);
    const Json& lots = List(j, "lots", at);
    for (size_t k = 0; k < lots.size(); ++k) {
        Where l = at.In("lots", k);
        LotDesc lot;
        lot.use = Text(lots[k], "use", l, true);
        lot.centreM = VectorField<2>(lots[k], "centreM", l);
        lot.sizeM = VectorField<2>(lots[k], "sizeM", l);
        if (lot.sizeM.x <= 0 || lot.sizeM.y <= 0) l.Fail("\"sizeM\" must be positive");
        lot.yawDeg = Float(lots[k], "yawDeg", l, -360.0f, 360.0f, 0.0f);
        lot.floors = Int(lots[k], "floors", l, 1);
        if (lot.floors < 0 || lot.floors > 60) l.Fail("\"floors\" must be 0 … 60");
        lot.seed = Int(lots[k], "seed", l, 0);
        b.lots.push_back(std::move(lot));
    }
    return b;
}

PlaceDesc ReadPlace(const Json& j, const Where& at) {
    PlaceDesc p;
    p.kind = Kind<PlaceKind>(j, "kind", at, PlaceKindNamed);
    p.name = Text(j, "name", at, true);
    p.positionM = VectorField<3>(j, "positionM", at);
    p.yawDeg = Float(j, "yawDeg", at, -360.0f, 360.0f, 0.0f);
    if (Optional(j, "sizeM")) p.sizeM = VectorField<3>(j, "sizeM", at);
    if (p.sizeM.x < 0 || p.sizeM.y < 0 || p.sizeM.z < 0) at.Fail("\"sizeM\" must not be negative");
    p.number = Int(j, "number", at, 0);
    p.price = Int(j, "price", at, 0);
    p.value = Int(j, "value", at, 0);
    p.value2 = Int(j, "value2", at, 0);
    p.lane = Int(j, "lane", at, -1);
    p.scene = Text(j, "scene", at, false);
    p.generator = Text(j, "generator", at, false);
    p.variant = Text(j, "variant", at, false);
    p.textKey = Text(j, "textKey", at, false);
    if (Optional(j, "hitchM")) p.hitchM = VectorField<3>(j, "hitchM", at);
    return p;
}

GeneratorDesc ReadGenerator(const Json& j, const Where& at) {
    GeneratorDesc g;
    g.name = Text(j, "name", at, true);
    g.maxGenerate = Int(j, "maxGenerate", at, 1);
    g.possibleValues = Ints(j, "possibleValues", at);
    g.possibleValues2 = Ints(j, "possibleValues2", at);
    if (g.maxGenerate < 1) at.Fail("\"maxGenerate\" must be at least 1");
    if (g.possibleValues.empty()) at.Fail("\"possibleValues\" is empty");
    return g;
}

template <class T>
void ReadList(const Json& root, const char* key, std::vector<T>& out, T (*read)(const Json&, const Where&)) {
    const Json& list = List(root, key, Where{});
    for (size_t i = 0; i < list.size(); ++i) out.push_back(read(list[i], Where{}.In(key, i)));
}

CityPlan Read(const Json& root) {
    Where top{"top level"};
    if (!root.is_object()) top.Fail("is not an object");
    if (Int(root, "version", top, 0, true) != 1) top.Fail("\"version\" must be 1");
    CityPlan plan;
    plan.boundsM = VectorField<4>(root, "boundsM", top);
    if (plan.boundsM.x >= plan.boundsM.z || plan.boundsM.y >= plan.boundsM.w) top.Fail("\"boundsM\" is empty");
    ReadList(root, "streets", plan.streets, ReadStreet);
    ReadList(root, "lanes", plan.lanes, ReadLane);
    ReadList(root, "intersections", plan.intersections, ReadIntersection);
    ReadList(root, "blocks", plan.blocks, ReadBlock);
    ReadList(root, "places", plan.places, ReadPlace);
    ReadList(root, "generators", plan.generators, ReadGenerator);
    const Json& water = List(root, "water", top);
    for (size_t i = 0; i < water.size(); ++i) {
        Where at = Where{}.In("water", i);
        plan.waterM.push_back(Points<2>(Json{{"outline", water[i]}}, "outline", at, 3));
    }
    return plan;
}

std::unique_ptr<CityPlan>& GameSlot() {
    static std::unique_ptr<CityPlan> plan;
    return plan;
}

}  // namespace

bool ParsePlan(const std::string& text, const std::string& shownName, CityPlan& out, std::string& error) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        error = shownName + ": not valid JSON (" + e.what() + ")";
        return false;
    }
    CityPlan plan;
    try {
        plan = Read(root);
    } catch (const Fault& f) {
        error = shownName + ": " + f.message;
        return false;
    }
    std::vector<std::string> faults = ValidatePlan(plan);
    if (!faults.empty()) {
        error = shownName + ": " + faults.front() +
                (faults.size() > 1 ? " (and " + std::to_string(faults.size() - 1) + " more faults)" : "");
        return false;
    }
    out = std::move(plan);
    return true;
}

bool LoadPlan(const std::filesystem::path& file, CityPlan& out, std::string& error) {
    std::string shown = (file.parent_path().filename() / file.filename()).string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = shown + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParsePlan(text.str(), shown, out, error);
}

bool LoadGamePlan(std::string& error) {
    auto plan = std::make_unique<CityPlan>();
    if (!LoadPlan(Paths::ContentDir() / "city" / "plan.json", *plan, error)) return false;
    GameSlot() = std::move(plan);
    return true;
}

bool HasGamePlan() { return GameSlot() != nullptr; }

const CityPlan& GamePlan() {
    assert(GameSlot() && "GamePlan() before LoadGamePlan(): load the content at start (LoadContent in app/)");
    return *GameSlot();
}

}  // namespace tt::city
