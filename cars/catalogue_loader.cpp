// Reading and checking the catalogue files. Every fault names the file, the
// entry and the rule it breaks, so an author can mend it without a debugger;
// reading goes through json_read, so no value (1e400, a price past any
// integer, a list nested without end) can stop the game another way.
#include <string_view>
#include <unordered_map>

#include "cars/body_shape.h"
#include "cars/catalogue.h"
#include "platform/core/json_read.h"

namespace tt {
namespace {

using json_read::Entry;
using json_read::Json;

// Parts, levels, turbo and nos share this ceiling; a whole car may cost ten times as much. Both
// fit an int.
constexpr int kMaxPrice = 10'000'000;
constexpr int kMaxCarPrice = 100'000'000;
constexpr std::size_t kMaxListed = 1'000'000;  // rims, sets, sounds: far above any catalogue

// Turns a file that cannot be read or parsed into a Failure, which the Guard in LoadCatalogue
// catches. `shown` is the short name that messages use instead of the full path.
Json Read(const std::filesystem::path& path, const std::string& shown) {
    std::string error;
    std::optional<Json> doc = json_read::ReadFile(path, shown, &error);
    if (!doc) throw json_read::Failure(error);
    return std::move(*doc);
}

// The list `key` of `e`, each item named as authors count it ("extra 2").
std::vector<Entry> Listed(const Entry& e, const char* key, std::size_t maxItems, const std::string& itemName) {
    // Read with the wide limit first, so that a list that is merely too long for the workshop gets
    // the clearer message below.
    std::vector<Entry> all = e.List(key, kMaxListed, itemName);
    if (all.size() > maxItems)
        e.Fail(std::string("\"") + key + "\" has " + std::to_string(all.size()) + " entries, at most " +
               std::to_string(maxItems) + " fit the workshop");
    return all;
}

// A 1-based code, when authored, must be the entry's position: it is the
// number stored for a fitted part.
void CheckCode(const Entry& e, int position) {
    // Leaving the code out is fine: the callers number entries by position either way.
    if (!e.Has("code")) return;
    // The range is far wider than any list, so a wrong number usually reaches the position
    // message: a second spoiler with code 3 fails as "CodIndex 3 is not its position 2".
    auto code = json_read::WholeNumber(e.json()["code"], -1'000'000, 1'000'000);
    if (!code) e.Fail("\"code\" must be a whole number");
    if (*code != position)
        e.Fail("CodIndex " + std::to_string(*code) + " is not its position " + std::to_string(position));
}

// Reads one slot's parts in file order. Object and onCar stay unset here; they are filled in when
// the part templates are registered.
std::vector<Parts> PartList(const Entry& pack, const char* slot, std::size_t maxEntries) {
    std::vector<Parts> out;
    std::vector<Entry> list = Listed(pack, slot, maxEntries, slot);
    for (std::size_t i = 0; i < list.size(); ++i) {
        Parts p;
        p.model = list[i].Text("model");
        p.Price = list[i].Int("price", 0, kMaxPrice);
        CheckCode(list[i], static_cast<int>(i + 1));
        // Codes count from 1 while the index counts from 0, so the entry at index 0 gets code 1.
        p.code = static_cast<int>(i + 1);
        out.push_back(std::move(p));
    }
    return out;
}

// `minValue` above 0 for the lists where a zero level would leave the car
// without torque, speed, pull or brakes.
std::vector<Performance> LevelList(const Entry& pack, const char* name, float minValue, float maxValue) {
    std::vector<Performance> out;
    std::vector<Entry> list = pack.List(name, kMaxListed);
    // An empty list is refused because entry 0 stands for the car as it is sold.
    if (list.empty()) pack.Fail(std::string("\"") + name + "\" has no level; entry 0 is the stock level");
    if (list.size() > 10) pack.Fail(std::string("\"") + name + "\" has more than 10 levels");
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Wrapped again under a label counted from 0, so a message says "power level 0" for the
        // stock entry.
        Entry at(list[i].json(), pack.file(), std::string(name) + " level " + std::to_string(i));
        Performance p;
        p.Value = at.Float("value", minValue, maxValue);
        p.Price = at.Int("price", 0, kMaxPrice);
        out.push_back(p);
    }
    return out;
}

// Runs after all extras are read, because a conflict may name one further down the list. It walks
// the same JSON list again, so entry i belongs to extras[i]. With three extras the valid codes are
// 1 to 3: extra 2 listing [3] puts 3 into extras[1].conflicts, while listing 2 fails as a conflict
// with itself. A conflict is recorded only on the extra that lists it.
void ReadConflicts(const Entry& pack, std::vector<Parts>& extras) {
    std::vector<Entry> list = pack.List("extra", extras.size(), "extra");
    const long long count = static_cast<long long>(extras.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].Has("conflicts")) continue;
        // Looping over a lone number would visit it like a list of one item, so the type is
        // checked before the loop.
        if (!list[i].json()["conflicts"].is_array()) list[i].Fail("\"conflicts\" must be a list of extra codes");
        for (const Json& c : list[i].json()["conflicts"]) {
            // Checked without wrapping: 4294967297 is no extra, not extra 1.
            auto code = json_read::WholeNumber(c, 1, count);
            if (!code)
                list[i].Fail("conflict " + (c.is_primitive() ? c.dump() : std::string("that is not a number")) +
                             " names no extra of this car");
            if (*code == static_cast<long long>(i + 1)) list[i].Fail("conflicts with itself");
            extras[i].conflicts.push_back(static_cast<int>(*code));
        }
    }
}

// The model's drive description: every number is required and must be
// plausible for a road car, so a typo cannot build a rocket or a brick.
CarDriveDesc ReadDrive(const Entry& pack, const PackParts& p) {
    // Runs after the velocity levels are read, since the last check compares top gear with them.
    Entry d = pack.Object("drive");
    CarDriveDesc c;
    // One row of the table: the JSON key, the member it fills and the range accepted for it. A
    // further independent number needs only a row; peakTorqueRpm is read apart because its range
    // depends on two others.
    struct Number {
        const char* key;
        float CarDriveDesc::*field;
        float min, max;
    };
    static const Number kNumbers[] = {
        {"idleRpm", &CarDriveDesc::idleRpm, 400, 1500},
        {"maxRpm", &CarDriveDesc::maxRpm, 3000, 10000},
        {"idleTorqueShare", &CarDriveDesc::idleTorqueShare, 0.2f, 1},
        {"limitTorqueShare", &CarDriveDesc::limitTorqueShare, 0.2f, 1},
        {"crankNmPerRatedNm", &CarDriveDesc::crankNmPerRatedNm, 0.2f, 10},
        {"finalDrive", &CarDriveDesc::finalDrive, 1.5f, 8},
        {"firstGearRatio", &CarDriveDesc::firstGearRatio, 1.5f, 6},
        {"topGearRatio", &CarDriveDesc::topGearRatio, 0.4f, 1.5f},
        {"massKg", &CarDriveDesc::massKg, 500, 5000},
        {"centerOfMassHeightM", &CarDriveDesc::centerOfMassHeightM, 0.25f, 1.2f},
        {"centerOfMassForwardM", &CarDriveDesc::centerOfMassForwardM, -1, 1},
        {"tyreGripMu", &CarDriveDesc::tyreGripMu, 0.3f, 2},
        {"tyrePeakSlipAngleDeg", &CarDriveDesc::tyrePeakSlipAngleDeg, 2, 20},
        {"tyrePeakSlipRatio", &CarDriveDesc::tyrePeakSlipRatio, 0.04f, 0.3f},
        {"tyreSlideGripShare", &CarDriveDesc::tyreSlideGripShare, 0.3f, 1},
        {"tyreForwardGripShare", &CarDriveDesc::tyreForwardGripShare, 0.7f, 1.5f},
        {"brakeNmPerRatedNm", &CarDriveDesc::brakeNmPerRatedNm, 0.1f, 10},
        {"brakeFrontShare", &CarDriveDesc::brakeFrontShare, 0.3f, 0.8f},
        {"dragNPerMs2", &CarDriveDesc::dragNPerMs2, 0.05f, 2},
        {"downforceNPerMs2", &CarDriveDesc::downforceNPerMs2, 0, 2},
        {"antiRollN", &CarDriveDesc::antiRollN, 0, 100000},
        {"steeringHelperShare", &CarDriveDesc::steeringHelperShare, 0, 2},
    };
    for (const Number& n : kNumbers) c.*n.field = d.Float(n.key, n.min, n.max);
    // Bites only when idleRpm is above 1000, as maxRpm is at least 3000 anyway: an idle of 1500
    // needs 4500. It also leaves room for the peak torque range on the next line, which for 1000
    // and 3000 runs from 1100 to 2900.
    if (c.maxRpm < c.idleRpm * 3) d.Fail("\"maxRpm\" must be at least three times \"idleRpm\"");
    c.peakTorqueRpm = d.Float("peakTorqueRpm", c.idleRpm + 100, c.maxRpm - 100);
    // The two ranges meet only at 1.5, so this catches the case where both ratios have that value.
    if (c.topGearRatio >= c.firstGearRatio) d.Fail("\"topGearRatio\" must be below \"firstGearRatio\"");
    // The gears must carry the car to its fastest level before the limiter.
    float wheelRadiusM = cars::TyreRadiusFor(pack.Object("body").Int("Size", 12, 24));
    // Engine speed over the total ratio gives wheel revolutions per minute; times the
    // circumference, over 60, that is metres per second, and 3.6 makes it km/h. With 6000 rpm,
    // ratios 0.8 and 4 and a 0.3 m radius, the wheel turns 1875 times a minute and the car reaches
    // about 212 km/h, so a velocity level of 220 is refused.
    float topKmh = c.maxRpm / (c.topGearRatio * c.finalDrive) * 2 * 3.14159265f / 60 * wheelRadiusM * 3.6f;
    for (const Performance& v : p.velocity)
        if (v.Value > topKmh)
            d.Fail("top gear reaches " + std::to_string(static_cast<int>(topKmh)) + " km/h at \"maxRpm\", short of the " +
                   std::to_string(static_cast<int>(v.Value)) + " km/h of a \"velocity\" level");
    return c;
}

void ReadBody(const Entry& pack, PackParts& p) {
    if (!pack.Has("body") || !pack.json()["body"].is_object()) pack.Fail("missing the \"body\" proportions");
    Entry body = pack.Object("body");
    // Kept as text and parsed later by ParseBody, so the catalogue record need not hold the shape
    // itself.
    p.body = body.json().dump();
    // Without a paint entry the light grey default of stockPaint remains.
    if (!body.Has("paint")) return;
    const Json& paint = body.json()["paint"];
    // The type is tested first because get_ref throws on anything but a string. Six plain hex
    // digits also mean that stoul below can neither throw nor overflow.
    if (!paint.is_string() || paint.get_ref<const std::string&>().size() != 6 ||
        paint.get_ref<const std::string&>().find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        body.Fail("\"paint\" must be a colour written as six hex digits, like \"c62828\"");
    p.stockPaint = Color::FromHex(static_cast<unsigned>(std::stoul(paint.get<std::string>(), nullptr, 16)));
}

void ReadSounds(const Entry& pack, PackParts& p) {
    std::vector<Entry> sounds = pack.List("Sounds", kMaxListed, "Sounds");
    // Only this direction is a fault: SoundBox may be true while no items are listed.
    if (!sounds.empty() && !p.SoundBox) pack.Fail("lists \"Sounds\" but \"SoundBox\" is false");
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        SoundBox s;
        s.model = sounds[i].Text("model");
        s.Price = sounds[i].Int("price", 0, kMaxPrice);
        s.isCover = sounds[i].Bool("isCover", false);
        CheckCode(sounds[i], static_cast<int>(i + 1));
        s.code = static_cast<int>(i + 1);
        p.Sounds.push_back(std::move(s));
    }
}

// The sound menu opens the trunk and turns the camera to the items at the
// back: a body whose only opening lid is at the front (or none) would show a
// speaker box behind a closed panel.
void CheckSoundTrunk(const Entry& pack, const PackParts& p) {
    // Cars without sound items skip the parse here; faults in their proportions come to light when
    // the templates are registered.
    if (p.Sounds.empty()) return;
    // A throwaway shape, parsed only to ask about the trunk. It needs p.body, so ReadBody has to
    // come first.
    cars::BodyShape shape;
    std::string error;
    if (!cars::ParseBody(p.body, shape, error)) pack.Object("body").Fail(error);
    if (!shape.HasRearTrunk())
        pack.Fail(std::string("lists \"Sounds\" but its ") + cars::StyleName(shape.style) +
                  " body has no trunk that opens at the back");
}

using SetIndex = std::unordered_map<std::string, std::size_t>;

// Reads one model's file into a record. The first fault throws and abandons the whole load, so a
// record that is returned has passed all the checks below. The order of the calls counts: several
// read what an earlier one stored in p.
PackParts ReadPack(const std::filesystem::path& dir, const std::string& name, const CatalogueData& data,
                   const SetIndex& sets) {
    std::string shown = "packs/" + name + ".json";
    Json doc = Read(dir / "packs" / (name + ".json"), shown);
    Entry pack(doc, shown, "");
    PackParts p;
    p.source = shown;
    p.nameCar = pack.Text("nameCar");
    // The file is chosen by the name in cars.json, so this catches a pack copied to a new file
    // without renaming the model inside.
    if (p.nameCar != name) pack.Fail("\"nameCar\" is \"" + p.nameCar + "\", the file is for \"" + name + "\"");
    p.Interior = pack.Bool("Interior", false);
    p.SoundBox = pack.Bool("SoundBox", false);

    std::string set = pack.Text("wheels");
    auto found = sets.find(set);
    if (found == sets.end()) pack.Fail("wheel set \"" + set + "\" is not in wheels.json");
    // Points into the catalogue being built. That holds because ReadWheels has already filled
    // wheelSets and nothing adds to it afterwards.
    p.wheels = &data.wheelSets[found->second];
    // Counted from 0, unlike the part codes: a set of four wheels allows 0 to 3. ReadWheels
    // refuses empty sets, so the upper bound is at least 0.
    p.defaultWheel = pack.Int("defaultWheel", 0, static_cast<int>(p.wheels->wheels.size()) - 1);
    p.WheelsPrice = pack.Float("WheelsPrice", 0.01f, 100);

    p.spoiler = PartList(pack, "spoiler", 6);
    p.hood = PartList(pack, "hood", 6);
    p.roof = PartList(pack, "roof", 6);
    p.exhaust = PartList(pack, "exhaust", 6);
    p.frontskirt = PartList(pack, "frontskirt", 6);
    p.sideskirt = PartList(pack, "sideskirt", 6);
    p.backskirt = PartList(pack, "backskirt", 6);
    // Fitted extras are stored as "extraIns" 1 … 10 and cleared over that range.
    p.extra = PartList(pack, "extra", 10);
    // Needs the complete list from the line above, whose size is the highest code a conflict may
    // name.
    ReadConflicts(pack, p.extra);

    p.power = LevelList(pack, "power", 1, 1000);
    p.velocity = LevelList(pack, "velocity", 10, 600);
    p.sprint = LevelList(pack, "sprint", 0.01f, 1);
    p.clutch = LevelList(pack, "clutch", 0, 1);
    p.brake = LevelList(pack, "brake", 1, 20000);
    // ReadDrive checks against p.velocity, so it has to stay below the level lists.
    p.drive = ReadDrive(pack, p);
    p.turboPrice = pack.Int("turboPrice", 0, kMaxPrice);
    p.nosPrice = pack.Int("nosPrice", 0, kMaxPrice);
    ReadSounds(pack, p);
    // Stores the proportions that CheckSoundTrunk parses on the next line.
    ReadBody(pack, p);
    CheckSoundTrunk(pack, p);
    return p;
}

// Rims by model and sets by name, each looked up once: loading stays linear
// however long the lists grow.
SetIndex ReadWheels(const std::filesystem::path& dir, CatalogueData& out) {
    Json doc = Read(dir / "wheels.json", "wheels.json");
    Entry top(doc, "wheels.json", "");
    std::vector<Parts> rims;
    // The keys are views, not copies. A short string keeps its characters inside the object
    // itself, so if rims had to grow, even moved models would leave the keys dangling.
    std::unordered_map<std::string_view, std::size_t> rimIndex;
    std::vector<Entry> rimList = top.List("rims", kMaxListed, "rim");
    rims.reserve(rimList.size());  // rimIndex's keys point into these models
    for (const Entry& r : rimList) {
        Parts p;
        p.model = r.Text("model");
        p.Price = r.Int("price", 0, kMaxPrice);
        rims.push_back(std::move(p));
        // The key is taken from the stored rim, as p has been moved from and dies with this round
        // of the loop.
        if (!rimIndex.emplace(rims.back().model, rims.size() - 1).second)
            r.Fail("rim \"" + rims.back().model + "\" is listed twice");
    }
    SetIndex sets;
    std::vector<Entry> setList = top.List("sets", kMaxListed, "set");
    out.wheelSets.reserve(setList.size());  // PackParts point into this list
    for (const Entry& s : setList) {
        PackWheels set;
        set.name = s.Text("name");
        // Wrapped again once the name is known, so later messages name the set rather than its
        // position.
        Entry at(s.json(), "wheels.json", "set \"" + set.name + "\"");
        // The size before the push is the index this set is about to get.
        if (!sets.emplace(set.name, out.wheelSets.size()).second) at.Fail("is listed twice");
        std::vector<Entry> list = at.List("wheels", kMaxListed, "wheel");
        if (list.empty()) at.Fail("has no wheel; every car needs its stock wheel");
        for (const Entry& r : list) {
            if (!r.json().is_string()) at.Fail("wheels are named by their rim model");
            auto found = rimIndex.find(r.json().get_ref<const std::string&>());
            if (found == rimIndex.end()) at.Fail("rim \"" + r.json().get<std::string>() + "\" is not in \"rims\"");
            // Each set gets its own copy of the rim, because the code below depends on the set:
            // one rim can be code 1 here and code 3 elsewhere.
            set.wheels.push_back(rims[found->second]);
            // After the push the size equals the 1-based position of the rim just added.
            set.wheels.back().code = static_cast<int>(set.wheels.size());
        }
        out.wheelSets.push_back(std::move(set));
    }
    return sets;
}

Cars ReadCar(const std::filesystem::path& dir, const Entry& e, std::size_t index, const CatalogueData& data,
             const SetIndex& sets) {
    Cars c;
    // The range matches the limit of 1001 cars in LoadCatalogue.
    c.ID = e.Int("ID", 0, 1000);
    // Lookups use the ID directly as an index, so a gap or a swapped pair would hand out the wrong
    // car.
    if (c.ID != static_cast<int>(index))
        e.Fail("ID " + std::to_string(c.ID) + " is not its position " + std::to_string(index) +
               " in the list; IDs index every car list");
    std::string name = e.Text("packParts");
    // Names count from 1 and IDs from 0: ID 0 must be "car1" and ID 4 "car5".
    if (name != "car" + std::to_string(index + 1))
        e.Fail("model \"" + name + "\" must be named \"car" + std::to_string(index + 1) + "\" to match its ID");
    // From here on messages carry the model's name too, as in "car 0 (car1)".
    Entry at(e.json(), "cars.json", "car " + std::to_string(index) + " (" + name + ")");
    c.price = at.Int("price", 0, kMaxCarPrice);
    c.gearbox = at.Int("gearbox", 1, 12);
    c.traction = at.Text("traction");
    if (c.traction != "FWD" && c.traction != "RWD" && c.traction != "AWD" && c.traction != "4WD")
        at.Fail("\"traction\" \"" + c.traction + "\" is not one of FWD, RWD, AWD, 4WD");
    c.tractionInfo = at.Text("tractionInfo", true);
    c.consumption = at.Int("consumption", 1, 1000);
    c.capacity = at.Int("capacity", 1, 1000);
    c.BlockGarage = at.Bool("BlockGarage", false);
    c.ownedFromStart = at.Bool("ownedFromStart", false);
    c.hitch = at.Bool("hitch", false);
    c.title = at.Text("title");
    c.carClass = at.Text("class");
    // Read last, so a fault in the car's own entry is reported before its pack file is opened.
    c.packParts = ReadPack(dir, name, data, sets);
    return c;
}

}  // namespace

bool LoadCatalogue(const std::filesystem::path& dir, CatalogueData& out, std::string& error) {
    out = CatalogueData{};
    // Guard runs the reading, turns a thrown Failure into the error text and returns false, so the
    // helpers above can simply throw from any depth.
    bool ok = json_read::Guard(&error, [&] {
        // The wheels come first: every pack looks up its set in this index and keeps a pointer
        // into out.wheelSets.
        SetIndex sets = ReadWheels(dir, out);
        Json doc = Read(dir / "cars.json", "cars.json");
        Entry top(doc, "cars.json", "");
        // Cars are counted from 0 in messages, as their IDs are.
        std::vector<Entry> list = top.List("cars", 1001);
        if (list.empty()) top.Fail("the list of cars is empty");
        for (std::size_t i = 0; i < list.size(); ++i) {
            Entry car(list[i].json(), "cars.json", "car " + std::to_string(i));
            // `out` is passed in while its car list grows. That works because ReadCar uses only
            // wheelSets, which stays as it is.
            out.cars.push_back(ReadCar(dir, car, i, out, sets));
        }
    });
    if (!ok) {
        error = "catalogue " + error;
        // Drops whatever was read before the fault, so the caller gets a complete catalogue or an
        // empty one.
        out = CatalogueData{};
    }
    return ok;
}

}  // namespace tt
