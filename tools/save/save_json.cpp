/*
 * Converts stored values to JSON text and back, in memory only. On the way out, EntryJson names
 * each value's type by the rules of ShownType, spells floats through FloatJson and turns to hex
 * where a string is not UTF-8. On the way in, ImportJson checks the outer object and lets
 * ReadEntry undo those choices entry by entry, stopping at the first problem. The two directions
 * mirror each other: a type name or float spelling added to one must be added to the other, or an
 * export could no longer be imported.
 */
#include "tools/save/save_json.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/json_read.h"
#include "tools/save/value_text.h"

namespace tt::savetool {

namespace {

using nlohmann::json;

constexpr const char* kFormatKey = "torquetown-save";
// The one NaN pattern written as plain "nan". Any other NaN carries its bits in the text, so it is
// not flattened into this one.
constexpr std::uint32_t kQuietNan = 0x7FC00000u;

// Decodes each character and refuses stray or missing continuation bytes, overlong forms,
// surrogates and values past 0x10FFFF. It has to be strict because the JSON library's dump()
// throws on invalid UTF-8.
bool IsUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The leading bits tell how many bytes follow: 0xC3 >> 5 is 6, so one more. A continuation
        // byte in first place, such as 0x80, matches nothing and gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // i + extra is the index of the character's last byte, so reaching s.size() means the text
        // is cut off in the middle.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) return false;
        // The mask keeps the payload bits of the first byte. For C3 A9, extra is 1 and the mask
        // 0x1F, leaving 3; the loop then makes 3 << 6 | 0x29, which is 0xE9.
        std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // The minimum catches overlong forms: C0 80 decodes to 0, but a two-byte character must be
        // at least 0x80.
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

std::string ToHex(std::string_view s) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (char c : s) {
        out += digits[(static_cast<unsigned char>(c) >> 4) & 15];
        out += digits[static_cast<unsigned char>(c) & 15];
    }
    return out;
}

// Takes digits of either case. An odd length is refused first, so s[i + 1] is always in range; an
// empty string gives an empty result.
std::optional<std::string> FromHex(std::string_view s) {
    if (s.size() % 2) return std::nullopt;
    auto nibble = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    };
    std::string out;
    for (std::size_t i = 0; i < s.size(); i += 2) {
        int hi = nibble(s[i]), lo = nibble(s[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
    }
    return out;
}

// JSON has no number for infinity or NaN, so those become strings that FloatFromJson knows.
json FloatJson(float f) {
    std::uint32_t bits = std::bit_cast<std::uint32_t>(f);
    if (std::isnan(f)) {
        if (bits == kQuietNan) return "nan";
        char buf[32];
        // Always eight digits, as in "nan:0x7fc00001"; the reader insists on the resulting length
        // of 14.
        std::snprintf(buf, sizeof buf, "nan:0x%08x", bits);
        return buf;
    }
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    // The shortest decimal reads better; keep it only when it comes back exactly.
    double pretty = std::strtod(FormatFloat(f).c_str(), nullptr);
    // For 0.1f this writes 0.1, where plain widening would write 0.10000000149011612. Comparing
    // bits rather than values also keeps the sign of -0.
    if (std::bit_cast<std::uint32_t>(static_cast<float>(pretty)) == bits) return pretty;
    // Widening a float to a double is exact, so this form always narrows back to the same float.
    return static_cast<double>(f);
}

std::optional<float> FloatFromJson(const json& j) {
    if (j.is_number()) return FloatFromDouble(j.get<double>());
    if (!j.is_string()) return std::nullopt;
    const std::string& s = j.get_ref<const std::string&>();
    if (s == "inf") return INFINITY;
    if (s == "-inf") return -INFINITY;
    if (s == "nan") return std::bit_cast<float>(kQuietNan);
    if (s.rfind("nan:0x", 0) == 0 && s.size() == 14) {
        char* end = nullptr;
        unsigned long bits = std::strtoul(s.c_str() + 6, &end, 16);
        float f = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        // The bits must really be a NaN: "nan:0x3f800000" would be 1.0 and is refused.
        if (*end == '\0' && std::isnan(f)) return f;
    }
    return std::nullopt;
}

int ComponentCount(std::string_view type) {
    if (type == "vector2") return 2;
    if (type == "vector3") return 3;
    if (type == "rotation" || type == "colour") return 4;
    return 0;
}

json EntryJson(const StoredValue& v) {
    json e;
    // Exactly one of the two names is written, and ReadEntry accepts either.
    if (IsUtf8(v.key)) e["key"] = v.key;
    else e["keyHex"] = ToHex(v.key);
    std::string type = ShownType(v);
    if (v.type == StoredType::Int) {
        e["value"] = v.i;
    } else if (v.type == StoredType::Float) {
        e["value"] = FloatJson(v.f);
    } else if (auto floats = CompositeFloats(v)) {
        json list = json::array();
        for (float f : *floats) list.push_back(FloatJson(f));
        e["value"] = list;
    } else if (IsUtf8(v.text)) {
        e["value"] = v.text;
    } else {
        // "bytes" exists only in the export; ReadEntry stores it as text again. This is why the
        // type is written last, after the value has been examined.
        type = "bytes";
        e["value"] = ToHex(v.text);
    }
    e["type"] = type;
    return e;
}

// Reads one entry; returns what is wrong with it, or "" when it is good.
std::string ReadEntry(const json& e, StoredValue& v) {
    if (!e.is_object()) return "is not an object";
    // When an entry has both names as strings, "key" wins and "keyHex" is not looked at.
    if (e.contains("key") && e["key"].is_string()) {
        v.key = e["key"].get<std::string>();
    } else if (e.contains("keyHex") && e["keyHex"].is_string()) {
        auto key = FromHex(e["keyHex"].get<std::string>());
        if (!key) return "has a keyHex that is not hex bytes";
        v.key = *key;
    } else {
        return "has no \"key\" text";
    }
    if (!e.contains("type") || !e["type"].is_string()) return "has no \"type\" text";
    if (!e.contains("value")) return "has no \"value\"";
    const std::string type = e["type"].get<std::string>();
    const json& value = e["value"];
    if (type == "int") {
        // A number written as 3.0 is parsed as floating point, so it is refused here even though
        // it is whole.
        if (!value.is_number_integer()) return "has an int type but the value is not a whole number";
        // The range is checked before the cast to int, so 2147483648 is reported instead of
        // wrapping.
        auto i = json_read::WholeNumber(value, INT32_MIN, INT32_MAX);
        if (!i) return "has an int value outside the 32-bit range";
        v.type = StoredType::Int;
        v.i = static_cast<int>(*i);
    } else if (type == "float") {
        auto f = FloatFromJson(value);
        if (!f) return "has a float type but the value is not a 32-bit float";
        v.type = StoredType::Float;
        v.f = *f;
    } else if (type == "text" || type == "bytes") {
        if (!value.is_string()) return "has a " + type + " type but the value is not a string";
        v.type = StoredType::Text;
        if (type == "text") {
            v.text = value.get<std::string>();
        } else {
            auto bytes = FromHex(value.get<std::string>());
            if (!bytes) return "has a bytes value that is not hex";
            v.text = *bytes;
        }
    } else if (int n = ComponentCount(type)) {
        if (!value.is_array() || static_cast<int>(value.size()) != n)
            return "has a " + type + " type but the value is not a list of " + std::to_string(n) + " numbers";
        float floats[4];
        for (int k = 0; k < n; ++k) {
            auto f = FloatFromJson(value[static_cast<std::size_t>(k)]);
            if (!f) return "has a " + type + " component that is not a 32-bit float";
            floats[k] = *f;
        }
        v.type = StoredType::Text;
        // Only the numbers are kept. "rotation" and "colour" both become a four-number text, and
        // the name shown later is worked out from the key again.
        v.text = composite::Encode(floats, n);
    } else {
        return "has an unknown type \"" + type + "\"";
    }
    return "";
}

}  // namespace

std::string ExportJson(const std::vector<StoredValue>& values) {
    // One value a line: easy to read and to compare between two backups.
    std::string out = std::string("{\"") + kFormatKey + "\": 1, \"values\": [";
    // The separator comes before each entry except the first, so there is no trailing comma;
    // dump() without an indent keeps an entry on one line.
    for (std::size_t i = 0; i < values.size(); ++i) out += (i ? ",\n  " : "\n  ") + EntryJson(values[i]).dump();
    out += values.empty() ? "]}\n" : "\n]}\n";
    return out;
}

std::optional<std::vector<StoredValue>> ImportJson(std::string_view text, std::string* error) {
    std::string why;
    auto parsed = json_read::Parse(text, "the file", &why);
    if (!parsed) {
        *error = "is not valid JSON (" + why.substr(why.find(": ") + 2) + ")";
        return std::nullopt;
    }
    const json& doc = *parsed;
    if (!doc.is_object() || !doc.contains(kFormatKey) || !doc.contains("values") || !doc["values"].is_array()) {
        *error = "is not a Torque Town save export (it needs \"torquetown-save\" and a \"values\" list)";
        return std::nullopt;
    }
    if (doc[kFormatKey] != 1) {
        // Only a plain value is quoted in the message; a list or object is just named, as it could
        // be of any length.
        const json& format = doc[kFormatKey];
        *error = "has an export format this tool does not know: " +
                 (format.is_primitive() ? format.dump() : std::string(format.is_array() ? "a list" : "an object"));
        return std::nullopt;
    }
    std::vector<StoredValue> out;
    std::set<std::string> seen;
    std::size_t index = 0;
    for (const json& e : doc["values"]) {
        ++index;
        StoredValue v;
        v.type = StoredType::Int;
        std::string why = ReadEntry(e, v);
        // Keys are compared after decoding, so "key": "A" and "keyHex": "41" count as the same
        // key. Otherwise the later entry would silently replace the earlier one.
        if (why.empty() && !seen.insert(v.key).second) why = "repeats a key listed before";
        if (!why.empty()) {
            std::string name = e.is_object() && e.contains("key") && e["key"].is_string()
                                   ? " (\"" + Escaped(e["key"].get<std::string>()) + "\")"
                                   : "";
            *error = "entry " + std::to_string(index) + name + " " + why;
            return std::nullopt;
        }
        out.push_back(std::move(v));
    }
    return out;
}

}  // namespace tt::savetool
