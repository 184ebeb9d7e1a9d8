// The committed city plan and the checks that guard it.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "platform/core/paths.h"
#include "world/city/city_ground.h"
#include "world/city/plan_loader.h"
#include "world/city/plan_validator.h"

namespace tt::city {
namespace {

// Loads the plan once, on the first call, and shares it between the tests, so a test that changes
// it must work on a copy. The lambda uses EXPECT because ASSERT returns without a value and would
// not compile here; after a failed load the later calls get the same plan without a second report.
const CityPlan& RealPlan() {
    static CityPlan plan = [] {
        CityPlan p;
        std::string error;
        EXPECT_TRUE(LoadPlan(Paths::ContentDir() / "city" / "plan.json", p, error)) << error;
        return p;
    }();
    return plan;
}

// Sums the straight segments between neighbouring points. Writing the bound as i + 1 < size keeps
// it right for a street with no points, where size - 1 would wrap round to a huge unsigned number.
float StreetLength(const CityPlan& plan) {
    float total = 0;
    for (const StreetDesc& s : plan.streets)
        for (size_t i = 0; i + 1 < s.pointsM.size(); ++i) total += glm::length(s.pointsM[i + 1] - s.pointsM[i]);
    return total;
}

// The lower bounds leave the plan free to grow, while the equalities, such as five districts, one
// car change and three tow points, have to be updated together with the plan.
TEST(CityPlan, RealPlanCarriesEveryPlaceTheGameNeeds) {
    const CityPlan& plan = RealPlan();
    EXPECT_GE(StreetLength(plan), 2000.0f);
    bool avenue = false;
    // Both conditions must hold for the same street: a narrow avenue and a wide street of another
    // kind do not add up to a pass.
    for (const StreetDesc& s : plan.streets) avenue = avenue || (s.kind == StreetKind::Avenue && s.lanesEachWay >= 2);
    EXPECT_TRUE(avenue);
    int lit = 0;
    for (const IntersectionDesc& i : plan.intersections) lit += i.approaches.size() >= 2;
    EXPECT_GE(lit, 8);
    std::set<District> districts;
    for (const BlockDesc& b : plan.blocks) districts.insert(b.district);
    EXPECT_EQ(districts.size(), 5u);

    EXPECT_GE(plan.PlacesOf(PlaceKind::FuelStation).size(), 2u);
    EXPECT_GE(plan.PlacesOf(PlaceKind::Parking).size(), 6u);
    int forSale = 0;
    for (const PlaceDesc* h : plan.PlacesOf(PlaceKind::House)) {
        forSale += h->number > 0 && h->price > 0;
        const PlaceDesc* spawn = plan.SpawnPoint(h->number);
        ASSERT_NE(spawn, nullptr);
        // A pointer that is not null is not enough: a spawn point that carries another number
        // fails here.
        EXPECT_EQ(spawn->number, h->number) << "house " << h->number << " has no spawn point of its own";
    }
    EXPECT_GE(forSale, 4);
    ASSERT_EQ(plan.PlacesOf(PlaceKind::CarChange).size(), 1u);
    EXPECT_EQ(plan.PlacesOf(PlaceKind::CarChangeCheck).size(), 1u);

    // Sets drop duplicates, so comparing them demands each listed value and refuses an unlisted
    // one, but says nothing of how often a value occurs. That is why the tow points are also
    // counted on their own below.
    std::set<std::string> trailers, tows, scenes, keys;
    for (const PlaceDesc* t : plan.PlacesOf(PlaceKind::Trailer)) trailers.insert(t->variant);
    for (const PlaceDesc* t : plan.PlacesOf(PlaceKind::TowPoint)) tows.insert(t->variant);
    for (const PlaceDesc* z : plan.PlacesOf(PlaceKind::Zone)) scenes.insert(z->scene);
    for (const PlaceDesc* s : plan.PlacesOf(PlaceKind::Sign)) keys.insert(s->textKey);
    EXPECT_EQ(trailers, (std::set<std::string>{"flat", "box"}));
    EXPECT_EQ(plan.PlacesOf(PlaceKind::TowPoint).size(), 3u);
    EXPECT_TRUE(tows.count("reset"));
    EXPECT_EQ(scenes, (std::set<std::string>{"Tuning", "Drag", "Drift", "TimeRace", "Parking", "SpawnOther"}));
    EXPECT_EQ(keys, (std::set<std::string>{"FuelStationName", "HousesName", "ForSaleName", "SpawnOtherName", "TuningName",
                                           "DriftName", "DragName", "TimeRaceName", "ParkingName", "TitleInfo"}));
    EXPECT_FALSE(plan.PlacesOf(PlaceKind::TrafficSpawn).empty());
    EXPECT_FALSE(plan.PlacesOf(PlaceKind::TrafficArea).empty());
}

// Each case breaks the sound real plan in one way; the validator must name it.
TEST(CityPlan, ValidatorNamesEachFault) {
    struct Case {
        const char* what;
        std::function<void(CityPlan&)> damage;
        const char* expected;
    };
    // Returns a reference into the plan passed in, so assigning through it damages that copy. If
    // the kind is absent it falls back to the first place, and the case would then damage a place
    // of another kind.
    auto place = [](CityPlan& p, PlaceKind kind) -> PlaceDesc& {
        for (PlaceDesc& d : p.places)
            if (d.kind == kind) return d;
        return p.places.front();
    };
    auto building = [](const CityPlan& p) {
        for (const BlockDesc& b : p.blocks)
            for (const LotDesc& l : b.lots)
                if (IsBuildingUse(l.use)) return l.centreM;
        return Vec2(0);
    };
    const Case cases[] = {
        {"dead end", [](CityPlan& p) { p.lanes[0].next.clear(); }, "lane 0: has no successor"},
        {"unreached lane",
         [](CityPlan& p) {
             // Lane 1 keeps its own successors; only its id goes from the lists of the others, so
             // nothing leads into it any more.
             for (LaneDesc& l : p.lanes) std::erase(l.next, p.lanes[1].id);
         },
         "lane 1: is reached from no other lane"},
        {"successor missing", [](CityPlan& p) { p.lanes[0].next = {99999}; }, "which does not exist"},
        {"short lane", [](CityPlan& p) { p.lanes[0].pointsM = {p.lanes[0].pointsM[0], p.lanes[0].pointsM[0] + Vec3(0, 0, 6)}; },
         "shorter than two car lengths"},
        {"sharp bend", [](CityPlan& p) { p.lanes[0].pointsM[1] += Vec3(15, 0, 0); }, "bends"},
        {"gap to successor", [](CityPlan& p) { p.lanes[0].pointsM.back() += Vec3(0, 0, -3); }, "m away from the start of lane"},
        {"place in a building",
         [&](CityPlan& p) {
             Vec2 at = building(p);
             // The lot's centre is a ground point, so its y becomes the world's z.
             place(p, PlaceKind::Parking).positionM = {at.x, 1.15f, at.y};
         },
         "overlaps the"},
        {"place in the water", [&](CityPlan& p) { place(p, PlaceKind::FuelStation).positionM = {0, 2, -250}; }, "stands in the water"},
        {"place below the ground", [&](CityPlan& p) { place(p, PlaceKind::Parking).positionM.y -= 3; }, "the ground there is at"},
        {"no start", [](CityPlan& p) { std::erase_if(p.places, [](const PlaceDesc& d) { return d.kind == PlaceKind::Spawn && d.number == 0; }); },
         "no Spawn with number 0"},
        {"unknown generator", [&](CityPlan& p) { place(p, PlaceKind::Zone).generator = "nope"; }, "generator \"nope\""},
        {"twin names", [](CityPlan& p) { p.places[1].name = p.places[0].name; }, "used twice"},
        {"lane on no street", [](CityPlan& p) { p.lanes[0].street = static_cast<int>(p.streets.size()); },
         "lane 0: lies on street"},
        {"zone too small for its ring", [&](CityPlan& p) { place(p, PlaceKind::Zone).sizeM = {0.5f, 4, 0.5f}; },
         "a zone needs 3 m to hold a car"},
        {"intersection with no approaches", [](CityPlan& p) { p.intersections[0].approaches.clear(); },
         "has no approaches"},
    };
    // The undamaged plan must give no faults at all, or a case below could match a fault that was
    // there before its damage.
    ASSERT_TRUE(ValidatePlan(RealPlan()).empty());
    for (const Case& c : cases) {
        CityPlan plan = RealPlan();
        c.damage(plan);
        std::string all;
        // One change can cause several faults: removing lane 1 from the lists may also leave
        // another lane without a successor. Joining them all lets the expected text appear
        // anywhere among them.
        for (const std::string& f : ValidatePlan(plan)) all += f + "\n";
        EXPECT_NE(all.find(c.expected), std::string::npos) << c.what << ":\n" << all;
    }
}

TEST(CityPlan, LoaderNamesFileAndEntry) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Except for the one that tests it, the cases with places missing lack a start as well, yet
    // expect the fault in their own entry, so the loader has to report a bad entry before the
    // missing Spawn. The two generator cases show that both -1 and 0 are refused as values.
    const Case cases[] = {
        {"{", "plan.json: not valid JSON"},
        {R"({"version": 2, "boundsM": [0,0,1,1]})", "plan.json: \"version\""},
        {R"({"version": 1, "boundsM": [0,0,1,1], "lanes": [{"id": 0, "pointsM": [[0,0,0]]}]})",
         "plan.json: lanes[0]: \"pointsM\" needs at least 2 points"},
        {R"({"version": 1, "boundsM": [0,0,1,1], "places": [{"kind": "Castle", "name": "x", "positionM": [0,0,0]}]})",
         "plan.json: places[0]: \"kind\" \"Castle\" is not known"},
        {R"({"version": 1, "boundsM": [0,0,1,1], "blocks": [{"district": "park", "outlineM": [[0,0],[1,0],[1,1]],
             "lots": [{"use": "yard", "centreM": [0], "sizeM": [1,1]}]}]})",
         "plan.json: blocks[0].lots[0].centreM: must be a list of 2 numbers"},
        {R"({"version": 1, "boundsM": [-10,-10,10,10]})", "plan.json: places: there is no Spawn with number 0"},
        {R"({"version": 1, "boundsM": [0,0,1,1], "generators": [{"name": "drag", "possibleValues": [400, -1]}]})",
         "plan.json: generators[0]: \"possibleValues\" holds -1"},
        {R"({"version": 1, "boundsM": [0,0,1,1], "generators": [{"name": "d", "possibleValues": [60],
             "possibleValues2": [0]}]})",
         "plan.json: generators[0]: \"possibleValues2\" holds 0"},
    };
    for (const Case& c : cases) {
        CityPlan plan;
        // One empty street marks the old plan: a failed parse that cleared or replaced it would
        // change the count checked below.
        plan.streets.push_back({});
        std::string error;
        EXPECT_FALSE(ParsePlan(c.text, "plan.json", plan, error)) << c.text;
        // Searching backwards from position 0 can match only at the start, so the message must
        // begin with the file's name and the entry.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
        EXPECT_EQ(plan.streets.size(), 1u) << "a refused plan leaves the old one alone";
    }
}

TEST(CityGround, TellsRoadLandWaterAndBuildings) {
    const CityPlan& plan = RealPlan();
    CityGround ground(plan);
    EXPECT_EQ(ground.SurfaceAt({0, 0}), Surface::Road);        // the avenue
    EXPECT_EQ(ground.SurfaceAt({-60, -120}), Surface::Land);   // the park
    EXPECT_EQ(ground.SurfaceAt({0, -240}), Surface::Water);    // the harbour
    EXPECT_EQ(ground.SurfaceAt({0, 900}), Surface::Outside);
    const PlaceDesc* start = plan.SpawnPoint(0);
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(ground.IsDrivable(start->positionM, start->yawDeg));
    const LotDesc* tower = nullptr;
    // The scan keeps the first tower it meets. The pointer stays valid because the shared plan
    // outlives the test.
    for (const BlockDesc& b : plan.blocks)
        for (const LotDesc& l : b.lots)
            if (l.use == "tower" && !tower) tower = &l;
    ASSERT_NE(tower, nullptr);
    EXPECT_FALSE(ground.IsDrivable({tower->centreM.x, kKerbHeightM, tower->centreM.y}, 0));
    // Same x and z as the start that passed above, with only the height lowered and the yaw set to
    // 0.
    EXPECT_FALSE(ground.IsDrivable({start->positionM.x, -5, start->positionM.z}, 0)) << "below the ground";
}

}  // namespace
}  // namespace tt::city
