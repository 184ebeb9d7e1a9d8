/*
 * Turns saved values into text for people and typed text back into numbers. The parsers accept a
 * text only as a whole and return nullopt instead of a near value, so a typing mistake never
 * becomes a different number. ShownType and ShownValue both ask CompositeFloats whether a text is
 * really packed numbers, which keeps the type and the value shown in agreement. The functions
 * share no state.
 */
#include "tools/save/value_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace tt::savetool {

std::string FormatFloat(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    char buf[64];
    // to_chars writes no terminating zero, so the string has to end at r.ptr.
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
}

namespace {
// from_chars takes no leading '+'; a player may well type one, but one sign only.
std::string_view WithoutPlus(std::string_view text) {
    // "+5" becomes "5", while "+-5" keeps its plus so that from_chars refuses it.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}
}  // namespace

std::optional<float> FloatFromDouble(double d) {
    float f = static_cast<float>(d);
    // Both tests are needed: 1e39 is a finite double but lies beyond the range of a float.
    if (!std::isfinite(d) || std::isinf(f)) return std::nullopt;
    // Too small for a float: it would be stored as 0, which is not what was asked.
    if (f == 0 && d != 0) return std::nullopt;
    return f;
}

std::optional<float> ParseFloat(std::string_view text) {
    if (text == "inf" || text == "+inf") return INFINITY;
    if (text == "-inf") return -INFINITY;
    if (text == "nan") return NAN;
    text = WithoutPlus(text);
    double d = 0;
    // from_chars stops at the first character it cannot use: "1.5x" parses as 1.5 with r.ptr at
    // the x, which the end check refuses.
    auto r = std::from_chars(text.data(), text.data() + text.size(), d);
    // A double holds far smaller numbers than a float; below even those it is refused too.
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return FloatFromDouble(d);
}

std::optional<int> ParseInt(std::string_view text) {
    text = WithoutPlus(text);
    int v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<std::vector<float>> CompositeFloats(const StoredValue& v) {
    if (v.type != StoredType::Text) return std::nullopt;
    int n = composite::Count(v.text);
    // ShownType has names only for two to four numbers; other counts are treated as plain text.
    if (n < 2 || n > 4) return std::nullopt;
    std::vector<float> out(static_cast<std::size_t>(n));
    composite::Decode(v.text, out.data(), n);
    return out;
}

std::string ShownType(const StoredValue& v) {
    if (v.type == StoredType::Int) return "int";
    if (v.type == StoredType::Float) return "float";
    auto floats = CompositeFloats(v);
    if (!floats) return "text";
    if (floats->size() == 2) return "vector2";
    if (floats->size() == 3) return "vector3";
    return v.key.ends_with("Rot") ? "rotation" : "colour";
}

std::string ShownValue(const StoredValue& v) {
    if (v.type == StoredType::Int) return std::to_string(v.i);
    if (v.type == StoredType::Float) return FormatFloat(v.f);
    auto floats = CompositeFloats(v);
    if (!floats) return v.text;
    std::string out;
    for (float f : *floats) {
        if (!out.empty()) out += ' ';
        out += FormatFloat(f);
    }
    return out;
}

std::string Escaped(std::string_view text) {
    std::string out;
    // Bytes from 0x80 up pass unchanged, so UTF-8 stays readable. Doubling the backslash keeps a
    // real newline distinct from a typed backslash and n.
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (u < 0x20 || u == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            out += buf;
        } else out += c;
    }
    return out;
}

}  // namespace tt::savetool
