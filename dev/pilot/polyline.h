// A path of points for the pilots: distance along it, the point at a
// distance (past the end: straight on) and the nearest point to a position.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/math.h"

namespace tt {

struct Polyline {
    std::vector<Vec2> points;
    std::vector<float> along{0};
    explicit Polyline(std::vector<Vec2> p) : points(std::move(p)) {
        for (std::size_t i = 1; i < points.size(); ++i)
            along.push_back(along.back() + glm::length(points[i] - points[i - 1]));
    }
    float length() const { return along.back(); }
    Vec2 At(float d) const {
        for (std::size_t i = 1; i < points.size(); ++i)
            if (d <= along[i])
                return glm::mix(points[i - 1], points[i], (d - along[i - 1]) / (along[i] - along[i - 1]));
        Vec2 end = glm::normalize(points.back() - points[points.size() - 2]);
        return points.back() + end * (d - along.back());
    }
    // The distance along of the nearest point to `p`, searched from a metre
    // before `near` to 3 m after it (the point a moving car was near before).
    float Nearest(Vec2 p, float near) const {
        float best = near, bestD = 1e9f;
        for (float d = std::max(0.0f, near - 1); d <= near + 3; d += 0.02f) {
            float e = glm::length(At(d) - p);
            if (e < bestD) bestD = e, best = d;
        }
        return best;
    }
    // The sharpest turn, in radians per 5 m, over the `ahead` metres after `d`.
    float SharpestBend(float d, float ahead) const {
        float bend = 0;
        for (float s = 5; s < ahead; s += 5) {
            Vec2 a = glm::normalize(At(d + s) - At(d + s - 5)), b = glm::normalize(At(d + s + 5) - At(d + s));
            bend = std::max(bend, std::fabs(std::atan2(a.x * b.y - a.y * b.x, glm::dot(a, b))));
        }
        return bend;
    }
};

}  // namespace tt
