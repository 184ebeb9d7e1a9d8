/*
 * Builds the set of languages from the list file, checking each entry, its flag and its text file
 * before the caller receives anything. The small readers return no error: they call Fail on the
 * entry at fault and are written as if it does not return, while LoadLanguageSet runs them under a
 * guard that yields the message. Flags are measured in parts while they are read, first for one
 * flag and then for the whole list. The game's own set lives in one shared object, which is
 * replaced as a whole.
 */
#include "shell/language_list.h"

#include <optional>

#include "platform/core/json_read.h"
#include "platform/core/paths.h"

namespace tt {
namespace {

using json_read::Entry;
using json_read::Json;

// Flag space runs 0 … 1; shapes may reach past the edge, not to infinity.
constexpr float kFlagReach = 10;

// Reads "#RRGGBB" (or "#RRGGBBAA").
bool ParseColor(const Json& v, Color& out) {
    if (!v.is_string()) return false;
    const std::string& s = v.get_ref<const std::string&>();
    // The length is tested first, so s[0] is never read from an empty string.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    unsigned value = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        char c = s[i];
        int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (d < 0) return false;
        // At most eight hex digits get here, which fit a 32-bit unsigned value.
        value = value * 16 + static_cast<unsigned>(d);
    }
    // Six digits are the colour as it stands. With eight, the last two are alpha: "#FF000080"
    // splits into 0xFF0000 and 0x80 / 255, about 0.5.
    if (s.size() == 7) out = Color::FromHex(value);
    else out = Color::FromHex(value >> 8, static_cast<float>(value & 0xFF) / 255.0f);
    return true;
}

// `count` numbers in min … max under `key`, or a failure saying `needs`.
void Numbers(const Entry& shape, const char* key, std::size_t count, float* out, float min, float max,
             const char* needs) {
    // The exact length is required up front because the loop below indexes `count` items and
    // writes as many floats to `out`, which must have room for them.
    if (!shape.Has(key) || !shape.json()[key].is_array() || shape.json()[key].size() != count) shape.Fail(needs);
    std::vector<Entry> items = shape.List(key, count);
    for (std::size_t i = 0; i < count; ++i) out[i] = items[i].AsFloat(min, max);
}

Color OneColor(const Entry& shape) {
    Color c;
    if (!shape.Has("color") || !ParseColor(shape.json()["color"], c)) shape.Fail("needs a \"color\" like \"#RRGGBB\"");
    return c;
}

void Box(const Entry& shape, FlagShape& out) {
    float b[4];
    Numbers(shape, "box", 4, b, -kFlagReach, kFlagReach, "needs a \"box\" of four numbers (x, y, width, height)");
    out.x = b[0], out.y = b[1], out.w = b[2], out.h = b[3];
}

void Stripes(const Entry& shape, FlagShape& out) {
    out.kind = FlagShape::Kind::Stripes;
    const std::string dir = shape.Text("direction", false, "horizontal");
    if (dir != "horizontal" && dir != "vertical") shape.Fail("has a \"direction\" that is neither horizontal nor vertical");
    out.vertical = dir == "vertical";
    if (!shape.Has("colors") || !shape.json()["colors"].is_array() || shape.json()["colors"].empty())
        shape.Fail("needs a list of \"colors\"");
    for (const Entry& c : shape.List("colors", 64)) {
        Color col;
        if (!ParseColor(c.json(), col)) shape.Fail("has a colour that is not \"#RRGGBB\"");
        out.colors.push_back(col);
    }
    // Equal weights go in first, so there is one per colour even when the file gives none. This
    // also sizes the buffer that Numbers overwrites.
    out.weights.assign(out.colors.size(), 1.0f);
    if (shape.Has("weights"))
        Numbers(shape, "weights", out.colors.size(), out.weights.data(), 0, 1000,
                "needs one number of \"weights\" per colour");
    // The range given to Numbers starts at 0 and lets a zero through, so an empty band is refused
    // here.
    for (float w : out.weights)
        if (!(w > 0)) shape.Fail("has a weight that is not positive");
}

// Sets only the fields that the shape's kind uses; the others keep the defaults of FlagShape. A
// kind that matches no branch reaches the Fail at the end.
void ReadShape(const Entry& shape, FlagShape& out) {
    if (!shape.json().is_object()) shape.Fail("is not an object");
    const std::string kind = shape.Text("kind", true, "");
    if (kind == "stripes") return Stripes(shape, out);
    if (kind == "rect" || kind == "diamond") {
        out.kind = kind == "rect" ? FlagShape::Kind::Rect : FlagShape::Kind::Diamond;
        Box(shape, out);
        out.colors = {OneColor(shape)};
        return;
    }
    if (kind == "disc") {
        out.kind = FlagShape::Kind::Disc;
        float c[2];
        Numbers(shape, "center", 2, c, -kFlagReach, kFlagReach, "needs a \"center\" of two numbers");
        out.cx = c[0], out.cy = c[1];
        // Zero lies within the range passed to Float below, so a radius of 0 has to be refused
        // beforehand.
        if (!shape.Has("radius") || !shape.json()["radius"].is_number() || !(shape.json()["radius"].get<double>() > 0))
            shape.Fail("needs a positive \"radius\"");
        out.radius = shape.Float("radius", 0, kFlagReach);
        out.colors = {OneColor(shape)};
        return;
    }
    if (kind == "dots") {
        out.kind = FlagShape::Kind::Dots;
        Box(shape, out);
        out.colors = {OneColor(shape)};
        // Each dot is painted; a grid past 100 a side is no flag.
        out.rows = shape.Int("rows", 1, 100, 0);
        out.columns = shape.Int("columns", 1, 100, 0);
        out.radius = shape.Float("radius", 0, kFlagReach, 0);
        // The 0 passed above as the fallback for each field lies outside what is accepted here, so
        // an absent field gets this message.
        if (out.rows < 1 || out.columns < 1 || !(out.radius > 0))
            shape.Fail("needs positive \"rows\", \"columns\" and \"radius\"");
        return;
    }
    shape.Fail("has an unknown \"kind\" (stripes, rect, diamond, disc or dots)");
}

void ReadFlag(const Entry& language, FlagDescription& out) {
    if (!language.Has("flag")) language.Fail("needs a \"flag\"");
    if (!language.json()["flag"].is_object()) language.Fail("\"flag\" is not an object");
    // Carries over the language's file and name, so a fault inside the flag is reported under its
    // language.
    Entry flag(language.json()["flag"], language.file(), language.name());
    // The very wide range lets an unsuitable aspect through to the next check, which has its own
    // message. Both limits there are exclusive, so 5 is refused.
    out.aspect = flag.Float("aspect", -1e9f, 1e9f, 1.5f);
    if (!(out.aspect > 0.2f && out.aspect < 5.0f)) flag.Fail("\"flag\" has an \"aspect\" outside 0.2 … 5");
    if (!flag.Has("shapes") || !flag.json()["shapes"].is_array() || flag.json()["shapes"].empty())
        flag.Fail("\"flag\" needs a list of \"shapes\"");
    std::vector<Entry> shapes = flag.List("shapes", 256);
    std::size_t parts = 0;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        FlagShape shape;
        Entry entry(shapes[i].json(), flag.file(), flag.name() + ": flag shape " + std::to_string(i + 1));
        ReadShape(entry, shape);
        // Counted shape by shape, so the message names the one that crosses the limit. Five grids
        // of 10 by 10 dots make 500 and pass; one more disc makes 501 and fails.
        parts += FlagParts(shape);
        if (parts > kMaxFlagParts)
            entry.Fail("brings the flag to " + std::to_string(parts) + " parts, more than the " +
                       std::to_string(kMaxFlagParts) + " a flag may have (each band, box, disc and dot is one)");
        out.shapes.push_back(std::move(shape));
    }
}

std::size_t FlagPartsOf(const FlagDescription& flag) {
    std::size_t n = 0;
    for (const FlagShape& s : flag.shapes) n += FlagParts(s);
    return n;
}

// A plain name in the list's own folder: the list must not reach elsewhere.
bool IsPlainFileName(const std::string& s) {
    // Both kinds of slash are refused on every platform, so a list is judged the same way
    // everywhere.
    return !s.empty() && s.find('/') == std::string::npos && s.find('\\') == std::string::npos && s != "." && s != "..";
}

// The one set behind LoadGameLanguages, GameLanguages and SetGameLanguages. It is created on first
// use and stays empty until one of them fills it.
LanguageSet& Loaded() {
    static LanguageSet set;
    return set;
}

// One entry of the list; the text file is read by the caller.
LanguageInfo ReadInfo(const Entry& e, const std::vector<LanguageInfo>& earlier) {
    if (!e.json().is_object()) e.Fail("is not an object");
    LanguageInfo info;
    info.name = e.Text("name", true, "");
    info.file = e.Text("file", true, "");
    if (info.name.empty()) e.Fail("needs a \"name\"");
    // From here on, messages also carry the language's name, which is known to be non-empty by
    // now.
    Entry named(e.json(), e.file(), e.name() + " (" + info.name + ")");
    if (!IsPlainFileName(info.file)) named.Fail("needs a \"file\" name in the same folder");
    // `earlier` holds the entries already accepted, so the later of two users of a file is
    // reported. The comparison is exact, letter case included.
    for (const LanguageInfo& other : earlier)
        if (other.file == info.file) named.Fail("uses the file " + info.file + " twice");
    ReadFlag(named, info.flag);
    return info;
}

}  // namespace

std::size_t FlagParts(const FlagShape& shape) {
    switch (shape.kind) {
    case FlagShape::Kind::Stripes: return shape.colors.size();
    // Each factor is converted before multiplying, so the product is not formed in int. Five rows
    // of ten columns give 50.
    case FlagShape::Kind::Dots: return static_cast<std::size_t>(shape.rows) * static_cast<std::size_t>(shape.columns);
    default: return 1;
    }
}

std::string LoadLanguageSet(const std::filesystem::path& dir, LanguageSet& out) {
    const std::string list = (dir / "languages.json").string();
    std::string error;
    std::optional<Json> doc = json_read::ReadFile(dir / "languages.json", list, &error);
    if (!doc) return error;
    LanguageSet set;
    // A failure in here may leave `set` partly filled; it is then dropped, because `out` is
    // assigned only after the check of `ok`.
    bool ok = json_read::Guard(&error, [&] {
        Entry top(*doc, list, "");
        if (!doc->is_object() || !top.Has("languages") || !(*doc)["languages"].is_array() || (*doc)["languages"].empty())
            top.Fail("needs a non-empty list \"languages\"");
        std::size_t parts = 0;
        for (const Entry& e : top.List("languages", 1000, "language")) {
            LanguageInfo info = ReadInfo(e, set.infos);
            parts += FlagPartsOf(info.flag);
            // Checked before the entry's text file is opened. Two flags of 500 parts reach exactly
            // 1000 and pass; any further shape is too much.
            if (parts > kMaxFlagPartsInList)
                Entry(e.json(), e.file(), e.name() + " (" + info.name + ")")
                    .Fail("brings the flags of the list to " + std::to_string(parts) + " parts, more than the " +
                       std::to_string(kMaxFlagPartsInList) + " the menu paints at its start");
            LanguageData texts;
            std::string err = LoadLanguageFile(dir / info.file, texts);
            // This message already names the file and the key, so it is passed on as it is instead
            // of going through an entry's Fail.
            if (!err.empty()) throw json_read::Failure(err);
            // Both lists grow together and only once the texts have loaded, which keeps an index
            // valid for the two alike. `info` is moved from here and must not be read afterwards.
            set.infos.push_back(std::move(info));
            set.texts.push_back(std::move(texts));
        }
    });
    if (!ok) return error;
    out = std::move(set);
    return {};
}

std::string LoadGameLanguages() {
    LanguageSet set;
    std::string err = LoadLanguageSet(Paths::ContentDir() / "languages", set);
    // After a failed load the shared set keeps its previous contents.
    if (err.empty()) Loaded() = std::move(set);
    return err;
}

// The reference itself stays good, but pointers to entries or texts inside the set do not survive
// a later SetGameLanguages or a successful LoadGameLanguages.
const LanguageSet& GameLanguages() { return Loaded(); }
void SetGameLanguages(LanguageSet set) { Loaded() = std::move(set); }

}  // namespace tt
