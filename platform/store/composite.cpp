// Composite values: Base64 (standard alphabet, padded) of a type byte 0 and
// little-endian IEEE-754 floats. Decoding is strict so that every text it
// accepts encodes back to exactly the same text; exports rely on that.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/store/save_store.h"

namespace tt::composite {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverts kAlphabet at compile time: 'A' gives 0 and '/' gives 63. The -1 marks bytes outside the
// alphabet, '=' included, so Unbase64 has to test for padding before it looks a character up.
constexpr std::array<std::int8_t, 256> MakeReverse() {
    std::array<std::int8_t, 256> r{};
    for (auto& v : r) v = -1;
    for (int i = 0; i < 64; ++i) r[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return r;
}
constexpr auto kReverse = MakeReverse();

// Takes three bytes as one 24-bit number and writes it as four 6-bit digits, with '=' for digits
// that hold no input. The single byte 0 becomes "AA==", and the 5 bytes of one encoded float
// become 8 characters.
std::string Base64(const unsigned char* data, std::size_t n) {
    std::string out;
    out.reserve((n + 2) / 3 * 4);
    for (std::size_t i = 0; i < n; i += 3) {
        std::uint32_t chunk = std::uint32_t(data[i]) << 16;
        if (i + 1 < n) chunk |= std::uint32_t(data[i + 1]) << 8;
        if (i + 2 < n) chunk |= data[i + 2];
        out += kAlphabet[(chunk >> 18) & 63];
        out += kAlphabet[(chunk >> 12) & 63];
        out += i + 1 < n ? kAlphabet[(chunk >> 6) & 63] : '=';
        out += i + 2 < n ? kAlphabet[chunk & 63] : '=';
    }
    return out;
}

// Strict: length a multiple of 4, padding only at the end, unused bits zero.
bool Unbase64(std::string_view text, std::string& out) {
    if (text.size() % 4 != 0) return false;
    out.clear();
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int pad = 0;
        std::uint32_t chunk = 0;
        for (int j = 0; j < 4; ++j) {
            unsigned char c = static_cast<unsigned char>(text[i + j]);
            bool last = i + 4 == text.size();
            // Padding counts only in the third or fourth place of the last group; elsewhere the
            // table lookup below refuses it. A digit after padding fails on pad > 0, as in "AA=A".
            if (c == '=' && last && j >= 2) {
                ++pad;
                chunk <<= 6;
                continue;
            }
            if (pad > 0 || kReverse[c] < 0) return false;
            chunk = (chunk << 6) | static_cast<std::uint32_t>(kReverse[c]);
        }
        // Bits that reach no output byte must be zero, or two texts would decode to the same
        // bytes: "AA==" is the byte 0, while "AB==" leaves 0x1000 in chunk and is refused.
        if (pad == 2 && (chunk & 0xFFFF) != 0) return false;
        if (pad == 1 && (chunk & 0xFF) != 0) return false;
        out += static_cast<char>((chunk >> 16) & 0xFF);
        if (pad < 2) out += static_cast<char>((chunk >> 8) & 0xFF);
        if (pad < 1) out += static_cast<char>(chunk & 0xFF);
    }
    return true;
}

}  // namespace

// The zero fill supplies the type byte, and the floats follow from offset 1, lowest byte first
// whatever the machine's byte order: 1.0f, bits 0x3F800000, is stored as 00 00 80 3F. A count of
// zero or less gives the type byte alone.
std::string Encode(const float* values, int count) {
    std::string bytes(1 + 4 * static_cast<std::size_t>(count < 0 ? 0 : count), '\0');
    for (int i = 0; i < count; ++i) {
        std::uint32_t bits = std::bit_cast<std::uint32_t>(values[i]);
        for (int b = 0; b < 4; ++b) bytes[1 + 4 * i + b] = static_cast<char>((bits >> (8 * b)) & 0xFF);
    }
    return Base64(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// The text is checked in full before out is touched, so a result of -1 leaves out as it was. Three
// floats make 13 bytes; with max 2 the first two are written and 2 is returned. An empty text
// passes Unbase64 but fails here for want of a type byte.
int Decode(std::string_view text, float* out, int max) {
    std::string bytes;
    if (!Unbase64(text, bytes)) return -1;
    if (bytes.empty() || bytes[0] != '\0' || (bytes.size() - 1) % 4 != 0) return -1;
    int count = static_cast<int>((bytes.size() - 1) / 4);
    int n = count < max ? count : max;
    if (n < 0) n = 0;
    for (int i = 0; i < n; ++i) {
        std::uint32_t bits = 0;
        // Going through unsigned char keeps a byte such as 0x80 from being sign-extended over the
        // higher bits.
        for (int b = 0; b < 4; ++b)
            bits |= std::uint32_t(static_cast<unsigned char>(bytes[1 + 4 * i + b])) << (8 * b);
        out[i] = std::bit_cast<float>(bits);
    }
    return n;
}

// Makes the same checks as Decode but needs no buffer; a lone type byte gives 0.
int Count(std::string_view text) {
    std::string bytes;
    if (!Unbase64(text, bytes)) return -1;
    if (bytes.empty() || bytes[0] != '\0' || (bytes.size() - 1) % 4 != 0) return -1;
    return static_cast<int>((bytes.size() - 1) / 4);
}

}  // namespace tt::composite
