/*
 * Turns numbers into label text and puts ready-made texts into numbered slots. Both floating-point
 * overloads share one template, and Fixed goes through it for NaN and infinity before it rounds
 * and prints. FormatSlots reads the pattern once, left to right, so braces inside an inserted
 * value are copied as they are and not taken for slots.
 */
#include "shell/text_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace tt {

std::string ToText(int value) { return std::to_string(value); }
std::string ToText(long long value) { return std::to_string(value); }

namespace {
template <class F>
std::string Shortest(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // also -0, which a label never wants to show
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}
}  // namespace

std::string ToText(float value) { return Shortest(value); }
std::string ToText(double value) { return Shortest(value); }

std::string Fixed(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > 9) decimals = 9;
    if (!std::isfinite(value)) return ToText(value);
    // Rounded here, halves away from zero, rather than by printf's binary
    // rounding: 2.675 shows as 2.68, as a player reading a timer expects.
    const double scale = std::pow(10.0, decimals);
    // The nudge lifts halves that binary storage leaves just short: 1.005 * 100 gives
    // 100.49999999999999, which would round to 100; with it the result is 101, shown as 1.01.
    double rounded = std::round(value * scale + (value >= 0 ? 1e-9 : -1e-9)) / scale;
    if (rounded == 0) rounded = 0;  // no "-0.00"
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, rounded);
    return buf;
}

std::string FormatSlots(std::string_view pattern, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // Doubled braces are handled before slots, so "{{0}" writes "{0}" and looks up no value.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out.push_back(c);
            ++i;
            continue;
        }
        if (c == '{') {
            std::size_t close = pattern.find('}', i + 1);
            std::size_t index = 0;
            const char* first = pattern.data() + i + 1;
            // Without a closing brace the range is empty, so from_chars fails and the brace is
            // copied as text.
            const char* last = close == std::string_view::npos ? first : pattern.data() + close;
            auto [end, ec] = std::from_chars(first, last, index);
            // The digits must fill the whole slot: "{1a}" stops at "a" and stays as written.
            if (close != std::string_view::npos && ec == std::errc() && end == last && index < values.size()) {
                out += values[index];
                i = close;
                continue;
            }
        }
        out.push_back(c);
    }
    return out;
}

}  // namespace tt
