/*
 * Paints a draw list into an RGBA picture on the CPU and saves pictures as PNG. Commands are
 * painted in list order, so later ones cover earlier ones. Each triangle is limited to its
 * command's clip rectangle and tested at pixel centres; the interpolated vertex colour is
 * multiplied by the texture and blended over what the picture already holds. The target must
 * therefore come with its size set and its pixels allocated.
 */
#include "tests/platform/ui/raster.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cmath>

namespace tt::testing {

namespace {

// Bilinear lookup with u and v from 0 to 1. A missing or empty picture gives white, which leaves
// the vertex colour unchanged.
Vec4 Sample(const Picture* p, float u, float v) {
    if (!p || p->width <= 0 || p->height <= 0) return {1, 1, 1, 1};
    // Texel centres lie at half positions. In a picture 4 wide, u = 0.5 gives x = 1.5, an even mix
    // of texels 1 and 2.
    float x = u * p->width - 0.5f, y = v * p->height - 0.5f;
    // At u = 0, x is -0.5: floor gives -1 and a fraction of 0.5, where a plain cast would give 0
    // and a negative fraction. The clamp below then repeats the edge texel.
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    auto at = [&](int xi, int yi) {
        xi = std::clamp(xi, 0, p->width - 1);
        yi = std::clamp(yi, 0, p->height - 1);
        const std::uint8_t* px = &p->rgba[(static_cast<std::size_t>(yi) * p->width + xi) * 4];
        return Vec4(px[0], px[1], px[2], px[3]) / 255.0f;
    };
    return glm::mix(glm::mix(at(x0, y0), at(x0 + 1, y0), fx), glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx), fy);
}

}  // namespace

void Rasterize(const UiDrawList& list, Picture& out) {
    for (const UiDrawCommand& cmd : list.commands) {
        int cx0 = 0, cy0 = 0, cx1 = out.width, cy1 = out.height;
        // A clip width of zero or less means no clipping.
        if (cmd.clipW > 0) {
            cx0 = std::max(0, cmd.clipX), cy0 = std::max(0, cmd.clipY);
            cx1 = std::min(out.width, cmd.clipX + cmd.clipW), cy1 = std::min(out.height, cmd.clipY + cmd.clipH);
        }
        for (std::uint32_t i = cmd.firstIndex; i + 2 < cmd.firstIndex + cmd.indexCount; i += 3) {
            const UiVertex& a = list.vertices[list.indices[i]];
            const UiVertex& b = list.vertices[list.indices[i + 1]];
            const UiVertex& c = list.vertices[list.indices[i + 2]];
            // Twice the signed area. Dividing the weights by it cancels the sign, so both windings
            // are painted; triangles with almost no area are skipped before that division.
            float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
            if (std::abs(area) < 1e-6f) continue;
            int x0 = std::max(cx0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
            int x1 = std::min(cx1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
            int y0 = std::max(cy0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
            int y1 = std::min(cy1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    float px = x + 0.5f, py = y + 0.5f;
                    // Each weight is 1 at its own corner and 0 on the opposite side. The slight
                    // negative tolerance keeps centres that rounding puts just outside an edge.
                    float w0 = ((b.x - px) * (c.y - py) - (c.x - px) * (b.y - py)) / area;
                    float w1 = ((c.x - px) * (a.y - py) - (a.x - px) * (c.y - py)) / area;
                    float w2 = 1 - w0 - w1;
                    if (w0 < -1e-4f || w1 < -1e-4f || w2 < -1e-4f) continue;
                    float u = w0 * a.u + w1 * b.u + w2 * c.u, v = w0 * a.v + w1 * b.v + w2 * c.v;
                    Vec4 col = (w0 * Vec4(a.r, a.g, a.b, a.a) + w1 * Vec4(b.r, b.g, b.b, b.a) + w2 * Vec4(c.r, c.g, c.b, c.a)) / 255.0f;
                    // A render texture has no pixels to read here, so a checkerboard of 16-pixel
                    // squares takes its place.
                    Vec4 tex = cmd.renderTexture ? Vec4(((x / 16 + y / 16) % 2) ? 0.35f : 0.5f, 0.55f, 0.45f, 1)
                                                 : Sample(cmd.picture, u, v);
                    Vec4 s = col * tex;
                    std::uint8_t* d = &out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4];
                    // Blends by source alpha: white at alpha 0.5 over black gives 127.5, stored as
                    // 128. The result is marked opaque.
                    for (int k = 0; k < 3; ++k) d[k] = static_cast<std::uint8_t>(std::lround(s[k] * 255 * s.w + d[k] * (1 - s.w)));
                    d[3] = 255;
                }
        }
    }
}

bool WritePng(const Picture& p, const std::string& path) {
    return stbi_write_png(path.c_str(), p.width, p.height, 4, p.rgba.data(), p.width * 4) != 0;
}

}  // namespace tt::testing
