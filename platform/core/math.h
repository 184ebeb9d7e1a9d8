// Maths types shared by the engine and the game: glm underneath.
// Space: X right, Y up, Z forward. Euler angles are degrees, applied roll (Z),
// then pitch (X), then yaw (Y); yaw +90 turns +Z to +X, pitch +90 looks down.
#pragma once

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace tt {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    Vec4 vec() const { return {r, g, b, a}; }
    static Color FromHex(unsigned rgb, float a = 1.0f) {
        return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
    }
};

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

// Euler (pitch X, yaw Y, roll Z) in degrees to a rotation.
inline Quat Euler(float pitch, float yaw, float roll) {
    return glm::angleAxis(yaw * kDeg2Rad, Vec3(0, 1, 0)) *
           glm::angleAxis(pitch * kDeg2Rad, Vec3(1, 0, 0)) *
           glm::angleAxis(roll * kDeg2Rad, Vec3(0, 0, 1));
}
inline Quat Euler(const Vec3& e) { return Euler(e.x, e.y, e.z); }

// The inverse of Euler(): angles in [0, 360).
Vec3 EulerAngles(const Quat& q);

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};

// The rotation that turns forward (+Z) along dir, its up leaning to worldUp
// (straight up or down: leaning to +Z instead). Not renormalised: callers
// that store it do that, as Transform::SetRotation does.
Quat LookAlong(const Vec3& dir, const Vec3& worldUp = kUp);

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float MoveTowards(float cur, float target, float maxDelta) {
    if (target - cur > maxDelta) return cur + maxDelta;
    if (cur - target > maxDelta) return cur - maxDelta;
    return target;
}

}  // namespace tt
