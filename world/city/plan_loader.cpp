/*
 * Turns the plan's JSON into a checked CityPlan and keeps the one the game runs on. ParsePlan and
 * LoadPlan differ only in where the text comes from: both hand the parsed document to Finish,
 * which runs the readers, then ValidatePlan, and fills the caller's plan only when both pass. A
 * reader reports a bad field through Fail, which ends the whole read, and Guard turns that into
 * the error text. LoadGamePlan stores its result in GameSlot, and GamePlan may be called only
 * after it has succeeded.
 */
#include "world/city/plan_loader.h"

#include <cassert>
#include <memory>

#include "platform/core/json_read.h"
#include "platform/core/paths.h"
#include "world/city/plan_names.h"
#include "world/city/plan_validator.h"
#include "shell/activities.h"

namespace tt::city {
namespace {

using json_read::Entry;

constexpr float kFar = 100000;      // metres: no city reaches further
constexpr std::size_t kMany = 100000;  // list lengths

template <int N>
glm::vec<N, float> Vector(const Entry& v) {
    std::vector<Entry> items = v.Items(N);
    // Checked before the loop, which indexes N items.
    if (items.size() != N) v.Fail("must be a list of " + std::to_string(N) + " numbers");
    glm::vec<N, float> out;
    for (int i = 0; i < N; ++i) out[i] = items[i].AsFloat(-kFar, kFar);
    return out;
}

// Any field as an entry of its own, named "entry.key".
Entry Field(const Entry& e, const char* key) {
    if (!e.Has(key)) e.Fail(std::string("missing \"") + key + "\"");
    // The root entry has an empty name, so its fields show as "boundsM" and not ".boundsM".
    return Entry(e.json()[key], e.file(), e.name().empty() ? key : e.name() + "." + key);
}

template <int N>
glm::vec<N, float> VectorField(const Entry& e, const char* key) {
    return Vector<N>(Field(e, key));
}

// `least` is 2 for a line and 3 for an outline, the fewest points that can give a length or an
// area.
template <int N>
std::vector<glm::vec<N, float>> Points(const Entry& e, const char* key, size_t least) {
    std::vector<glm::vec<N, float>> out;
    for (const Entry& p : e.List(key, kMany)) out.push_back(Vector<N>(p));
    if (out.size() < least) e.Fail(std::string("\"") + key + "\" needs at least " + std::to_string(least) + " points");
    return out;
}

// A missing key gives an empty list, the same as an empty one in the file. Negative values pass
// here; ReadGenerator rejects what is not above 0.
std::vector<int> Ints(const Entry& e, const char* key) {
    std::vector<int> out;
    if (!e.Has(key)) return out;
    for (const Entry& v : e.List(key, kMany)) out.push_back(v.AsInt(-1000000, 1000000));
    return out;
}

// E follows from the look-up passed in, which returns an empty optional for an unknown name. Fail
// must not return here, as the last line reads the optional.
template <class E>
E Kind(const Entry& e, const char* key, std::optional<E> (*named)(const std::string&)) {
    std::string name = e.Text(key);
    std::optional<E> kind = named(name);
    if (!kind) e.Fail(std::string("\"") + key + "\" \"" + name + "\" is not known");
    return *kind;
}

StreetDesc ReadStreet(const Entry& e) {
    StreetDesc s;
    s.name = e.Text("name");
    s.kind = Kind<StreetKind>(e, "kind", StreetKindNamed);
    s.lanesEachWay = e.Int("lanesEachWay", 1, 4, 1);
    s.laneWidthM = e.Float("laneWidthM", 2.5f, 5.0f, 3.5f);
    s.pavementWidthM = e.Float("pavementWidthM", 0.0f, 10.0f, 3.0f);
    s.pointsM = Points<2>(e, "pointsM", 2);
    return s;
}

LaneDesc ReadLane(const Entry& e) {
    LaneDesc l;
    l.id = e.Int("id", 0, 10000000);
    l.street = e.Int("street", -1, 100000, -1);
    l.speedKmh = e.Float("speedKmh", 5.0f, 130.0f, 50.0f);
    l.pointsM = Points<3>(e, "pointsM", 2);
    // Ids are kept as read and not looked up here, so a lane may name one that comes later in the
    // file.
    l.next = Ints(e, "next");
    return l;
}

IntersectionDesc ReadIntersection(const Entry& e) {
    IntersectionDesc i;
    i.id = e.Int("id", 0, 10000000);
    i.centreM = VectorField<2>(e, "centreM");
    i.radiusM = e.Float("radiusM", 1.0f, 100.0f, 10.0f);
    // The lower limit matches the shortest phase that TrafficLights::Start accepts without raising
    // it.
    i.greenSeconds = e.Float("greenSeconds", 2.0f, 600.0f, 12.0f);
    if (e.Has("approaches"))
        for (const Entry& a : e.List("approaches", 64))
            i.approaches.push_back({a.Int("lane", 0, 10000000), VectorField<3>(a, "stopLineM"),
                                    a.Float("yawDeg", -360.0f, 360.0f), a.Float("widthM", 1.0f, 30.0f, 3.5f)});
    return i;
}

BlockDesc ReadBlock(const Entry& e) {
    BlockDesc b;
    b.district = Kind<District>(e, "district", DistrictNamed);
    b.outlineM = Points<2>(e, "outlineM", 3);
    if (e.Has("lots"))
        for (const Entry& l : e.List("lots", kMany)) {
            LotDesc lot;
            lot.use = l.Text("use");
            lot.centreM = VectorField<2>(l, "centreM");
            lot.sizeM = VectorField<2>(l, "sizeM");
            // Stricter than Vector, which lets zero and negatives through; a place's size may be
            // zero, a lot's may not.
            if (lot.sizeM.x <= 0 || lot.sizeM.y <= 0) l.Fail("\"sizeM\" must be positive");
            lot.yawDeg = l.Float("yawDeg", -360.0f, 360.0f, 0.0f);
            lot.floors = l.Int("floors", 0, 60, 1);
            lot.seed = l.Int("seed", 0, 1 << 30, 0);
            b.lots.push_back(std::move(lot));
        }
    return b;
}

PlaceDesc ReadPlace(const Entry& e) {
    PlaceDesc p;
    p.kind = Kind<PlaceKind>(e, "kind", PlaceKindNamed);
    p.name = e.Text("name");
    p.positionM = VectorField<3>(e, "positionM");
    p.yawDeg = e.Float("yawDeg", -360.0f, 360.0f, 0.0f);
    if (e.Has("sizeM")) p.sizeM = VectorField<3>(e, "sizeM");
    if (p.sizeM.x < 0 || p.sizeM.y < 0 || p.sizeM.z < 0) e.Fail("\"sizeM\" must not be negative");
    p.number = e.Int("number", 0, 1000, 0);
    p.price = e.Int("price", 0, 1000000000, 0);
    p.value = e.Int("value", 0, 1000000, 0);
    p.value2 = e.Int("value2", 0, 1000000, 0);
    p.lane = e.Int("lane", -1, 10000000, -1);
    p.scene = e.Text("scene", true, "");
    p.activity = FindActivity(p.scene);
    p.generator = e.Text("generator", true, "");
    p.variant = e.Text("variant", true, "");
    p.textKey = e.Text("textKey", true, "");
    if (e.Has("hitchM")) p.hitchM = VectorField<3>(e, "hitchM");
    return p;
}

GeneratorDesc ReadGenerator(const Entry& e) {
    GeneratorDesc g;
    g.name = e.Text("name");
    g.maxGenerate = e.Int("maxGenerate", 1, 1000, 1);
    g.possibleValues = Ints(e, "possibleValues");
    g.possibleValues2 = Ints(e, "possibleValues2");
    // Catches a missing key as well, since Ints returns an empty list for it. possibleValues2 may
    // stay empty.
    if (g.possibleValues.empty()) e.Fail("\"possibleValues\" is empty");
    // A distance, a time or a track number: none of them is zero or less.
    for (const auto* values : {&g.possibleValues, &g.possibleValues2})
        for (int v : *values)
            if (v <= 0)
                e.Fail(std::string("\"") + (values == &g.possibleValues ? "possibleValues" : "possibleValues2") +
                       "\" holds " + std::to_string(v) + "; every value must be above 0");
    return g;
}

// Appends in file order; a missing key leaves the list empty, while one bad item fails the whole
// plan.
template <class T>
void ReadList(const Entry& root, const char* key, std::vector<T>& out, T (*read)(const Entry&)) {
    if (!root.Has(key)) return;
    for (const Entry& item : root.List(key, kMany)) out.push_back(read(item));
}

CityPlan Read(const Entry& root) {
    // Read only for its check: the range 1 to 1 refuses any other version before the rest is read.
    root.Int("version", 1, 1);
    CityPlan plan;
    plan.boundsM = VectorField<4>(root, "boundsM");
    // x and y are the minimum X and Z, z and w the maximum. -500, -500, 500, 500 passes; an equal
    // pair is refused, as it encloses no area.
    if (plan.boundsM.x >= plan.boundsM.z || plan.boundsM.y >= plan.boundsM.w) root.Fail("\"boundsM\" is empty");
    ReadList(root, "streets", plan.streets, ReadStreet);
    ReadList(root, "lanes", plan.lanes, ReadLane);
    ReadList(root, "intersections", plan.intersections, ReadIntersection);
    ReadList(root, "blocks", plan.blocks, ReadBlock);
    ReadList(root, "places", plan.places, ReadPlace);
    ReadList(root, "generators", plan.generators, ReadGenerator);
    if (root.Has("water"))
        for (const Entry& w : root.List("water", 1000)) {
            std::vector<Vec2> outline;
            for (const Entry& p : w.Items(kMany)) outline.push_back(Vector<2>(p));
            if (outline.size() < 3) w.Fail("needs at least 3 points");
            plan.waterM.push_back(std::move(outline));
        }
    return plan;
}

bool Finish(const json_read::Json& doc, const std::string& shownName, CityPlan& out, std::string& error) {
    // Read into a local plan, so `out` stays as it was when reading or validation fails.
    CityPlan plan;
    if (!json_read::Guard(&error, [&] { plan = Read(Entry(doc, shownName, "")); })) return false;
    std::vector<std::string> faults = ValidatePlan(plan);
    if (!faults.empty()) {
        // Only the first fault is quoted: three faults give its text and "(and 2 more faults)".
        error = shownName + ": " + faults.front() +
                (faults.size() > 1 ? " (and " + std::to_string(faults.size() - 1) + " more faults)" : "");
        return false;
    }
    out = std::move(plan);
    return true;
}

std::unique_ptr<CityPlan>& GameSlot() {
    static std::unique_ptr<CityPlan> plan;
    return plan;
}

}  // namespace

bool ParsePlan(const std::string& text, const std::string& shownName, CityPlan& out, std::string& error) {
    auto doc = json_read::Parse(text, shownName, &error);
    return doc && Finish(*doc, shownName, out, error);
}

bool LoadPlan(const std::filesystem::path& file, CityPlan& out, std::string& error) {
    std::string shown = (file.parent_path().filename() / file.filename()).string();
    auto doc = json_read::ReadFile(file, shown, &error);
    return doc && Finish(*doc, shown, out, error);
}

bool LoadGamePlan(std::string& error) {
    // Loaded aside first, so a failed reload keeps the plan in use. A successful one destroys the
    // old plan, and with it the references GamePlan() gave out and pointers into its lists.
    auto plan = std::make_unique<CityPlan>();
    if (!LoadPlan(Paths::ContentDir() / "city" / "plan.json", *plan, error)) return false;
    GameSlot() = std::move(plan);
    return true;
}

bool HasGamePlan() { return GameSlot() != nullptr; }

const CityPlan& GamePlan() {
    // Asserts are compiled out under NDEBUG, so callers must make sure of the load themselves.
    assert(GameSlot() && "GamePlan() before LoadGamePlan(): load the content at start (LoadContent in app/)");
    return *GameSlot();
}

}  // namespace tt::city
