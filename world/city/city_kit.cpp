/*
 * Places simple shapes into one mesh builder and supplies the materials and colours they use.
 * Place sets the frame on the builder, and the shapes that follow are given in local coordinates
 * until the next call. WallsOf describes the sides of a footprint in the form OnWall expects.
 */
#include "world/city/city_kit.h"

#include <glm/gtc/matrix_transform.hpp>

namespace tt::city {

const std::vector<MaterialRef>& CityMaterials() {
    static const std::vector<MaterialRef> materials = [] {
        auto make = [](const char* name, float metallic, float gloss) {
            return Material::Create(name, Color(1, 1, 1, 1), metallic, gloss);
        };
        // The order must match Slot, since the slot number is also the index into this list.
        std::vector<MaterialRef> m{make("City Matte", 0, 0.12f), make("City Glass", 0.35f, 0.9f),
                                   make("City Lamp", 0, 0.5f), make("City Water", 0.1f, 0.95f),
                                   make("City Foliage", 0, 0.05f)};
        m[kLamp]->emission = Color(1.4f, 1.25f, 0.95f, 1);
        return m;
    }();
    return materials;
}

Color Hex(unsigned rgb) { return Color::FromHex(rgb); }

Color Pick(const std::vector<unsigned>& palette, int seed) {
    // The cast makes a negative seed a large positive number, so the index stays in range. The
    // palette must not be empty.
    return Hex(palette[static_cast<size_t>(seed) % palette.size()]);
}

void Kit::Place(Vec2 centre, float yawDeg, float y) {
    // Points are turned about the local origin first and then moved to the centre; the plan's y
    // becomes the world's z.
    frame_ = glm::rotate(glm::translate(Mat4(1), Vec3(centre.x, y, centre.y)), yawDeg * kDeg2Rad, Vec3(0, 1, 0));
    builder.SetTransform(frame_);
}

void Kit::Box(Vec3 centre, Vec3 size) { builder.AddBox(size, glm::translate(Mat4(1), centre)); }

void Kit::Flat(Vec3 c, Vec2 s) {
    Vec3 hx{s.x / 2, 0, 0}, hz{0, 0, s.y / 2};
    builder.AddQuad(c - hx - hz, c + hx - hz, c + hx + hz, c - hx + hz, Vec3(0, 1, 0));
}

void Kit::OnWall(Vec3 o, Vec3 u, Vec3 n, float a, float b, float y0, float y1, float lift) {
    Vec3 base = o + n * lift;
    Vec3 up{0, 1, 0};
    builder.AddQuad(base + u * a + up * y0, base + u * b + up * y0, base + u * b + up * y1, base + u * a + up * y1, n);
}

void Kit::Gable(float width, float depth, float y, float rise) {
    // The gable outline in (z, y), pushed along x.
    std::vector<Vec2> outline{{-depth / 2, 0}, {depth / 2, 0}, {0, rise}};
    // The quarter turn about y swings the extrusion from z onto x, so `width` becomes the ridge's
    // length.
    builder.AddExtrusion(outline, width, 0,
                         glm::rotate(glm::translate(Mat4(1), Vec3(0, y, 0)), 90 * kDeg2Rad, Vec3(0, 1, 0)));
}

std::vector<Wall> WallsOf(float w, float d) {
    // The +z wall has to stay first: callers take element 0 as the front.
    return {{{-w / 2, 0, d / 2}, {1, 0, 0}, {0, 0, 1}, w},
            {{w / 2, 0, -d / 2}, {-1, 0, 0}, {0, 0, -1}, w},
            {{w / 2, 0, d / 2}, {0, 0, -1}, {1, 0, 0}, d},
            {{-w / 2, 0, -d / 2}, {0, 0, 1}, {-1, 0, 0}, d}};
}

}  // namespace tt::city
