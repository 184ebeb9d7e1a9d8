#include "shell/language_list.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/paths.h"

namespace tt {
namespace {

using nlohmann::json;

// Reads "#RRGGBB" (or "#RRGGBBAA").
bool ParseColor(const json& v, Color& out) {
    if (!v.is_string()) return false;
    const std::string& s = v.get_ref<const std::string&>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    unsigned value = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        char c = s[i];
        int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (d < 0) return false;
        value = value * 16 + static_cast<unsigned>(d);
    }
    if (s.size() == 7) out = Color::FromHex(value);
    else out = Color::FromHex(value >> 8, static_cast<float>(value & 0xFF) / 255.0f);
    return true;
}

bool ParseNumbers(const json& v, std::size_t count, float* out) {
    if (!v.is_array() || v.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

// Returns what is wrong with one shape, or empty.
std::string ParseShape(const json& s, FlagShape& out) {
    if (!s.is_object()) return "is not an object";
    const std::string kind = s.value("kind", "");
    auto oneColor = [&]() -> std::string {
        Color c;
        if (!s.contains("color") || !ParseColor(s["color"], c)) return "needs a \"color\" like \"#RRGGBB\"";
        out.colors = {c};
        return {};
    };
    auto box = [&]() -> std::string {
        float b[4];
        if (!s.contains("box") || !ParseNumbers(s["box"], 4, b)) return "needs a \"box\" of four numbers (x, y, width, height)";
        out.x = b[0], out.y = b[1], out.w = b[2], out.h = b[3];
        return {};
    };
    std::string err;
    if (kind == "stripes") {
        out.kind = FlagShape::Kind::Stripes;
        const std::string dir = s.value("direction", "horizontal");
        if (dir != "horizontal" && dir != "vertical") return "has a \"direction\" that is neither horizontal nor vertical";
        out.vertical = dir == "vertical";
        if (!s.contains("colors") || !s["colors"].is_array() || s["colors"].empty()) return "needs a list of \"colors\"";
        for (const json& c : s["colors"]) {
            Color col;
            if (!ParseColor(c, col)) return "has a colour that is not \"#RRGGBB\"";
            out.colors.push_back(col);
        }
        out.weights.assign(out.colors.size(), 1.0f);
        if (s.contains("weights") && !ParseNumbers(s["weights"], out.colors.size(), out.weights.data()))
            return "needs one number of \"weights\" per colour";
        for (float w : out.weights)
            if (!(w > 0)) return "has a weight that is not positive";
        return {};
    }
    if (kind == "rect" || kind == "diamond") {
        out.kind = kind == "rect" ? FlagShape::Kind::Rect : FlagShape::Kind::Diamond;
        if (!(err = box()).empty() || !(err = oneColor()).empty()) return err;
        return {};
    }
    if (kind == "disc") {
        out.kind = FlagShape::Kind::Disc;
        float c[2];
        if (!s.contains("center") || !ParseNumbers(s["center"], 2, c)) return "needs a \"center\" of two numbers";
        out.cx = c[0], out.cy = c[1];
        if (!s.contains("radius") || !s["radius"].is_number() || !(s["radius"].get<float>() > 0)) return "needs a positive \"radius\"";
        out.radius = s["radius"].get<float>();
        return oneColor();
    }
    if (kind == "dots") {
        out.kind = FlagShape::Kind::Dots;
        if (!(err = box()).empty() || !(err = oneColor()).empty()) return err;
        out.rows = s.value("rows", 0);
        out.columns = s.value("columns", 0);
        out.radius = s.value("radius", 0.0f);
        if (out.rows < 1 || out.columns < 1 || !(out.radius > 0)) return "needs positive \"rows\", \"columns\" and \"radius\"";
        return {};
    }
    return "has an unknown \"kind\" (stripes, rect, diamond, disc or dots)";
}

std::string ParseFlag(const json& f, FlagDescription& out) {
    if (!f.is_object()) return "\"flag\" is not an object";
    out.aspect = f.value("aspect", 1.5f);
    if (!(out.aspect > 0.2f && out.aspect < 5.0f)) return "\"flag\" has an \"aspect\" outside 0.2 … 5";
    if (!f.contains("shapes") || !f["shapes"].is_array() || f["shapes"].empty()) return "\"flag\" needs a list of \"shapes\"";
    for (std::size_t i = 0; i < f["shapes"].size(); ++i) {
        FlagShape shape;
        std::string err = ParseShape(f["shapes"][i], shape);
        if (!err.empty()) return "flag shape " + std::to_string(i + 1) + " " + err;
        out.shapes.push_back(std::move(shape));
    }
    return {};
}

// A plain name in the list's own folder: the list must not reach elsewhere.
bool IsPlainFileName(const std::string& s) {
    return !s.empty() && s.find('/') == std::string::npos && s.find('\\') == std::string::npos && s != "." && s != "..";
}

LanguageSet& Loaded() {
    static LanguageSet set;
    return set;
}

}  // namespace

std::string LoadLanguageSet(const std::filesystem::path& dir, LanguageSet& out) {
    const std::filesystem::path listPath = dir / "languages.json";
    const std::string list = listPath.string();
    std::ifstream in(listPath, std::ios::binary);
    if (!in) return list + ": cannot be read";
    json doc;
    try {
        doc = json::parse(in);
    } catch (const json::parse_error& e) {
        return list + ": not valid JSON (" + e.what() + ")";
    }
    if (!doc.is_object() || !doc.contains("languages") || !doc["languages"].is_array() || doc["languages"].empty())
        return list + ": needs a non-empty list \"languages\"";

    LanguageSet set;
    const json& entries = doc["languages"];
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const json& e = entries[i];
        const std::string where = list + ": language " + std::to_string(i + 1);
        if (!e.is_object()) return where + " is not an object";
        LanguageInfo info;
        info.name = e.value("name", "");
        info.file = e.value("file", "");
        if (info.name.empty()) return where + " needs a \"name\"";
        if (!IsPlainFileName(info.file)) return where + " (" + info.name + ") needs a \"file\" name in the same folder";
        for (const LanguageInfo& other : set.infos)
            if (other.file == info.file) return where + " (" + info.name + ") uses the file " + info.file + " twice";
        if (!e.contains("flag")) return where + " (" + info.name + ") needs a \"flag\"";
        std::string err = ParseFlag(e["flag"], info.flag);
        if (!err.empty()) return where + " (" + info.name + "): " + err;
        LanguageData texts;
        err = LoadLanguageFile(dir / info.file, texts);
        if (!err.empty()) return err;
        set.infos.push_back(std::move(info));
        set.texts.push_back(std::move(texts));
    }
    out = std::move(set);
    return {};
}

std::string LoadGameLanguages() {
    LanguageSet set;
    std::string err = LoadLanguageSet(Paths::ContentDir() / "languages", set);
    if (err.empty()) Loaded() = std::move(set);
    return err;
}

const LanguageSet& GameLanguages() { return Loaded(); }
void SetGameLanguages(LanguageSet set) { Loaded() = std::move(set); }

}  // namespace tt
