/*
 * Draws pictures from distance functions: each shape gives a distance in pixels, negative inside,
 * and Paint turns it into coverage and blends a colour over what is already there. Flag,
 * ControlScheme and Bars each start from a clear Blank and paint their shapes in turn, so a later
 * shape covers an earlier one. Shapes are combined on the distances themselves: min joins two, max
 * keeps their overlap, and max with a negated one cuts a hole. Positions are mostly fractions of
 * the picture, so a drawing scales with the size asked for.
 */
#include "shell/menu_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace tt::menu_pictures {

namespace {

// Paints a coverage function (signed distance in pixels, < 0 inside) with a
// one-pixel antialiased edge.
using Sdf = std::function<float(float x, float y)>;

// The pixels a shape can touch: its bounds and the one-pixel edge around them.
struct PixelBox {
    // The defaults lie far outside any picture; Paint clamps them, so leaving the box out means
    // the whole picture.
    float x0 = -1e9f, y0 = -1e9f, x1 = 1e9f, y1 = 1e9f;
};
// Absolute half sizes keep x0 below x1. One extra pixel is enough because coverage reaches zero
// half a pixel outside the shape: centre 10 with half width 3 gives 6 to 14.
PixelBox Around(float cx, float cy, float halfW, float halfH) {
    halfW = std::fabs(halfW), halfH = std::fabs(halfH);
    return {cx - halfW - 1, cy - halfH - 1, cx + halfW + 1, cy + halfH + 1};
}

// Only the pixels of `box` are visited, so a small shape (a star of a
// canton) costs its own few pixels rather than the whole picture's.
void Paint(Picture& p, const Sdf& d, Color c, PixelBox box = {}) {
    // Clamping comes before the cast, so the huge default bounds become 0 and the picture's size,
    // and a shape wholly off the picture gives an empty loop instead of an index outside the
    // pixels.
    const int x0 = static_cast<int>(std::clamp(std::floor(box.x0), 0.0f, static_cast<float>(p.width)));
    const int x1 = static_cast<int>(std::clamp(std::ceil(box.x1), 0.0f, static_cast<float>(p.width)));
    const int y0 = static_cast<int>(std::clamp(std::floor(box.y0), 0.0f, static_cast<float>(p.height)));
    const int y1 = static_cast<int>(std::clamp(std::ceil(box.y1), 0.0f, static_cast<float>(p.height)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // The distance is taken at the pixel's centre: -0.5 or less gives full coverage, 0
            // gives half, 0.5 or more gives none. The colour's alpha then scales it.
            float cov = std::clamp(0.5f - d(x + 0.5f, y + 0.5f), 0.0f, 1.0f) * c.a;
            if (cov <= 0) continue;
            std::uint8_t* px = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
            float a0 = px[3] / 255.0f;
            // Ordinary "over" blending, but the stored colour is not multiplied by alpha, so mix
            // divides by the new alpha. White at 0.25 on a clear pixel gives alpha 0.25 and a
            // colour of 0.25 / 0.25 = 1, still pure white.
            float a = cov + a0 * (1 - cov);
            auto mix = [&](int i, float v) {
                float dst = px[i] / 255.0f;
                float out = a > 0 ? (v * cov + dst * a0 * (1 - cov)) / a : 0;
                px[i] = static_cast<std::uint8_t>(std::lround(std::clamp(out, 0.0f, 1.0f) * 255));
            };
            mix(0, c.r);
            mix(1, c.g);
            mix(2, c.b);
            px[3] = static_cast<std::uint8_t>(std::lround(a * 255));
        }
}

// Clear but white: the blend weights the old colour by its zero alpha, so this white never tints a
// shape.
PictureRef Blank(int w, int h, const std::string& name) {
    auto p = Picture::Solid(w, h, 255, 255, 255, 0);
    p->name = name;
    return p;
}

// Distance to a box with corner radius r: the box is shrunk by r, measured, then grown back. With
// half sizes 10 and r 2, a point 13 right of the centre has qx 5 and qy -8, so the result is 5 - 2
// = 3 pixels outside.
float Box(float x, float y, float cx, float cy, float hw, float hh, float r = 0) {
    float qx = std::fabs(x - cx) - hw + r, qy = std::fabs(y - cy) - hh + r;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}
float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
// A line of half thickness r with round ends: the point is projected onto a-b and t is clamped so
// that it stays between the ends. The two ends must differ, or the division is by zero.
float Segment(float x, float y, float ax, float ay, float bx, float by, float r) {
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - dx * t, py - dy * t) - r;
}
// A filled triangle (a, b, c), either winding: negative inside.
float Triangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy) {
    // The centroid always lies inside, so each edge takes its sign from the centroid's side; that
    // is what makes the winding irrelevant. The largest of the three is negative only where the
    // point is inside every edge.
    float gx = (ax + bx + cx) / 3, gy = (ay + by + cy) / 3;
    auto edge = [&](float x0, float y0, float x1, float y1) {
        float nx = y1 - y0, ny = x0 - x1, len = std::hypot(nx, ny);
        float d = ((x - x0) * nx + (y - y0) * ny) / len;
        float inside = ((gx - x0) * nx + (gy - y0) * ny) / len;
        return inside > 0 ? -d : d;
    };
    return std::max({edge(ax, ay, bx, by), edge(bx, by, cx, cy), edge(cx, cy, ax, ay)});
}

const Color kWhite{1, 1, 1, 1};

}  // namespace

// The height is fixed and the width follows: 96 high with aspect 1.5 gives 144. Shapes are painted
// in list order, the background first.
PictureRef Flag(const FlagDescription& flag, int height) {
    int width = std::max(1, static_cast<int>(std::lround(height * flag.aspect)));
    auto p = Blank(width, height, "flag");
    float W = static_cast<float>(width), H = static_cast<float>(height);
    for (const FlagShape& s : flag.shapes) {
        // The cases below read colors[0], so a shape without colours must not get there.
        if (s.colors.empty()) continue;
        switch (s.kind) {
            case FlagShape::Kind::Stripes: {
                float total = 0;
                // A colour without a weight counts as 1. Three colours with weights 2 and 1 total
                // 4, giving bands of 0.5, 0.25 and 0.25.
                for (size_t i = 0; i < s.colors.size(); ++i) total += i < s.weights.size() ? s.weights[i] : 1.0f;
                float at = 0;
                for (size_t i = 0; i < s.colors.size(); ++i) {
                    float w = (i < s.weights.size() ? s.weights[i] : 1.0f) / total;
                    float a = at, b = at + w;
                    at = b;
                    if (s.vertical)
                        Paint(*p, [&](float x, float y) { return std::max(a * W - x, x - b * W); }, s.colors[i],
                              {a * W - 1, -1, b * W + 1, H + 1});
                    else
                        Paint(*p, [&](float x, float y) { return std::max(a * H - y, y - b * H); }, s.colors[i],
                              {-1, a * H - 1, W + 1, b * H + 1});
                }
                break;
            }
            case FlagShape::Kind::Rect: {
                float cx = (s.x + s.w / 2) * W, cy = (s.y + s.h / 2) * H, hw = s.w / 2 * W, hh = s.h / 2 * H;
                Paint(*p, [&](float x, float y) { return Box(x, y, cx, cy, hw, hh); }, s.colors[0],
                      Around(cx, cy, hw, hh));
                break;
            }
            case FlagShape::Kind::Diamond: {
                float cx = (s.x + s.w / 2) * W, cy = (s.y + s.h / 2) * H, hw = s.w / 2 * W, hh = s.h / 2 * H;
                Paint(*p, [&](float x, float y) {
                    // u is 1 on the rim and 0 at the centre. The sign is exact, while the scaling
                    // only approximates pixels: half sizes 60 and 40 give -32 at the centre.
                    float u = std::fabs(x - cx) / hw + std::fabs(y - cy) / hh;
                    return (u - 1) * std::min(hw, hh) * 0.8f;
                }, s.colors[0]);  // its soft edge reaches past its box along the long side
                break;
            }
            case FlagShape::Kind::Disc: {
                // The radius is a fraction of the height on both axes, so the disc stays round
                // whatever the aspect.
                float cx = s.cx * W, cy = s.cy * H, r = s.radius * H;
                Paint(*p, [&](float x, float y) { return Circle(x, y, cx, cy, r); }, s.colors[0], Around(cx, cy, r, r));
                break;
            }
            case FlagShape::Kind::Dots: {
                int rows = std::max(1, s.rows), cols = std::max(1, s.columns);
                for (int r = 0; r < rows; ++r)
                    for (int c = 0; c < cols; ++c) {
                        // Dots sit at the middle of their grid cells: four columns over a width of
                        // 0.4 from 0 fall at 0.05, 0.15, 0.25 and 0.35. The radius has a floor of
                        // 0.6 pixels so that tiny dots do not vanish.
                        float cx = (s.x + s.w * (c + 0.5f) / cols) * W, cy = (s.y + s.h * (r + 0.5f) / rows) * H;
                        float radius = std::max(0.6f, s.radius * H);
                        Paint(*p, [&](float x, float y) { return Circle(x, y, cx, cy, radius); }, s.colors[0],
                              Around(cx, cy, radius, radius));
                    }
                break;
            }
        }
    }
    return p;
}

PictureRef ControlScheme(int scheme, int size) {
    auto p = Blank(size, size, "control" + std::to_string(scheme));
    float S = static_cast<float>(size), c = S / 2;
    switch (scheme) {
        case 0:  // steering arrows left and right, two pedals between them
            Paint(*p, [&](float x, float y) {
                return std::min(Triangle(x, y, S * 0.06f, c, S * 0.3f, c - S * 0.2f, S * 0.3f, c + S * 0.2f),
                                Triangle(x, y, S * 0.94f, c, S * 0.7f, c - S * 0.2f, S * 0.7f, c + S * 0.2f));
            }, kWhite);
            Paint(*p, [&](float x, float y) {
                return std::min(Box(x, y, S * 0.42f, c + S * 0.04f, S * 0.05f, S * 0.16f, S * 0.02f),
                                Box(x, y, S * 0.58f, c + S * 0.08f, S * 0.05f, S * 0.12f, S * 0.02f));
            }, kWhite);
            break;
        case 1:  // steering wheel: rim, hub and three spokes
            Paint(*p, [&](float x, float y) {
                // The absolute value turns the disc into a ring around its rim: at size 160 it
                // runs from 49.6 to 65.6 pixels from the centre.
                float rim = std::fabs(Circle(x, y, c, c, S * 0.36f)) - S * 0.05f;
                float hub = Circle(x, y, c, c, S * 0.1f);
                float spokes = std::min({Segment(x, y, c, c, c - S * 0.34f, c - S * 0.04f, S * 0.04f),
                                         Segment(x, y, c, c, c + S * 0.34f, c - S * 0.04f, S * 0.04f),
                                         Segment(x, y, c, c, c, c + S * 0.34f, S * 0.04f)});
                return std::min({rim, hub, spokes});
            }, kWhite);
            break;
        case 2:  // joystick: base ring and a knob pushed up-right
            Paint(*p, [&](float x, float y) { return std::fabs(Circle(x, y, c, c, S * 0.38f)) - S * 0.03f; }, kWhite);
            Paint(*p, [&](float x, float y) { return Circle(x, y, c + S * 0.1f, c - S * 0.1f, S * 0.17f); }, kWhite);
            break;
        default: {  // tilt: a phone on its side, tilted, with a curved arrow
            // The sample point is rotated rather than the shape, so body and screen can stay plain
            // upright boxes. About 20 degrees; y grows downwards, so the right end dips.
            float ang = -0.35f, ca = std::cos(ang), sa = std::sin(ang);
            Paint(*p, [&](float x, float y) {
                float lx = (x - c) * ca - (y - c) * sa, ly = (x - c) * sa + (y - c) * ca;
                float body = Box(lx, ly, 0, 0, S * 0.36f, S * 0.18f, S * 0.05f);
                float screen = Box(lx, ly, 0, 0, S * 0.28f, S * 0.12f, S * 0.02f);
                return std::max(body, -screen);
            }, kWhite);
            Paint(*p, [&](float x, float y) {
                // A large ring centred below the picture, of which `keep` leaves only the shallow
                // top: 0.3 of the size to either side and nothing below 0.32.
                float arc = std::fabs(Circle(x, y, c, S * 1.1f, S * 0.86f)) - S * 0.025f;
                float keep = std::max(std::fabs(x - c) - S * 0.3f, y - S * 0.32f);
                return std::max(arc, keep);
            }, kWhite);
            Paint(*p, [&](float x, float y) {
                return Triangle(x, y, c + S * 0.4f, S * 0.33f, c + S * 0.24f, S * 0.24f, c + S * 0.36f, S * 0.16f);
            }, kWhite);
            break;
        }
    }
    return p;
}

PictureRef Bars(int filled, int count, int size) {
    auto p = Blank(size, size, "bars" + std::to_string(filled));
    float S = static_cast<float>(size);
    count = std::max(1, count);
    // Bars and the gaps between them share 0.8 of the width: size 96 with three bars gives gaps of
    // 5.76 and bars 21.76 wide. Heights rise to 0.8 of the size, here 41.6, 59.2 and 76.8, all
    // standing on one baseline.
    float gap = S * 0.06f, w = (S * 0.8f - gap * (count - 1)) / count;
    for (int i = 0; i < count; ++i) {
        float x0 = S * 0.1f + i * (w + gap), h = S * (0.25f + 0.55f * (i + 1) / count);
        Color col = i < filled ? kWhite : Color(1, 1, 1, 0.25f);
        Paint(*p, [&](float x, float y) {
            return Box(x, y, x0 + w / 2, S * 0.9f - h / 2, w / 2, h / 2, S * 0.03f);
        }, col);
    }
    return p;
}

}  // namespace tt::menu_pictures
