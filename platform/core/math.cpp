#include "platform/core/math.h"

#include <cmath>

namespace tt {

static float Wrap360(float deg) {
    float d = std::fmod(deg, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 359.9995f) d = 0;
    return d;
}

Vec3 EulerAngles(const Quat& qIn) {
    // R = Ry(yaw) * Rx(pitch) * Rz(roll); read the angles back from the matrix.
    glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // Column-major: m[col][row]. Element R(row,col).
    auto R = [&](int row, int col) { return m[col][row]; };
    float sp = -R(1, 2);
    sp = sp > 1 ? 1 : (sp < -1 ? -1 : sp);
    float pitch = std::asin(sp);
    float yaw, roll;
    if (std::fabs(sp) < 0.9999f) {
        yaw = std::atan2(R(0, 2), R(2, 2));
        roll = std::atan2(R(1, 0), R(1, 1));
    } else {
        // Gimbal lock: put everything into yaw.
        yaw = std::atan2(-R(2, 0), R(0, 0));
        roll = 0;
    }
    return {Wrap360(pitch * kRad2Deg), Wrap360(yaw * kRad2Deg), Wrap360(roll * kRad2Deg)};
}

Quat LookAlong(const Vec3& dir, const Vec3& worldUp) {
    Vec3 forward = glm::normalize(dir);
    Vec3 up = worldUp;
    if (std::fabs(glm::dot(forward, glm::normalize(up))) > 0.9999f) up = Vec3(0, 0, 1);
    // Basis with +Z along forward, +Y up, +X = up x forward (X right in this space).
    Vec3 right = glm::normalize(glm::cross(up, forward));
    Vec3 u = glm::cross(forward, right);
    return glm::quat_cast(glm::mat3(right, u, forward));
}

}  // namespace tt
