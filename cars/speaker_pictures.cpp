/*
 * Paints a fixed set of round speaker faces in code and keeps them for the whole run. The first
 * call to BigSpeakerPictures runs Draw for each design, Draw asks Shade for the colour of each
 * pixel from its radius and angle, and later calls return the same list.
 */
#include "cars/speaker_pictures.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"

namespace tt {
namespace {

// One speaker face, drawn radially: surround, cone and dust cap, each with
// its own colour, plus rings pressed into the cone.
struct FaceDesign {
    const char* name;
    Vec3 surround, cone, cap;
    int coneRings;
};

constexpr int kSize = 128;

Vec3 Shade(const FaceDesign& d, float r, float angle) {
    // r: 0 centre, 1 rim of the picture.
    Vec3 c;
    // The cosine falls from 1 to -1 across the surround, dimming it from full colour at 0.86 to
    // half at the rim.
    if (r > 0.86f)
        c = d.surround * (0.75f + 0.25f * std::cos((r - 0.86f) / 0.14f * 3.14159f));
    else if (r > 0.28f) {
        float t = (r - 0.28f) / 0.58f;
        c = d.cone * (0.6f + 0.4f * t);
        // Each ring darkens the first 12% of its share of the cone: with 3 rings they start at t =
        // 0, 1/3 and 2/3.
        if (d.coneRings > 0 && std::fmod(t * d.coneRings, 1.0f) < 0.12f) c = c * 0.7f;
    } else {
        c = d.cap * (1.0f - 0.5f * r / 0.28f);
    }
    // Light from the upper left.
    return c * (0.9f + 0.1f * std::cos(angle + 2.4f));
}

PictureRef Draw(const FaceDesign& d) {
    auto p = std::make_shared<Picture>();
    p->name = std::string("speaker.") + d.name;
    p->width = p->height = kSize;
    p->rgba.resize(static_cast<std::size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Sampling at pixel centres runs from about -0.992 to 0.992. Corners lie beyond radius
            // 1, so the cap there gives them the rim's colour.
            float fx = (x + 0.5f) / kSize * 2 - 1, fy = (y + 0.5f) / kSize * 2 - 1;
            Vec3 c = Shade(d, std::min(1.0f, std::sqrt(fx * fx + fy * fy)), std::atan2(fy, fx));
            std::uint8_t* px = &p->rgba[(static_cast<std::size_t>(y) * kSize + x) * 4];
            for (int k = 0; k < 3; ++k) px[k] = static_cast<std::uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255);
            px[3] = 255;
        }
    return p;
}

}  // namespace

const std::vector<PictureRef>& BigSpeakerPictures() {
    static const std::vector<PictureRef> faces = [] {
        // The order here is the index callers use, so add new faces at the end; moving one changes
        // what a stored choice shows.
        const FaceDesign designs[] = {
            {"classic", {0.10f, 0.10f, 0.11f}, {0.16f, 0.16f, 0.17f}, {0.75f, 0.76f, 0.78f}, 3},
            {"red", {0.12f, 0.12f, 0.12f}, {0.70f, 0.10f, 0.08f}, {0.15f, 0.15f, 0.15f}, 0},
            {"blue", {0.10f, 0.12f, 0.18f}, {0.12f, 0.35f, 0.85f}, {0.85f, 0.88f, 0.95f}, 4},
            {"gold", {0.08f, 0.08f, 0.08f}, {0.85f, 0.62f, 0.15f}, {0.10f, 0.10f, 0.10f}, 2},
            {"white", {0.20f, 0.20f, 0.22f}, {0.88f, 0.88f, 0.86f}, {0.30f, 0.30f, 0.32f}, 5},
        };
        std::vector<PictureRef> out;
        for (const FaceDesign& d : designs) out.push_back(Draw(d));
        return out;
    }();
    return faces;
}

}  // namespace tt
