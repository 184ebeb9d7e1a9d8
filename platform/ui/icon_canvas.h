// Inside the interface: a small coverage canvas for drawing shapes with
// antialiased edges (distance based), used to make icons and panel pictures.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/render/picture.h"

namespace tt::ui {

class ShapeCanvas {
public:
    explicit ShapeCanvas(int size) : w_(size), h_(size), cov_(size * size, 0.0f) {}
    ShapeCanvas(int w, int h) : w_(w), h_(h), cov_(w * h, 0.0f) {}

    // Coordinates are 0 … 1 of the width (x right, y down); `cut` removes.
    void Segment(Vec2 a, Vec2 b, float width, bool cut = false);
    void Disk(Vec2 c, float r, bool cut = false);
    void RingShape(Vec2 c, float r, float width, bool cut = false);
    void Box(Vec2 min, Vec2 max, float radius, bool cut = false);
    void Poly(const std::vector<Vec2>& points, bool cut = false);
    // Keeps only what lies above (y less than) a line, for arcs.
    void KeepAbove(float y, Vec2 min, Vec2 max);

    // White with the coverage in alpha.
    PictureRef ToPicture(const std::string& name) const;

private:
    template <class Dist>
    void Apply(Dist dist, bool cut);
    int w_, h_;
    std::vector<float> cov_;
};

}  // namespace tt::ui
