/*
 * Records a driven run, packs it into text and brings it back for replay. GhostRecorder gathers
 * samples between Begin and Finish and hands over a GhostRun; EncodeGhost writes it through Writer
 * and Base64, and DecodeGhost reads it back through Reader, refusing what doesn't fit. Both sides
 * must handle the same fields in the same order, since nothing in the bytes names them.
 * GhostRun::At then fills in the motion between samples.
 */
#include "races/ghost.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace tt {

namespace {
// Layout: "TTGH", format, physics version, track layout, total time, car,
// split count, splits, sample count, then per sample position in millimetres
// (3 × int32), velocity in cm/s (3 × int16) and the heading as a unit
// quaternion (4 × int16): 26 bytes, 260 bytes a second, ~21 kB a minute as text.
constexpr char kMagic[4] = {'T', 'T', 'G', 'H'};
constexpr std::uint8_t kFormat = 1;
// DecodeGhost checks the remaining length against this, so it must change together with the sample
// loops on both sides.
constexpr std::size_t kSampleBytes = 26;
constexpr std::uint32_t kMaxSamples = 36000;  // an hour of driving
constexpr std::uint8_t kMaxSplits = 64;

// Writes the low byte first by shifting, so the text doesn't depend on the machine's byte order.
struct Writer {
    std::string bytes;
    void U8(std::uint8_t v) { bytes.push_back(static_cast<char>(v)); }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void I16(std::int16_t v) {
        // Goes through unsigned so that a negative value shifts cleanly: -2 becomes FE, FF.
        U8(static_cast<std::uint8_t>(static_cast<std::uint16_t>(v)));
        U8(static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8));
    }
    void F32(float f) {
        std::uint32_t v;
        std::memcpy(&v, &f, 4);
        U32(v);
    }
};

// Once a read runs past the end, ok stays false and later reads return zero without moving on. A
// caller can therefore read several fields and check ok once. It only refers to the bytes, which
// must outlive it.
struct Reader {
    const std::string& bytes;
    std::size_t at = 0;
    bool ok = true;
    bool Need(std::size_t n) {
        if (at + n > bytes.size()) ok = false;
        return ok;
    }
    std::uint8_t U8() { return Need(1) ? static_cast<std::uint8_t>(bytes[at++]) : 0; }
    std::uint32_t U32() {
        if (!Need(4)) return 0;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(static_cast<std::uint8_t>(bytes[at++])) << (8 * i);
        return v;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    std::int16_t I16() {
        if (!Need(2)) return 0;
        std::uint16_t v = static_cast<std::uint8_t>(bytes[at]) | (static_cast<std::uint8_t>(bytes[at + 1]) << 8);
        at += 2;
        return static_cast<std::int16_t>(v);
    }
    float F32() {
        std::uint32_t v = U32();
        float f;
        std::memcpy(&f, &v, 4);
        return f;
    }
};

constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each 3 bytes become 4 characters of 6 bits: "TTG" gives "VFRH". A single byte left over gives
// two characters and "==".
std::string ToBase64(const std::string& in) {
    std::string out;
    out.reserve((in.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < in.size(); i += 3) {
        std::uint32_t n = std::uint32_t(static_cast<std::uint8_t>(in[i])) << 16;
        if (i + 1 < in.size()) n |= std::uint32_t(static_cast<std::uint8_t>(in[i + 1])) << 8;
        if (i + 2 < in.size()) n |= static_cast<std::uint8_t>(in[i + 2]);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < in.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < in.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

// Accepts no line breaks or spaces. On failure out may hold part of the result; an empty text
// decodes to no bytes and succeeds.
bool FromBase64(const std::string& in, std::string& out) {
    if (in.size() % 4 != 0) return false;
    out.clear();
    for (std::size_t i = 0; i < in.size(); i += 4) {
        std::uint32_t n = 0;
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = in[i + k];
            // strchr would find the terminator for a zero character and give it index 64, hence
            // the test on c.
            const char* p = c ? std::strchr(kAlphabet, c) : nullptr;
            // Padding may stand only in the last two places of the last group; the check below
            // turns down a letter after it, as in "AB=C".
            if (c == '=' && i + 4 == in.size() && k >= 2) {
                ++pad;
                n <<= 6;
                continue;
            }
            if (!p || pad) return false;
            n = (n << 6) | static_cast<std::uint32_t>(p - kAlphabet);
        }
        out += static_cast<char>((n >> 16) & 255);
        if (pad < 2) out += static_cast<char>((n >> 8) & 255);
        if (pad < 1) out += static_cast<char>(n & 255);
    }
    return true;
}

// Clamps before converting, since a value out of range would not survive the cast.
std::int16_t Clamp16(float v) { return static_cast<std::int16_t>(std::lround(glm::clamp(v, -32767.0f, 32767.0f))); }
std::int32_t ToMm(float m) {
    // The limit of 2.0e9 mm, 2000 km, stays inside an int32. The double 1000.0 keeps the product
    // from losing digits.
    return static_cast<std::int32_t>(std::llround(glm::clamp(m * 1000.0, -2.0e9, 2.0e9)));
}
}  // namespace

// At t = 0.25, u is 2.5: samples 2 and 3 are blended at s = 0.5, with weights 0.5 and 0.5 for the
// places and 0.125 and -0.125 for the velocities.
GhostSample GhostRun::At(float t) const {
    if (samples.empty()) return {};
    float u = glm::max(t, 0.0f) / kSampleIntervalS;
    std::size_t k = static_cast<std::size_t>(u);
    // Holds the last sample from its time on, and keeps k + 1 inside the list below.
    if (k + 1 >= samples.size()) return samples.back();
    float s = u - k, h = kSampleIntervalS;
    const GhostSample &a = samples[k], &b = samples[k + 1];
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    GhostSample g;
    // Velocities are per second while s runs from 0 to 1 over one interval, so h scales them to
    // match.
    g.position = h00 * a.position + h10 * h * a.velocity + h01 * b.position + h11 * h * b.velocity;
    g.velocity = glm::mix(a.velocity, b.velocity, s);
    g.rotation = glm::slerp(a.rotation, b.rotation, s);
    return g;
}

std::string EncodeGhost(const GhostRun& run) {
    Writer w;
    for (char c : kMagic) w.U8(static_cast<std::uint8_t>(c));
    w.U8(kFormat);
    w.U32(run.physicsVersion);
    w.U32(run.layoutHash);
    w.F32(run.totalTimeS);
    // The car has one byte: 300 would be stored as 255.
    w.U8(static_cast<std::uint8_t>(glm::clamp(run.carId, 0, 255)));
    // Cut before the count is written, so the count matches the splits that follow. Extra splits
    // are dropped silently, and so are extra samples below.
    std::size_t splits = std::min<std::size_t>(run.splitsS.size(), kMaxSplits);
    w.U8(static_cast<std::uint8_t>(splits));
    for (std::size_t i = 0; i < splits; ++i) w.F32(run.splitsS[i]);
    std::size_t count = std::min<std::size_t>(run.samples.size(), kMaxSamples);
    w.U32(static_cast<std::uint32_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const GhostSample& s = run.samples[i];
        for (int a = 0; a < 3; ++a) w.I32(ToMm(s.position[a]));
        // In cm/s, 16 bits reach 327.67 m/s; anything faster is clamped.
        for (int a = 0; a < 3; ++a) w.I16(Clamp16(s.velocity[a] * 100));
        // Unit length keeps each component within ±1, so the scaling by 32767 fits.
        Quat q = glm::normalize(s.rotation);
        for (float c : {q.w, q.x, q.y, q.z}) w.I16(Clamp16(c * 32767));
    }
    return ToBase64(w.bytes);
}

// Builds into a local run and moves it out only at the end, so a refusal leaves out as it was.
// Damage is tested before layout and physics, so those two reasons are given only when the header
// and length hold up.
GhostRefusal DecodeGhost(const std::string& text, std::uint32_t layoutHash, std::uint32_t physicsVersion,
                         GhostRun& out) {
    std::string bytes;
    if (!FromBase64(text, bytes)) return GhostRefusal::Damaged;
    Reader r{bytes};
    for (char c : kMagic)
        if (r.U8() != static_cast<std::uint8_t>(c)) return GhostRefusal::Damaged;
    if (r.U8() != kFormat) return GhostRefusal::Damaged;
    GhostRun run;
    run.physicsVersion = r.U32();
    run.layoutHash = r.U32();
    run.totalTimeS = r.F32();
    run.carId = r.U8();
    std::uint8_t splits = r.U8();
    if (!r.ok || splits > kMaxSplits || !std::isfinite(run.totalTimeS) || run.totalTimeS <= 0)
        return GhostRefusal::Damaged;
    for (int i = 0; i < splits; ++i) {
        float s = r.F32();
        if (!std::isfinite(s) || s < 0) return GhostRefusal::Damaged;
        run.splitsS.push_back(s);
    }
    std::uint32_t count = r.U32();
    // The rest must be exactly the samples, 52 bytes for two. This bounds the resize below and
    // means the sample reads can't run out, which is why they don't check ok again.
    if (!r.ok || count == 0 || count > kMaxSamples || bytes.size() - r.at != count * kSampleBytes)
        return GhostRefusal::Damaged;
    if (run.layoutHash != layoutHash) return GhostRefusal::OtherLayout;
    if (run.physicsVersion != physicsVersion) return GhostRefusal::OtherPhysics;
    run.samples.resize(count);
    for (GhostSample& s : run.samples) {
        for (int a = 0; a < 3; ++a) s.position[a] = r.I32() / 1000.0f;
        for (int a = 0; a < 3; ++a) s.velocity[a] = r.I16() / 100.0f;
        // Separate declarations fix the reading order as w, x, y, z; calls placed directly among
        // the constructor's arguments could run in any order.
        float w = r.I16() / 32767.0f, x = r.I16() / 32767.0f, y = r.I16() / 32767.0f, z = r.I16() / 32767.0f;
        Quat q(w, x, y, z);
        // Rounding leaves a real heading close to length 1. One near zero can't be normalized, so
        // it becomes no rotation.
        s.rotation = glm::length(q) > 0.5f ? glm::normalize(q) : Quat(1, 0, 0, 0);
    }
    out = std::move(run);
    return GhostRefusal::None;
}

const char* RefusalText(GhostRefusal r) {
    switch (r) {
        case GhostRefusal::None: return "fine";
        case GhostRefusal::Damaged: return "is damaged";
        case GhostRefusal::OtherLayout: return "was driven on another layout of the track";
        case GhostRefusal::OtherPhysics: return "was driven with another version of the car physics";
    }
    return "is damaged";
}

void GhostRecorder::Begin(std::uint32_t layoutHash, std::uint32_t physicsVersion, int carId) {
    run_ = {};
    run_.carId = carId;
    run_.layoutHash = layoutHash;
    run_.physicsVersion = physicsVersion;
    clock_ = 0;
    recording_ = true;
}

void GhostRecorder::Step(float dt, const Vec3& position, const Vec3& velocity, const Quat& rotation) {
    if (!recording_) return;
    clock_ += dt;
    // A sample falls on the step nearest to its time.
    float due = run_.samples.size() * GhostRun::kSampleIntervalS;
    // With steps of 0.03 s, sample 1 is taken at 0.09, as 0.09 + 0.015 reaches 0.1, and not at
    // 0.12. The small constant absorbs rounding in the summed clock.
    if (clock_ + dt * 0.5f + 1e-5f < due || run_.samples.size() >= kMaxSamples) return;
    run_.samples.push_back({position, velocity, rotation});
}

GhostRun GhostRecorder::Finish(float totalTimeS) {
    recording_ = false;
    run_.totalTimeS = totalTimeS;
    // Moves the run out, so Begin must be called before recording again.
    return std::move(run_);
}

}  // namespace tt
