/*
 * Reads four JSON files of track descriptions into one TrackContent and refuses values outside the
 * limits set here. The readers check what they take and call Fail on the first bad value, which
 * abandons the whole load: json_read::Guard turns it into a false result with an error text. The
 * content lives in one static object that LoadGameTracks fills and Tracks hands out read-only, so
 * the load has to come before anything that builds from it.
 */
#include "races/track_content.h"

#include <cmath>

#include "platform/core/json_read.h"
#include "platform/core/paths.h"

namespace tt {

namespace {
using json_read::Entry;

constexpr float kFar = 100000;  // no track reaches further from its origin, in metres
constexpr float kPadMostM = 1000;  // a drift pad larger than this is no pad but the world

// A list item of exactly `width` numbers ([x, z], [x, z, heading] …).
std::vector<float> Tuple(const Entry& item, int width) {
    // Callers read the tuple by fixed positions, up to r[3], so the exact length is settled here
    // before they index into it.
    if (!item.json().is_array() || (int)item.json().size() != width) item.Fail("needs " + std::to_string(width) + " numbers");
    std::vector<float> out;
    for (const Entry& v : item.Items((std::size_t)width)) out.push_back(v.AsFloat(-kFar, kFar));
    return out;
}

// A field holding one tuple ("pad": [170, 170]).
std::vector<float> TupleField(const Entry& e, const char* key, int width) {
    if (!e.Has(key)) e.Fail("missing \"" + std::string(key) + "\"");
    // The name for error texts is joined by hand: under an entry named X the field is reported as
    // X.pad, under a nameless one as pad alone.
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
    // Keeps 150 m of strip beyond the line: a 1000 m race needs a strip of 1150 m, and since a
    // strip is at most 5000 m, no distance above 4850 passes.
    for (int m : d.distancesM)
        if (m + 150 > d.stripLengthM) root.Fail("distances: " + std::to_string(m) + " m leaves no run-off on the strip");
    d.laneOffsetM = root.Float("laneOffset", 1.5f, 10);
    // The place in this list is the car's id; DifficultyOf answers for ids past its end.
    if (root.Has("difficulty"))
        for (const Entry& level : root.List("difficulty", 1000)) d.difficulty.push_back(level.AsInt(0, 2));
}

void ReadDrift(const Entry& root, std::vector<DriftTrackDesc>& out) {
    for (const Entry& t : root.List("tracks", 64)) {
        DriftTrackDesc d;
        d.name = t.Text("name", false, t.name());
        std::vector<float> pad = TupleField(t, "pad", 2), start = TupleField(t, "start", 3);
        d.padSizeM = {pad[0], pad[1]};
        if (d.padSizeM.x < 60 || d.padSizeM.y < 60) t.Fail("\"pad\" leaves no room to slide (60 m at least)");
        if (d.padSizeM.x > kPadMostM || d.padSizeM.y > kPadMostM)
            t.Fail("\"pad\" is larger than " + std::to_string(int(kPadMostM)) + " m across");
        d.start = {start[0], start[1], start[2]};
        // Everything stands on the pad: a car sent off its edge falls.
        Vec2 half = d.padSizeM * 0.5f;
        // The pad is centred on the origin, so one half size serves both directions. reach widens
        // the point to a circle: on a 170 m pad a ring at x = 70 with radius 15 touches 85 and is
        // just allowed.
        auto onPad = [&](Vec2 p, float reach) { return std::abs(p.x) + reach <= half.x && std::abs(p.y) + reach <= half.y; };
        if (!onPad({d.start.x, d.start.y}, 0)) t.Fail("\"start\" is off the pad");
        for (const auto& r : Tuples(t, "rings", 4, true)) {
            DriftTrackDesc::Ring ring{{r[0], r[1]}, r[2], (int)r[3]};
            std::string at = "rings[" + std::to_string(d.rings.size()) + "]";
            if (ring.radiusM < 3) t.Fail(at + ": radius " + std::to_string(ring.radiusM) + " m is below 3 m");
            if (ring.cones < 3 || ring.cones > 200) t.Fail(at + ": needs 3 to 200 cones");
            if (!onPad(ring.center, ring.radiusM)) t.Fail(at + ": reaches off the pad");
            d.rings.push_back(ring);
        }
        for (const auto& w : Tuples(t, "barriers", 4, true)) {
            if (!onPad({w[0], w[1]}, 0) || !onPad({w[2], w[3]}, 0))
                t.Fail("barriers[" + std::to_string(d.barriers.size()) + "]: reaches off the pad");
            d.barriers.push_back({w[0], w[1], w[2], w[3]});
        }
        for (const auto& c : Tuples(t, "cones", 2, true)) {
            if (!onPad({c[0], c[1]}, 0)) t.Fail("cones[" + std::to_string(d.cones.size()) + "]: is off the pad");
            d.cones.push_back({c[0], c[1]});
        }
        out.push_back(std::move(d));
    }
    if (out.empty()) root.Fail("\"tracks\" needs a track at least");
}

std::uint32_t Hash(const std::string& s) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    // unsigned char keeps bytes above 127 positive, so the hash does not depend on whether plain
    // char is signed. The product wraps at 2^32, as the scheme needs.
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

void ReadTime(const Entry& root, std::vector<TimeTrackDesc>& out) {
    for (const Entry& t : root.List("tracks", 64)) {
        TimeTrackDesc d;
        d.name = t.Text("name", false, t.name());
        d.defaultTime = (int)t.Float("referenceTime", 5, 3600);
        d.roadWidthM = t.Float("roadWidth", 6, 40);
        std::string scenery = t.Text("scenery");
        if (scenery != "city" && scenery != "open") t.Fail("\"scenery\" is \"city\" or \"open\", not \"" + scenery + "\"");
        d.city = scenery == "city";
        for (const auto& p : Tuples(t, "path", 2)) d.path.push_back({p[0], p[1]});
        if (d.path.size() < 3) t.Fail("\"path\" needs 3 points at least");
        // Two points in one place leave the road without a direction, and a
        // gate there could never be passed.
        for (std::size_t i = 0; i + 1 < d.path.size(); ++i)
            if (glm::length(d.path[i + 1] - d.path[i]) < 1)
                t.Fail("path[" + std::to_string(i) + "] and path[" + std::to_string(i + 1) + "] coincide");
        int last = 0;
        for (const Entry& g : t.List("gates", 256)) {
            // Point 0 is the start, so gates begin at 1, and last starts at 0 to match. Each has
            // to lie further along than the one before: 3, 7, 7 is refused at the second 7.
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

ParkingKind ReadParkingKind(const Entry& t) {
    std::string kind = t.Text("kind");
    if (kind == "forward") return ParkingKind::Forward;
    if (kind == "reverse") return ParkingKind::Reverse;
    if (kind == "parallel") return ParkingKind::Parallel;
    if (kind == "trailer") return ParkingKind::Trailer;
    // Fail does not come back, so there is no value to return here.
    t.Fail("\"kind\" is \"forward\", \"reverse\", \"parallel\" or \"trailer\", not \"" + kind + "\"");
}

void ReadParkingThings(const Entry& t, ParkingLayoutDesc& d) {
    Vec2 half = d.lotSizeM * 0.5f;
    // Everything stands on the lot, clear of its edge walls.
    auto onLot = [&](Vec2 p) { return std::abs(p.x) < half.x - 0.5f && std::abs(p.y) < half.y - 0.5f; };
    for (const auto& c : Tuples(t, "cones", 2, true)) {
        if (!onLot({c[0], c[1]})) t.Fail("cones[" + std::to_string(d.cones.size()) + "]: is off the lot");
        d.cones.push_back({c[0], c[1]});
    }
    for (const auto& c : Tuples(t, "cars", 3, true)) {
        if (!onLot({c[0], c[1]})) t.Fail("cars[" + std::to_string(d.cars.size()) + "]: is off the lot");
        d.cars.push_back({c[0], c[1], c[2]});
    }
    for (const auto& w : Tuples(t, "walls", 4, true)) {
        if (!onLot({w[0], w[1]}) || !onLot({w[2], w[3]}))
            t.Fail("walls[" + std::to_string(d.walls.size()) + "]: reaches off the lot");
        d.walls.push_back({w[0], w[1], w[2], w[3]});
    }
}

void ReadParking(const Entry& root, std::vector<ParkingLayoutDesc>& out) {
    for (const Entry& t : root.List("layouts", 64)) {
        ParkingLayoutDesc d;
        d.name = t.Text("name", false, t.name());
        d.kind = ReadParkingKind(t);
        d.timeLimitS = t.Int("timeLimit", 10, 600);
        std::vector<float> lot = TupleField(t, "lot", 2), start = TupleField(t, "start", 3);
        std::vector<float> bay = TupleField(t, "bay", 3), baySize = TupleField(t, "baySize", 2);
        d.lotSizeM = {lot[0], lot[1]};
        if (d.lotSizeM.x < 20 || d.lotSizeM.y < 20 || d.lotSizeM.x > 300 || d.lotSizeM.y > 300)
            t.Fail("\"lot\" is 20 to 300 m across");
        d.start = {start[0], start[1], start[2]};
        d.bay = {{bay[0], bay[1]}, bay[2], {baySize[0], baySize[1]}};
        // A bay no car fits in, or one as large as a yard, is no challenge.
        if (d.bay.sizeM.x < 2.2f || d.bay.sizeM.x > 6 || d.bay.sizeM.y < 4.5f || d.bay.sizeM.y > 14)
            t.Fail("\"baySize\" is 2.2 to 6 m wide and 4.5 to 14 m long");
        // Half the bay's diagonal covers it at whatever heading it has: 3 by 6 m gives 3.35 m, so
        // on a 40 m lot its centre may lie up to 16.65 m out on either axis.
        Vec2 half = d.lotSizeM * 0.5f, reach = Vec2(glm::length(d.bay.sizeM) * 0.5f);
        if (glm::any(glm::greaterThan(glm::abs(d.bay.centerM) + reach, half))) t.Fail("\"bay\" reaches off the lot");
        if (std::abs(d.start.x) > half.x - 3 || std::abs(d.start.y) > half.y - 3) t.Fail("\"start\" is off the lot");
        if (glm::length(Vec2(d.start.x, d.start.y) - d.bay.centerM) < d.bay.sizeM.y)
            t.Fail("\"start\" is in the bay: the run would be won at once");
        // Needs d.lotSizeM, so it comes after the lot is read and checked.
        ReadParkingThings(t, d);
        out.push_back(std::move(d));
    }
    if (out.empty()) root.Fail("\"layouts\" needs a layout at least");
}

// A function static is built on first use, so the order of initialisation between source files
// does not matter. Writers come through here, while Tracks gives the object out as const.
TrackContent& Loaded() {
    static TrackContent content;
    return content;
}
}  // namespace

const char* ParkingKindKey(ParkingKind kind) {
    switch (kind) {
        case ParkingKind::Forward: return "parkForward";
        case ParkingKind::Reverse: return "parkReverse";
        case ParkingKind::Parallel: return "parkParallel";
        case ParkingKind::Trailer: return "parkTrailer";
    }
    // Reached only by a value outside the four cases. Without a default case, compilers can warn
    // when a new kind is not handled above.
    return "parkForward";
}

int DragStripDesc::DifficultyOf(int carId) const {
    // Level 1, the middle of 0 to 2, stands for negative ids, ids past the list and a list that is
    // absent.
    return carId >= 0 && carId < (int)difficulty.size() ? difficulty[carId] : 1;
}

bool LoadTrackContent(const std::filesystem::path& dir, TrackContent& out, std::string& error) {
    // The readers append, so old content has to go first or a second load would double it.
    out = {};
    struct File {
        const char* name;
        void (*read)(const Entry&, TrackContent&);
    };
    const File files[] = {
        {"drag.json", [](const Entry& e, TrackContent& c) { ReadDrag(e, c.drag); }},
        {"drift.json", [](const Entry& e, TrackContent& c) { ReadDrift(e, c.drift); }},
        {"timerace.json", [](const Entry& e, TrackContent& c) { ReadTime(e, c.timeRace); }},
        {"parking.json", [](const Entry& e, TrackContent& c) { ReadParking(e, c.parking); }},
    };
    for (const File& f : files) {
        std::string name = (dir / f.name).string();
        auto doc = json_read::ReadFile(dir / f.name, name, &error);
        // The first bad file ends the load: out keeps what was read before it, and the parts for
        // later files stay empty.
        if (!doc) return false;
        bool ok = json_read::Guard(&error, [&] {
            Entry root(*doc, name, "");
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
    // Writes straight into the object Tracks returns, so a later load replaces the descriptions
    // under any pointer still held into its lists. The bool is dropped: a caller learns of a
    // failure from the text.
    LoadTrackContent(Paths::ContentDir() / "tracks", Loaded(), error);
    return error;
}

}  // namespace tt
