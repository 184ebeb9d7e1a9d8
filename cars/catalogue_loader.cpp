// Reading and checking the catalogue files. Every fault names the file, the
// entry and the rule it breaks, so an author can mend it without a debugger.
#include <cassert>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cars/catalogue.h"

namespace tt {
namespace {

using Json = nlohmann::json;

struct Fault {
    std::string message;
};

// Where we are, for messages: "packs/car3.json: extra 2".
struct Where {
    std::string file;
    std::string entry;
    [[noreturn]] void Fail(const std::string& what) const {
        throw Fault{file + (entry.empty() ? "" : ": " + entry) + ": " + what};
    }
};

Json ReadFile(const std::filesystem::path& path, const std::string& shown) {
    std::ifstream in(path);
    if (!in) throw Fault{shown + ": cannot be read"};
    try {
        return Json::parse(in);
    } catch (const Json::parse_error& e) {
        throw Fault{shown + ": not valid JSON (" + e.what() + ")"};
    }
}

const Json& Field(const Json& obj, const char* key, const Where& at) {
    if (!obj.is_object()) at.Fail("is not an object");
    auto it = obj.find(key);
    if (it == obj.end()) at.Fail(std::string("missing \"") + key + "\"");
    return *it;
}

int Int(const Json& obj, const char* key, const Where& at, int min, int max) {
    const Json& v = Field(obj, key, at);
    if (!v.is_number_integer()) at.Fail(std::string("\"") + key + "\" must be a whole number");
    long long n = v.get<long long>();
    if (n < min || n > max)
        at.Fail(std::string("\"") + key + "\" is " + std::to_string(n) + ", outside " + std::to_string(min) + " … " +
                std::to_string(max));
    return static_cast<int>(n);
}

float Float(const Json& obj, const char* key, const Where& at, float min, float max) {
    const Json& v = Field(obj, key, at);
    if (!v.is_number()) at.Fail(std::string("\"") + key + "\" must be a number");
    float f = v.get<float>();
    if (!(f >= min && f <= max)) {
        std::ostringstream s;
        s << "\"" << key << "\" is " << f << ", outside " << min << " … " << max;
        at.Fail(s.str());
    }
    return f;
}

bool Bool(const Json& obj, const char* key, const Where& at, bool fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_boolean()) at.Fail(std::string("\"") + key + "\" must be true or false");
    return it->get<bool>();
}

std::string Text(const Json& obj, const char* key, const Where& at, bool allowEmpty) {
    const Json& v = Field(obj, key, at);
    if (!v.is_string()) at.Fail(std::string("\"") + key + "\" must be a text");
    std::string s = v.get<std::string>();
    if (!allowEmpty && s.empty()) at.Fail(std::string("\"") + key + "\" is empty");
    return s;
}

const Json& Array(const Json& obj, const char* key, const Where& at) {
    const Json& v = Field(obj, key, at);
    if (!v.is_array()) at.Fail(std::string("\"") + key + "\" must be a list");
    return v;
}

// A 1-based code, when authored, must be the entry's position: it is the
// number stored for a fitted part.
void CheckCode(const Json& e, int position, const Where& at) {
    if (e.is_object() && e.contains("code")) {
        int code = Int(e, "code", at, -1000000, 1000000);
        if (code != position)
            at.Fail("CodIndex " + std::to_string(code) + " is not its position " + std::to_string(position));
    }
}

std::vector<Parts> PartList(const Json& pack, const char* slot, const Where& file, size_t maxEntries) {
    std::vector<Parts> out;
    const Json& list = Array(pack, slot, file);
    if (list.size() > maxEntries)
        file.Fail(std::string("\"") + slot + "\" has " + std::to_string(list.size()) + " entries, at most " +
                  std::to_string(maxEntries) + " fit the workshop");
    for (size_t i = 0; i < list.size(); ++i) {
        Where at{file.file, std::string(slot) + " " + std::to_string(i + 1)};
        const Json& e = list[i];
        Parts p;
        p.model = Text(e, "model", at, false);
        p.Price = Int(e, "price", at, 0, 10000000);
        CheckCode(e, static_cast<int>(i + 1), at);
        p.code = static_cast<int>(i + 1);
        out.push_back(std::move(p));
    }
    return out;
}

std::vector<Performance> LevelList(const Json& pack, const char* name, const Where& file, float maxValue) {
    std::vector<Performance> out;
    const Json& list = Array(pack, name, file);
    if (list.empty()) file.Fail(std::string("\"") + name + "\" has no level; entry 0 is the stock level");
    if (list.size() > 10) file.Fail(std::string("\"") + name + "\" has more than 10 levels");
    for (size_t i = 0; i < list.size(); ++i) {
        Where at{file.file, std::string(name) + " level " + std::to_string(i)};
        Performance p;
        p.Value = Float(list[i], "value", at, 0, maxValue);
        p.Price = Int(list[i], "price", at, 0, 10000000);
        out.push_back(p);
    }
    return out;
}

void ReadConflicts(const Json& pack, const Where& file, std::vector<Parts>& extras) {
    const Json& list = pack["extra"];
    for (size_t i = 0; i < list.size(); ++i) {
        auto it = list[i].find("conflicts");
        if (it == list[i].end()) continue;
        Where at{file.file, "extra " + std::to_string(i + 1)};
        if (!it->is_array()) at.Fail("\"conflicts\" must be a list of extra codes");
        for (const Json& c : *it) {
            if (!c.is_number_integer() || c.get<int>() < 1 || c.get<int>() > static_cast<int>(list.size()))
                at.Fail("conflict " + c.dump() + " names no extra of this car");
            if (c.get<int>() == static_cast<int>(i + 1)) at.Fail("conflicts with itself");
            extras[i].conflicts.push_back(c.get<int>());
        }
    }
}

PackParts ReadPack(const std::filesystem::path& dir, const std::string& name, const CatalogueData& data) {
    std::string shown = "packs/" + name + ".json";
    Json pack = ReadFile(dir / "packs" / (name + ".json"), shown);
    Where file{shown, ""};
    PackParts p;
    p.source = shown;
    p.nameCar = Text(pack, "nameCar", file, false);
    if (p.nameCar != name) file.Fail("\"nameCar\" is \"" + p.nameCar + "\", the file is for \"" + name + "\"");
    p.Interior = Bool(pack, "Interior", file, false);
    p.SoundBox = Bool(pack, "SoundBox", file, false);

    std::string set = Text(pack, "wheels", file, false);
    for (const PackWheels& w : data.wheelSets)
        if (w.name == set) p.wheels = &w;
    if (!p.wheels) file.Fail("wheel set \"" + set + "\" is not in wheels.json");
    p.defaultWheel = Int(pack, "defaultWheel", file, 0, static_cast<int>(p.wheels->wheels.size()) - 1);
    p.WheelsPrice = Float(pack, "WheelsPrice", file, 0.01f, 100);

    p.spoiler = PartList(pack, "spoiler", file, 6);
    p.hood = PartList(pack, "hood", file, 6);
    p.roof = PartList(pack, "roof", file, 6);
    p.exhaust = PartList(pack, "exhaust", file, 6);
    p.frontskirt = PartList(pack, "frontskirt", file, 6);
    p.sideskirt = PartList(pack, "sideskirt", file, 6);
    p.backskirt = PartList(pack, "backskirt", file, 6);
    // Fitted extras are stored as "extraIns" 1 … 10 and cleared over that range.
    p.extra = PartList(pack, "extra", file, 10);
    ReadConflicts(pack, file, p.extra);

    p.power = LevelList(pack, "power", file, 1000);
    p.velocity = LevelList(pack, "velocity", file, 600);
    p.sprint = LevelList(pack, "sprint", file, 1);
    p.clutch = LevelList(pack, "clutch", file, 1);
    p.brake = LevelList(pack, "brake", file, 20000);
    p.turboPrice = Int(pack, "turboPrice", file, 0, 10000000);
    p.nosPrice = Int(pack, "nosPrice", file, 0, 10000000);

    const Json& sounds = Array(pack, "Sounds", file);
    if (!sounds.empty() && !p.SoundBox) file.Fail("lists \"Sounds\" but \"SoundBox\" is false");
    for (size_t i = 0; i < sounds.size(); ++i) {
        Where at{shown, "Sounds " + std::to_string(i + 1)};
        SoundBox s;
        s.model = Text(sounds[i], "model", at, false);
        s.Price = Int(sounds[i], "price", at, 0, 10000000);
        s.isCover = Bool(sounds[i], "isCover", at, false);
        CheckCode(sounds[i], static_cast<int>(i + 1), at);
        s.code = static_cast<int>(i + 1);
        p.Sounds.push_back(std::move(s));
    }
    if (!pack.contains("body") || !pack["body"].is_object()) file.Fail("missing the \"body\" proportions");
    p.body = pack["body"].dump();
    if (auto paint = pack["body"].find("paint"); paint != pack["body"].end()) {
        Where at{shown, "body"};
        if (!paint->is_string() || paint->get<std::string>().size() != 6 ||
            paint->get<std::string>().find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            at.Fail("\"paint\" must be a colour written as six hex digits, like \"c62828\"");
        p.stockPaint = Color::FromHex(static_cast<unsigned>(std::stoul(paint->get<std::string>(), nullptr, 16)));
    }
    return p;
}

void ReadWheels(const std::filesystem::path& dir, CatalogueData& out) {
    Json w = ReadFile(dir / "wheels.json", "wheels.json");
    Where file{"wheels.json", ""};
    std::vector<Parts> rims;
    const Json& rimList = Array(w, "rims", file);
    for (size_t i = 0; i < rimList.size(); ++i) {
        Where at{"wheels.json", "rim " + std::to_string(i + 1)};
        Parts p;
        p.model = Text(rimList[i], "model", at, false);
        p.Price = Int(rimList[i], "price", at, 0, 10000000);
        for (const Parts& q : rims)
            if (q.model == p.model) at.Fail("rim \"" + p.model + "\" is listed twice");
        rims.push_back(p);
    }
    const Json& sets = Array(w, "sets", file);
    out.wheelSets.reserve(sets.size());  // PackParts point into this list
    for (size_t i = 0; i < sets.size(); ++i) {
        Where at{"wheels.json", "set " + std::to_string(i + 1)};
        PackWheels set;
        set.name = Text(sets[i], "name", at, false);
        at.entry = "set \"" + set.name + "\"";
        const Json& list = Array(sets[i], "wheels", at);
        if (list.empty()) at.Fail("has no wheel; every car needs its stock wheel");
        for (const Json& r : list) {
            if (!r.is_string()) at.Fail("wheels are named by their rim model");
            const Parts* found = nullptr;
            for (const Parts& q : rims)
                if (q.model == r.get<std::string>()) found = &q;
            if (!found) at.Fail("rim \"" + r.get<std::string>() + "\" is not in \"rims\"");
            set.wheels.push_back(*found);
            set.wheels.back().code = static_cast<int>(set.wheels.size());
        }
        out.wheelSets.push_back(std::move(set));
    }
}

Cars ReadCar(const std::filesystem::path& dir, const Json& e, size_t index, const CatalogueData& data) {
    Where at{"cars.json", "car " + std::to_string(index)};
    Cars c;
    c.ID = Int(e, "ID", at, 0, 1000);
    if (c.ID != static_cast<int>(index))
        at.Fail("ID " + std::to_string(c.ID) + " is not its position " + std::to_string(index) +
                " in the list; IDs index every car list");
    std::string name = Text(e, "packParts", at, false);
    if (name != "car" + std::to_string(index + 1))
        at.Fail("model \"" + name + "\" must be named \"car" + std::to_string(index + 1) + "\" to match its ID");
    at.entry = "car " + std::to_string(index) + " (" + name + ")";
    c.price = Int(e, "price", at, 0, 100000000);
    c.gearbox = Int(e, "gearbox", at, 1, 12);
    c.traction = Text(e, "traction", at, false);
    c.tractionInfo = Text(e, "tractionInfo", at, true);
    c.consumption = Int(e, "consumption", at, 1, 1000);
    c.capacity = Int(e, "capacity", at, 1, 1000);
    c.BlockGarage = Bool(e, "BlockGarage", at, false);
    c.ownedFromStart = Bool(e, "ownedFromStart", at, false);
    c.hitch = Bool(e, "hitch", at, false);
    c.title = Text(e, "title", at, false);
    c.carClass = Text(e, "class", at, false);
    c.packParts = ReadPack(dir, name, data);
    return c;
}

}  // namespace

bool LoadCatalogue(const std::filesystem::path& dir, CatalogueData& out, std::string& error) {
    out = CatalogueData{};
    try {
        ReadWheels(dir, out);
        Json cars = ReadFile(dir / "cars.json", "cars.json");
        const Json& list = Array(cars, "cars", Where{"cars.json", ""});
        if (list.empty()) throw Fault{"cars.json: the list of cars is empty"};
        for (size_t i = 0; i < list.size(); ++i) out.cars.push_back(ReadCar(dir, list[i], i, out));
    } catch (const Fault& f) {
        error = "catalogue " + f.message;
        out = CatalogueData{};
        return false;
    }
    return true;
}

}  // namespace tt
