/*
 * Turns the three JSON files of a track folder into one TrackContent and refuses content that
 * breaks the limits given here. LoadTrackContent empties the result, then opens each file in turn
 * and hands its root to the matching reader, which fills its own part. The readers return no
 * status: they count on Fail to leave them at once, and Guard turns that into a false result and
 * an error text. LoadGameTracks does this for the one shared record that Tracks hands out, so it
 * has to run before anything reads tracks.
 */
#include "races/track_content.h"

#include "platform/core/json_read.h"
#include "platform/core/paths.h"

namespace tt {

namespace {
using json_read::Entry;

// Applied to each number of a tuple, so a heading or a cone count passes the same check as a
// coordinate.
constexpr float kFar = 100000;  // no track reaches further from its origin, in metres

// A list item of exactly `width` numbers ([x, z], [x, z, heading] …).
std::vector<float> Tuple(const Entry& item, int width) {
    // The exact width is what lets callers index the result, such as pad[1] or r[3], without
    // checking its size.
    if (!item.json().is_array() || (int)item.json().size() != width) item.Fail("needs " + std::to_string(width) + " numbers");
    std::vector<float> out;
    for (const Entry& v : item.Items((std::size_t)width)) out.push_back(v.AsFloat(-kFar, kFar));
    return out;
}

// A field holding one tuple ("pad": [170, 170]).
std::vector<float> TupleField(const Entry& e, const char* key, int width) {
    // Checked before indexing so that a missing key is reported by its name. The new Entry gets a
    // dotted name made of the parent's and the key, so a fault inside the tuple points at the
    // field.
    if (!e.Has(key)) e.Fail("missing \"" + std::string(key) + "\"");
    return Tuple(Entry(e.json()[key], e.file(), (e.name().empty() ? "" : e.name() + ".") + key), width);
}

// A field holding a list of tuples, absent when `optional`.
std::vector<std::vector<float>> Tuples(const Entry& e, const char* key, int width, bool optional = false) {
    std::vector<std::vector<float>> out;
    if (optional && !e.Has(key)) return out;
    for (const Entry& item : e.List(key, 4096)) out.push_back(Tuple(item, width));
    return out;
}

void ReadDrag(const Entry& root, DragStripDesc& d) {
    for (const Entry& m : root.List("distances", 32)) d.distancesM.push_back(m.AsInt(50, 100000));
    if (d.distancesM.empty()) root.Fail("\"distances\" needs a distance at least");
    d.stripLengthM = root.Float("stripLength", 100, 5000);
    // Leaves 150 m behind the longest finish line: a strip of 1250 m accepts a distance of 1100
    // but refuses 1101.
    for (int m : d.distancesM)
        if (m + 150 > d.stripLengthM) root.Fail("distances: " + std::to_string(m) + " m leaves no run-off on the strip");
    d.laneOffsetM = root.Float("laneOffset", 1.5f, 10);
    // The position in this list is the car ID. Without the list the vector stays empty and
    // DifficultyOf answers 1 for every car.
    if (root.Has("difficulty"))
        for (const Entry& level : root.List("difficulty", 1000)) d.difficulty.push_back(level.AsInt(0, 2));
}

void ReadDrift(const Entry& root, std::vector<DriftTrackDesc>& out) {
    for (const Entry& t : root.List("tracks", 64)) {
        DriftTrackDesc d;
        d.name = t.Text("name", false, t.name());
        std::vector<float> pad = TupleField(t, "pad", 2), start = TupleField(t, "start", 3);
        d.padSizeM = {pad[0], pad[1]};
        // Both sides have to pass: [60, 60] is accepted, [200, 59] is not.
        if (d.padSizeM.x < 60 || d.padSizeM.y < 60) t.Fail("\"pad\" leaves no room to slide (60 m at least)");
        d.start = {start[0], start[1], start[2]};
        for (const auto& r : Tuples(t, "rings", 4, true)) d.rings.push_back({{r[0], r[1]}, r[2], (int)r[3]});
        for (const auto& w : Tuples(t, "barriers", 4, true)) d.barriers.push_back({w[0], w[1], w[2], w[3]});
        for (const auto& c : Tuples(t, "cones", 2, true)) d.cones.push_back({c[0], c[1]});
        out.push_back(std::move(d));
    }
    if (out.empty()) root.Fail("\"tracks\" needs a track at least");
}

// Unsigned arithmetic wraps at 32 bits, which the hash relies on, and reading bytes as unsigned
// char keeps those above 127 from being sign-extended. ReadTime feeds it dumped JSON, so line
// breaks and spacing in the file do not change the result, but writing 12.0 for 12 in a path does.
// A track's name, scenery and reference time are not part of it.
std::uint32_t Hash(const std::string& s) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

void ReadTime(const Entry& root, std::vector<TimeTrackDesc>& out) {
    for (const Entry& t : root.List("tracks", 64)) {
        TimeTrackDesc d;
        d.name = t.Text("name", false, t.name());
        // The fraction is dropped, so 59.9 becomes 59 seconds.
        d.defaultTime = (int)t.Float("referenceTime", 5, 3600);
        d.roadWidthM = t.Float("roadWidth", 6, 40);
        std::string scenery = t.Text("scenery");
        if (scenery != "city" && scenery != "open") t.Fail("\"scenery\" is \"city\" or \"open\", not \"" + scenery + "\"");
        d.city = scenery == "city";
        for (const auto& p : Tuples(t, "path", 2)) d.path.push_back({p[0], p[1]});
        if (d.path.size() < 3) t.Fail("\"path\" needs 3 points at least");
        // Gates must rise strictly, and starting from 0 means the road's first point can't be one.
        // With 5 path points, [1, 3, 4] is accepted, while [2, 2] fails at its second entry. The
        // path has to be read first, because its size sets the upper limit.
        int last = 0;
        for (const Entry& g : t.List("gates", 256)) {
            int at = g.AsInt(1, (int)d.path.size() - 1);
            if (at <= last) g.Fail("is not a later path point than the gate before it");
            d.gates.push_back(last = at);
        }
        if (d.gates.empty()) t.Fail("\"gates\" needs a path point at least");
        // Stored ghosts carry this: it must stay the same for the same road.
        d.layoutHash = Hash(t.json()["path"].dump() + t.json()["gates"].dump() + std::to_string(d.roadWidthM));
        out.push_back(std::move(d));
    }
    if (out.empty()) root.Fail("\"tracks\" needs a track at least");
}

// Created on the first call and kept for the whole run. Loading again refills the same object, so
// a reference to Tracks() stays good, but references to single tracks inside it do not.
TrackContent& Loaded() {
    static TrackContent content;
    return content;
}
}  // namespace

int DragStripDesc::DifficultyOf(int carId) const {
    // With levels [0, 2], car 1 gets 2, while car 5 and car -1 get 1.
    return carId >= 0 && carId < (int)difficulty.size() ? difficulty[carId] : 1;
}

bool LoadTrackContent(const std::filesystem::path& dir, TrackContent& out, std::string& error) {
    out = {};
    // Pairs a file name with its reader. The lambdas capture nothing, which is what lets them
    // convert to a plain function pointer.
    struct File {
        const char* name;
        void (*read)(const Entry&, TrackContent&);
    };
    const File files[] = {
        {"drag.json", [](const Entry& e, TrackContent& c) { ReadDrag(e, c.drag); }},
        {"drift.json", [](const Entry& e, TrackContent& c) { ReadDrift(e, c.drift); }},
        {"timerace.json", [](const Entry& e, TrackContent& c) { ReadTime(e, c.timeRace); }},
    };
    // Stops at the first faulty file, so one error is reported at a time and later files are not
    // opened.
    for (const File& f : files) {
        std::string name = (dir / f.name).string();
        auto doc = json_read::ReadFile(dir / f.name, name, &error);
        if (!doc) return false;
        bool ok = json_read::Guard(&error, [&] {
            Entry root(*doc, name, "");
            // The readers look fields up by key, so the root has to be known as an object before
            // they run.
            if (!doc->is_object()) root.Fail("is not a JSON object");
            f.read(root, out);
        });
        if (!ok) return false;
    }
    return true;
}

const TrackContent& Tracks() { return Loaded(); }

std::string LoadGameTracks() {
    std::string error;
    // The bool result is dropped because callers judge by the text: empty means loaded.
    LoadTrackContent(Paths::ContentDir() / "tracks", Loaded(), error);
    return error;
}

}  // namespace tt
