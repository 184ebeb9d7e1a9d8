#include "races/track_content.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/paths.h"

namespace tt {

namespace {
using json = nlohmann::json;

// A read that remembers where it is, so a fault names the file and the entry.
struct Reader {
    std::string file;
    std::string error;
    bool Fail(const std::string& entry, const std::string& why) {
        if (error.empty()) error = file + ": " + entry + ": " + why;
        return false;
    }
    bool Number(const json& j, const char* key, const std::string& entry, float& out, float lo, float hi,
                bool required = true) {
        if (!j.contains(key)) return required ? Fail(entry + "." + key, "missing") : true;
        if (!j[key].is_number()) return Fail(entry + "." + key, "is not a number");
        float v = j[key].get<float>();
        if (v < lo || v > hi) return Fail(entry + "." + key, "outside " + std::to_string(lo) + " … " + std::to_string(hi));
        out = v;
        return true;
    }
    bool Points(const json& j, const char* key, const std::string& entry, int width, std::vector<float>& out,
                bool required = true) {
        if (!j.contains(key)) return required ? Fail(entry + "." + key, "missing") : true;
        if (!j[key].is_array()) return Fail(entry + "." + key, "is not a list");
        for (std::size_t i = 0; i < j[key].size(); ++i) {
            const json& p = j[key][i];
            std::string at = entry + "." + key + "[" + std::to_string(i) + "]";
            if (!p.is_array() || (int)p.size() != width) return Fail(at, "needs " + std::to_string(width) + " numbers");
            for (const json& v : p) {
                if (!v.is_number()) return Fail(at, "holds something that is not a number");
                out.push_back(v.get<float>());
            }
        }
        return true;
    }
};

bool Parse(const std::filesystem::path& path, Reader& r, json& out) {
    std::ifstream in(path);
    if (!in) return r.Fail("file", "cannot be read");
    out = json::parse(in, nullptr, false);
    if (out.is_discarded()) return r.Fail("file", "is not valid JSON");
    if (!out.is_object()) return r.Fail("file", "is not a JSON object");
    return true;
}

bool ReadDrag(const json& j, Reader& r, DragStripDesc& d) {
    if (!j.contains("distances") || !j["distances"].is_array() || j["distances"].empty())
        return r.Fail("distances", "needs a list of distances");
    for (const json& v : j["distances"]) {
        if (!v.is_number_integer() || v.get<int>() < 50) return r.Fail("distances", "holds a distance below 50 m");
        d.distancesM.push_back(v.get<int>());
    }
    if (!r.Number(j, "stripLength", "strip", d.stripLengthM, 100, 5000)) return false;
    for (int m : d.distancesM)
        if (m + 150 > d.stripLengthM) return r.Fail("distances", std::to_string(m) + " m leaves no run-off on the strip");
    if (!r.Number(j, "laneOffset", "strip", d.laneOffsetM, 1.5f, 10)) return false;
    if (j.contains("difficulty")) {
        for (const json& v : j["difficulty"]) {
            if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() > 2)
                return r.Fail("difficulty", "each car's level is 0, 1 or 2");
            d.difficulty.push_back(v.get<int>());
        }
    }
    return true;
}

bool ReadDrift(const json& j, Reader& r, std::vector<DriftTrackDesc>& out) {
    if (!j.contains("tracks") || !j["tracks"].is_array() || j["tracks"].empty())
        return r.Fail("tracks", "needs a list of tracks");
    for (std::size_t i = 0; i < j["tracks"].size(); ++i) {
        const json& t = j["tracks"][i];
        std::string entry = "tracks[" + std::to_string(i) + "]";
        DriftTrackDesc d;
        d.name = t.value("name", entry);
        std::vector<float> pad, start, rings, walls, cones;
        if (!r.Points(json{{"pad", json::array({t.value("pad", json::array())})}}, "pad", entry, 2, pad)) return false;
        if (!r.Points(json{{"start", json::array({t.value("start", json::array())})}}, "start", entry, 3, start))
            return false;
        if (!r.Points(t, "rings", entry, 4, rings, false) || !r.Points(t, "barriers", entry, 4, walls, false) ||
            !r.Points(t, "cones", entry, 2, cones, false))
            return false;
        d.padSizeM = {pad[0], pad[1]};
        if (d.padSizeM.x < 60 || d.padSizeM.y < 60) return r.Fail(entry + ".pad", "leaves no room to slide (60 m at least)");
        d.start = {start[0], start[1], start[2]};
        for (std::size_t k = 0; k + 3 < rings.size(); k += 4) d.rings.push_back({{rings[k], rings[k + 1]}, rings[k + 2], (int)rings[k + 3]});
        for (std::size_t k = 0; k + 3 < walls.size(); k += 4) d.barriers.push_back({walls[k], walls[k + 1], walls[k + 2], walls[k + 3]});
        for (std::size_t k = 0; k + 1 < cones.size(); k += 2) d.cones.push_back({cones[k], cones[k + 1]});
        out.push_back(std::move(d));
    }
    return true;
}

std::uint32_t Hash(const std::string& s) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

bool ReadTime(const json& j, Reader& r, std::vector<TimeTrackDesc>& out) {
    if (!j.contains("tracks") || !j["tracks"].is_array() || j["tracks"].empty())
        return r.Fail("tracks", "needs a list of tracks");
    for (std::size_t i = 0; i < j["tracks"].size(); ++i) {
        const json& t = j["tracks"][i];
        std::string entry = "tracks[" + std::to_string(i) + "]";
        TimeTrackDesc d;
        d.name = t.value("name", entry);
        float ref = 0;
        if (!r.Number(t, "referenceTime", entry, ref, 5, 3600)) return false;
        d.defaultTime = (int)ref;
        if (!r.Number(t, "roadWidth", entry, d.roadWidthM, 6, 40)) return false;
        std::string scenery = t.value("scenery", "");
        if (scenery != "city" && scenery != "open") return r.Fail(entry + ".scenery", "is \"city\" or \"open\"");
        d.city = scenery == "city";
        std::vector<float> path;
        if (!r.Points(t, "path", entry, 2, path)) return false;
        for (std::size_t k = 0; k + 1 < path.size(); k += 2) d.path.push_back({path[k], path[k + 1]});
        if (d.path.size() < 3) return r.Fail(entry + ".path", "needs 3 points at least");
        if (!t.contains("gates") || !t["gates"].is_array() || t["gates"].empty())
            return r.Fail(entry + ".gates", "needs a list of path points");
        int last = 0;
        for (const json& g : t["gates"]) {
            if (!g.is_number_integer() || g.get<int>() <= last || g.get<int>() >= (int)d.path.size())
                return r.Fail(entry + ".gates", "each gate is a later path point than the one before (after the start)");
            last = g.get<int>();
            d.gates.push_back(last);
        }
        d.layoutHash = Hash(t["path"].dump() + t["gates"].dump() + std::to_string(d.roadWidthM));
        out.push_back(std::move(d));
    }
    return true;
}

TrackContent& Loaded() {
    static TrackContent content;
    return content;
}
}  // namespace

int DragStripDesc::DifficultyOf(int carId) const {
    return carId >= 0 && carId < (int)difficulty.size() ? difficulty[carId] : 1;
}

bool LoadTrackContent(const std::filesystem::path& dir, TrackContent& out, std::string& error) {
    out = {};
    struct File {
        const char* name;
        bool (*read)(const json&, Reader&, TrackContent&);
    };
    const File files[] = {
        {"drag.json", [](const json& j, Reader& r, TrackContent& c) { return ReadDrag(j, r, c.drag); }},
        {"drift.json", [](const json& j, Reader& r, TrackContent& c) { return ReadDrift(j, r, c.drift); }},
        {"timerace.json", [](const json& j, Reader& r, TrackContent& c) { return ReadTime(j, r, c.timeRace); }},
    };
    for (const File& f : files) {
        Reader r{(dir / f.name).string(), {}};
        json j;
        if (!Parse(dir / f.name, r, j) || !f.read(j, r, out)) {
            error = r.error;
            return false;
        }
    }
    return true;
}

const TrackContent& Tracks() { return Loaded(); }

std::string LoadGameTracks() {
    std::string error;
    LoadTrackContent(Paths::ContentDir() / "tracks", Loaded(), error);
    return error;
}

}  // namespace tt
