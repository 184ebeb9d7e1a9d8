/*
 * Builds small antialiased pictures by stamping shapes into a grid of coverage values, one float
 * per pixel. The shape methods hand Apply a function giving the signed distance to their outline,
 * negative inside, and Apply turns it into coverage and merges it into cov_. Calls act in order,
 * so a cut removes just what was drawn before it. ToPicture copies the result out and leaves the
 * canvas unchanged.
 */
#include "platform/ui/icon_canvas.h"

#include <algorithm>
#include <cmath>

namespace tt::ui {

template <class Dist>
void ShapeCanvas::Apply(Dist dist, bool cut) {
    float px = 1.0f / w_;  // one pixel in shape units
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            // Both axes divide by the width, so pixels stay square: on a 200 by 100 canvas y runs
            // from 0 to 0.5.
            Vec2 p{(x + 0.5f) / w_, (y + 0.5f) / w_};
            float d = dist(p) / px;  // pixels outside (negative inside)
            // The edge ramps over one pixel: a centre on the outline gets 0.5, one 0.25 pixels
            // outside gets 0.25.
            float c = std::clamp(0.5f - d, 0.0f, 1.0f);
            float& v = cov_[y * w_ + x];
            v = cut ? v * (1 - c) : std::max(v, c);
        }
}

void ShapeCanvas::Segment(Vec2 a, Vec2 b, float width, bool cut) {
    Apply([&](Vec2 p) {
        Vec2 ab = b - a;
        float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-9f), 0.0f, 1.0f);
        return glm::length(p - (a + ab * t)) - width * 0.5f;
    }, cut);
}

void ShapeCanvas::Disk(Vec2 c, float r, bool cut) {
    Apply([&](Vec2 p) { return glm::length(p - c) - r; }, cut);
}

void ShapeCanvas::RingShape(Vec2 c, float r, float width, bool cut) {
    Apply([&](Vec2 p) { return std::abs(glm::length(p - c) - r) - width * 0.5f; }, cut);
}

void ShapeCanvas::Box(Vec2 mn, Vec2 mx, float radius, bool cut) {
    Vec2 c = (mn + mx) * 0.5f, half = (mx - mn) * 0.5f;
    Apply([&](Vec2 p) {
        // Measures from a box shrunk by radius, then takes radius off again, which rounds the
        // corners.
        Vec2 q = glm::abs(p - c) - half + Vec2(radius);
        return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    }, cut);
}

void ShapeCanvas::Poly(const std::vector<Vec2>& pts, bool cut) {
    Apply([&](Vec2 p) {
        float d = 1e9f;
        bool inside = false;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            Vec2 a = pts[j], b = pts[i], ab = b - a;
            float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-9f), 0.0f, 1.0f);
            d = std::min(d, glm::length(p - (a + ab * t)));
            // Each edge crossed to the right of p flips inside (even-odd rule); the first test
            // also keeps ab.y from being 0 in the division.
            if (((a.y > p.y) != (b.y > p.y)) && (p.x < a.x + (p.y - a.y) * ab.x / ab.y)) inside = !inside;
        }
        return inside ? -d : d;
    }, cut);
}

void ShapeCanvas::KeepAbove(float yLine, Vec2 mn, Vec2 mx) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            Vec2 p{(x + 0.5f) / w_, (y + 0.5f) / w_};
            if (p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.y > yLine) cov_[y * w_ + x] = 0;
        }
}

PictureRef ShapeCanvas::ToPicture(const std::string& name) const {
    auto pic = std::make_shared<Picture>();
    pic->name = name;
    pic->width = w_;
    pic->height = h_;
    pic->rgba.resize(static_cast<std::size_t>(w_) * h_ * 4);
    for (int i = 0; i < w_ * h_; ++i) {
        pic->rgba[i * 4 + 0] = pic->rgba[i * 4 + 1] = pic->rgba[i * 4 + 2] = 255;
        pic->rgba[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(cov_[i], 0.0f, 1.0f) * 255));
    }
    return pic;
}

}  // namespace tt::ui
