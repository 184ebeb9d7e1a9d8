// The store's vector, rotation and colour operations over the composite text.
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/store/save_store.h"

namespace tt {

namespace {

// Absent and Bad both lead the getters to the caller's default, and Short to a fixed value of the
// type. Absent is the one outcome that logs nothing, since a key not yet written is normal.
enum class Read { Absent, Ok, Short, Bad };

Read ReadFloats(const SaveStore& store, std::string_view key, const char* type, float* out, int n) {
    auto v = store.Get(key);
    if (!v) return Read::Absent;
    std::string shown;
    for (char c : key) shown += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    if (v->type != StoredType::Text) {
        Log::Warn("saved game: \"" + shown + "\" holds a number, not a " + type + "; using the default");
        return Read::Bad;
    }
    int got = composite::Decode(v->text, out, n);
    if (got < 0) {
        Log::Warn("saved game: \"" + shown + "\" is not a valid " + type + "; using the default");
        return Read::Bad;
    }
    if (got < n) {
        Log::Warn("saved game: \"" + shown + "\" has " + std::to_string(got) + " numbers, a " + type + " needs " +
                  std::to_string(n));
        return Read::Short;
    }
    // NaN or infinity in a place, a rotation or a colour breaks whatever reads
    // it (a car drawn nowhere, "nan" on the dials), and is never written by us.
    for (int k = 0; k < n; ++k)
        if (!std::isfinite(out[k])) {
            Log::Warn("saved game: \"" + shown + "\" holds a number that is not finite; using the default");
            return Read::Bad;
        }
    return Read::Ok;
}

}  // namespace

// The composite setters fix the order of the floats in the text, which the matching getter relies
// on, and then write through SetString. The key therefore becomes a text key, and GetString
// returns its Base64.
void SaveStore::SetVector2(std::string_view key, const Vec2& v) {
    const float f[2] = {v.x, v.y};
    SetString(key, composite::Encode(f, 2));
}

void SaveStore::SetVector3(std::string_view key, const Vec3& v) {
    const float f[3] = {v.x, v.y, v.z};
    SetString(key, composite::Encode(f, 3));
}

// Stored as x, y, z, w, while the constructor used in GetRotation takes w first; a change of order
// here has to be matched there, or saved rotations come back wrong.
void SaveStore::SetRotation(std::string_view key, const Quat& q) {
    const float f[4] = {q.x, q.y, q.z, q.w};
    SetString(key, composite::Encode(f, 4));
}

void SaveStore::SetColor(std::string_view key, const Color& c) {
    const float f[4] = {c.r, c.g, c.b, c.a};
    SetString(key, composite::Encode(f, 4));
}

Vec2 SaveStore::GetVector2(std::string_view key, const Vec2& defaultValue) const {
    float f[2];
    switch (ReadFloats(*this, key, "vector2", f, 2)) {
        case Read::Ok: return {f[0], f[1]};
        case Read::Short: return Vec2(0);
        default: return defaultValue;
    }
}

Vec3 SaveStore::GetVector3(std::string_view key, const Vec3& defaultValue) const {
    float f[3];
    switch (ReadFloats(*this, key, "vector3", f, 3)) {
        case Read::Ok: return {f[0], f[1], f[2]};
        case Read::Short: return Vec3(0);
        default: return defaultValue;
    }
}

Quat SaveStore::GetRotation(std::string_view key, const Quat& defaultValue) const {
    float f[4];
    switch (ReadFloats(*this, key, "rotation", f, 4)) {
        case Read::Ok: {
            Quat q(f[3], f[0], f[1], f[2]);  // glm takes w first
            float length = glm::length(q);
            // A rotation far from unit length was not written by the game; a
            // zero one would flatten the model to nothing.
            if (!(length > 0.5f && length < 2.0f)) {
                Log::Warn("saved game: \"" + std::string(key) + "\" is not a rotation (it is not of unit length); "
                          "using the default");
                return defaultValue;
            }
            // What the game wrote comes back bit for bit; another tool's rounding is made unit.
            return std::fabs(length - 1) < 1e-4f ? q : q / length;
        }
        // A zero quaternion is no rotation at all and would flatten the model.
        case Read::Short: return Quat(1, 0, 0, 0);
        default: return defaultValue;
    }
}

Color SaveStore::GetColor(std::string_view key, const Color& defaultValue) const {
    float f[4];
    switch (ReadFloats(*this, key, "colour", f, 4)) {
        case Read::Ok: return {f[0], f[1], f[2], f[3]};
        // Alpha is 1 because a colour of four zeros would be fully transparent.
        case Read::Short: return {0, 0, 0, 1};
        default: return defaultValue;
    }
}

}  // namespace tt
