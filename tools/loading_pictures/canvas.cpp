/*
 * Paints shapes into a buffer of float RGB pixels, stored row by row, and saves it as a PNG. A
 * shape works out how strongly it covers a pixel and hands that to Blend as alpha; Blend clips to
 * the canvas and mixes the colour in, so later shapes lie over earlier ones. Channels stay floats
 * until SavePng turns them into bytes.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 3, 0.0f) {}

void Canvas::Blend(int x, int y, Rgb c, float a) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || a <= 0) return;
    float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 3];
    a = std::min(a, 1.0f);
    p[0] += (c.r - p[0]) * a;
    p[1] += (c.g - p[1]) * a;
    p[2] += (c.b - p[2]) * a;
}

void Canvas::VerticalGradient(int y0, int y1, Rgb top, Rgb bottom) {
    for (int y = std::max(0, y0); y < std::min(h_, y1); ++y) {
        // The last row gets exactly the bottom colour: four rows use 0, 1/3, 2/3 and 1. The max
        // keeps a single row from dividing by zero, and the unclipped y0 keeps the slope when the
        // top is cut off.
        Rgb c = Mix(top, bottom, float(y - y0) / std::max(1, y1 - y0 - 1));
        for (int x = 0; x < w_; ++x) Blend(x, y, c, 1);
    }
}

void Canvas::Rect(float x0, float y0, float x1, float y1, Rgb c, float alpha) {
    for (int y = std::max(0, int(std::floor(y0))); y < std::min(h_, int(std::ceil(y1))); ++y) {
        // The share of this row inside the rectangle: with y0 = 2.25, row 2 gets 0.75.
        float cy = std::min(y1, y + 1.0f) - std::max(y0, float(y));
        for (int x = std::max(0, int(std::floor(x0))); x < std::min(w_, int(std::ceil(x1))); ++x) {
            float cx = std::min(x1, x + 1.0f) - std::max(x0, float(x));
            Blend(x, y, c, alpha * cx * cy);
        }
    }
}

void Canvas::Circle(float cx, float cy, float r, Rgb c, float alpha) {
    for (int y = std::max(0, int(cy - r - 1)); y < std::min(h_, int(cy + r + 2)); ++y)
        for (int x = std::max(0, int(cx - r - 1)); x < std::min(w_, int(cx + r + 2)); ++x) {
            // Measured from the pixel's centre, the edge fades over one pixel: full at r - 0.5,
            // half at r, nothing at r + 0.5.
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            Blend(x, y, c, alpha * std::clamp(r - d + 0.5f, 0.0f, 1.0f));
        }
}

void Canvas::Glow(float cx, float cy, float r, Rgb c, float strength) {
    for (int y = std::max(0, int(cy - r)); y < std::min(h_, int(cy + r)); ++y)
        for (int x = std::max(0, int(cx - r)); x < std::min(w_, int(cx + r)); ++x) {
            float d = std::hypot(x - cx, y - cy) / r;
            // The square makes the light fall off fast: halfway out, a quarter of the strength is
            // left.
            if (d < 1) Blend(x, y, c, strength * (1 - d) * (1 - d));
        }
}

void Canvas::Polygon(const std::vector<float>& xy, Rgb c, float alpha) {
    size_t n = xy.size() / 2;
    if (n < 3) return;
    float minY = 1e9f, maxY = -1e9f;
    for (size_t i = 0; i < n; ++i) {
        minY = std::min(minY, xy[i * 2 + 1]);
        maxY = std::max(maxY, xy[i * 2 + 1]);
    }
    // Scanline fill with 4 sub-scanlines and fractional x coverage.
    std::vector<float> cover(w_);
    for (int y = std::max(0, int(minY)); y < std::min(h_, int(maxY) + 1); ++y) {
        std::fill(cover.begin(), cover.end(), 0.0f);
        for (int s = 0; s < 4; ++s) {
            float sy = y + (s + 0.5f) / 4;
            std::vector<float> xs;
            for (size_t i = 0; i < n; ++i) {
                float ax = xy[i * 2], ay = xy[i * 2 + 1];
                float bx = xy[((i + 1) % n) * 2], by = xy[((i + 1) % n) * 2 + 1];
                // Counting one end of an edge but not the other makes a corner that lies exactly
                // on sy count once where the outline passes through. Level edges fail both tests,
                // so by - ay is not zero here.
                if ((ay <= sy && by > sy) || (by <= sy && ay > sy)) xs.push_back(ax + (sy - ay) / (by - ay) * (bx - ax));
            }
            std::sort(xs.begin(), xs.end());
            // Sorted crossings pair up as entry and exit, so a concave outline fills correctly
            // too.
            for (size_t k = 0; k + 1 < xs.size(); k += 2) {
                float a = std::max(0.0f, xs[k]), b = std::min(float(w_), xs[k + 1]);
                for (int x = int(a); x < int(std::ceil(b)) && x < w_; ++x) {
                    float cov = std::min(b, x + 1.0f) - std::max(a, float(x));
                    if (cov > 0) cover[x] += cov / 4;
                }
            }
        }
        for (int x = 0; x < w_; ++x)
            if (cover[x] > 0) Blend(x, y, c, alpha * cover[x]);
    }
}

void Canvas::Vignette(float strength) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float dx = (x - w_ / 2.0f) / (w_ / 2.0f), dy = (y - h_ / 2.0f) / (h_ / 2.0f);
            // The corners reach d = 1 and the full strength; the middle of a side has d = 0.5 and
            // so a quarter of it.
            float d = std::min(1.0f, (dx * dx + dy * dy) * 0.5f);
            Blend(x, y, {0, 0, 0}, strength * d * d);
        }
}

bool Canvas::SavePng(const std::string& path) const {
    std::vector<unsigned char> out(px_.size());
    for (size_t i = 0; i < px_.size(); ++i) out[i] = (unsigned char)std::lround(std::clamp(px_[i], 0.0f, 1.0f) * 255);
    return stbi_write_png(path.c_str(), w_, h_, 3, out.data(), w_ * 3) != 0;
}
