/*
 * Makes the interface's pictures in code: rounded panels, shadows, circles, rings, gradients,
 * icons and flags. Each public function builds a text key from its parameters and hands Cached a
 * maker, which runs when that key has no picture yet; later calls get the same shared picture.
 * Panels, shadows and flags work out their edges per pixel from BoxDistance, while circles, rings
 * and icons are drawn on a ShapeCanvas. Whatever changes the pixels must be part of the key, or
 * two different requests would share one picture.
 */
#include "platform/ui/pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "platform/ui/icon_canvas.h"

namespace tt::ui {

namespace {

// Being a local static, the map is built on first use, so a call made during another file's static
// initialisation finds it ready. Nothing here removes entries: each distinct key holds its picture
// until the program ends.
std::map<std::string, PictureRef>& Cache() {
    static std::map<std::string, PictureRef> cache;
    return cache;
}

template <class Make>
PictureRef Cached(const std::string& key, Make make) {
    // A reference into a std::map stays valid when other keys are inserted, so a maker may itself
    // ask for cached pictures. If the maker throws, the slot stays null and the next call tries
    // again.
    auto& slot = Cache()[key];
    if (!slot) {
        slot = make();
        // The key replaces whatever name the maker gave, which is why the makers below can pass an
        // empty one.
        slot->name = key;
    }
    return slot;
}

// The clamp lets callers hand over raw edge values such as 0.5 - d, which run far beyond 0 … 1.
// 0.5 becomes 128.
std::uint8_t B(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

PictureRef Blank(int w, int h) {
    auto p = std::make_shared<Picture>();
    p->width = w;
    p->height = h;
    // The cast comes first so that the product is worked out in size_t rather than int. Every
    // pixel starts as transparent black.
    p->rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    return p;
}

// Rounded-box distance in pixels (negative inside).
float BoxDistance(Vec2 p, Vec2 mn, Vec2 mx, float r) {
    Vec2 c = (mn + mx) * 0.5f, half = (mx - mn) * 0.5f;
    // abs folds the four corners into one, and adding r measures from the centre of the corner's
    // arc. For a 10 x 10 box with r = 2, the middle gives q = (-3, -3) and distance -5; the sharp
    // corner gives q = (2, 2) and about 0.83, so it lies outside.
    Vec2 q = glm::abs(p - c) - half + Vec2(r);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

constexpr float kPi = 3.14159265358979f;

// Since y runs down, angles grow clockwise on the screen: 0 is right, 90 is down and -90 is up.
Vec2 Polar(Vec2 c, float r, float deg) {
    float a = deg * kPi / 180.0f;
    return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

// Coordinates and widths are fractions of the canvas, so one drawing serves all sizes. The order
// of calls matters: a cut takes away what was drawn before it, and shapes drawn later can fill the
// hole again.
void DrawIcon(ShapeCanvas& s, Icon icon) {
    const float w = 0.11f;  // stroke width
    switch (icon) {
    case Icon::ArrowLeft: s.Segment({0.62f, 0.2f}, {0.34f, 0.5f}, w); s.Segment({0.34f, 0.5f}, {0.62f, 0.8f}, w); break;
    case Icon::ArrowRight: s.Segment({0.38f, 0.2f}, {0.66f, 0.5f}, w); s.Segment({0.66f, 0.5f}, {0.38f, 0.8f}, w); break;
    case Icon::ArrowUp: s.Segment({0.2f, 0.62f}, {0.5f, 0.34f}, w); s.Segment({0.5f, 0.34f}, {0.8f, 0.62f}, w); break;
    case Icon::ArrowDown: s.Segment({0.2f, 0.38f}, {0.5f, 0.66f}, w); s.Segment({0.5f, 0.66f}, {0.8f, 0.38f}, w); break;
    case Icon::Back:
        s.Segment({0.24f, 0.5f}, {0.8f, 0.5f}, w);
        s.Segment({0.48f, 0.24f}, {0.24f, 0.5f}, w);
        s.Segment({0.24f, 0.5f}, {0.48f, 0.76f}, w);
        break;
    case Icon::Play: s.Poly({{0.32f, 0.18f}, {0.82f, 0.5f}, {0.32f, 0.82f}}); break;
    case Icon::Pause: s.Box({0.26f, 0.2f}, {0.42f, 0.8f}, 0.04f); s.Box({0.58f, 0.2f}, {0.74f, 0.8f}, 0.04f); break;
    case Icon::Plus: s.Segment({0.2f, 0.5f}, {0.8f, 0.5f}, w * 1.2f); s.Segment({0.5f, 0.2f}, {0.5f, 0.8f}, w * 1.2f); break;
    case Icon::Minus: s.Segment({0.2f, 0.5f}, {0.8f, 0.5f}, w * 1.2f); break;
    case Icon::Check: s.Segment({0.2f, 0.52f}, {0.42f, 0.74f}, w * 1.1f); s.Segment({0.42f, 0.74f}, {0.8f, 0.3f}, w * 1.1f); break;
    case Icon::Close: s.Segment({0.25f, 0.25f}, {0.75f, 0.75f}, w * 1.1f); s.Segment({0.75f, 0.25f}, {0.25f, 0.75f}, w * 1.1f); break;
    case Icon::Gear:
        s.Disk({0.5f, 0.5f}, 0.29f);
        // Teeth stand 45 degrees apart and start at radius 0.22, inside the 0.29 disk, so no gap
        // shows at their roots. The hub is cut last, or the disk would fill it.
        for (int i = 0; i < 8; ++i) {
            float a = i * 45.0f;
            s.Segment(Polar({0.5f, 0.5f}, 0.22f, a), Polar({0.5f, 0.5f}, 0.4f, a), 0.13f);
        }
        s.Disk({0.5f, 0.5f}, 0.12f, true);
        break;
    case Icon::Cart:
        s.Segment({0.08f, 0.2f}, {0.2f, 0.2f}, 0.08f);
        s.Segment({0.2f, 0.2f}, {0.3f, 0.62f}, 0.08f);
        s.Poly({{0.24f, 0.3f}, {0.86f, 0.3f}, {0.78f, 0.58f}, {0.3f, 0.58f}});
        s.Segment({0.3f, 0.66f}, {0.8f, 0.66f}, 0.07f);
        s.Disk({0.36f, 0.8f}, 0.075f);
        s.Disk({0.72f, 0.8f}, 0.075f);
        break;
    case Icon::Lock:
        s.RingShape({0.5f, 0.42f}, 0.19f, 0.09f);
        // Trims the ring to an arch for the shackle. It must come before the body is drawn,
        // because the body lies below this line and would be trimmed too.
        s.KeepAbove(0.44f, {0, 0.4f}, {1, 1});
        s.Box({0.2f, 0.44f}, {0.8f, 0.88f}, 0.08f);
        s.Disk({0.5f, 0.62f}, 0.065f, true);
        s.Segment({0.5f, 0.64f}, {0.5f, 0.75f}, 0.06f, true);
        break;
    case Icon::Music:
        s.Disk({0.32f, 0.74f}, 0.12f);
        s.Disk({0.72f, 0.66f}, 0.12f);
        s.Segment({0.42f, 0.74f}, {0.42f, 0.22f}, 0.07f);
        s.Segment({0.82f, 0.66f}, {0.82f, 0.14f}, 0.07f);
        s.Poly({{0.39f, 0.18f}, {0.85f, 0.08f}, {0.85f, 0.24f}, {0.39f, 0.34f}});
        break;
    case Icon::Fuel:
        s.Box({0.18f, 0.16f}, {0.6f, 0.88f}, 0.06f);
        s.Box({0.26f, 0.25f}, {0.52f, 0.44f}, 0.03f, true);
        s.Segment({0.6f, 0.36f}, {0.78f, 0.46f}, 0.07f);
        s.Segment({0.78f, 0.46f}, {0.78f, 0.74f}, 0.07f);
        s.Segment({0.78f, 0.74f}, {0.68f, 0.8f}, 0.07f);
        break;
    case Icon::Home:
        s.Poly({{0.5f, 0.12f}, {0.9f, 0.48f}, {0.1f, 0.48f}});
        s.Box({0.22f, 0.44f}, {0.78f, 0.86f}, 0.03f);
        // The doorway is cut down to 0.9, past the wall's end at 0.86, so that no sliver of wall
        // is left under it.
        s.Box({0.42f, 0.6f}, {0.58f, 0.9f}, 0.02f, true);
        break;
    case Icon::Car:
        s.Box({0.08f, 0.44f}, {0.92f, 0.7f}, 0.09f);
        s.Poly({{0.24f, 0.46f}, {0.34f, 0.24f}, {0.66f, 0.24f}, {0.8f, 0.46f}});
        s.Poly({{0.36f, 0.42f}, {0.4f, 0.31f}, {0.49f, 0.31f}, {0.49f, 0.42f}}, true);
        s.Poly({{0.54f, 0.42f}, {0.54f, 0.31f}, {0.63f, 0.31f}, {0.7f, 0.42f}}, true);
        // Cuts wheel arches of radius 0.13 out of the body, then puts wheels of 0.09 into them,
        // leaving a clear gap of 0.04 round each wheel.
        s.Disk({0.28f, 0.72f}, 0.13f, true);
        s.Disk({0.72f, 0.72f}, 0.13f, true);
        s.Disk({0.28f, 0.72f}, 0.09f);
        s.Disk({0.72f, 0.72f}, 0.09f);
        break;
    case Icon::Wrench:
        s.Segment({0.22f, 0.8f}, {0.58f, 0.44f}, 0.13f);
        s.Disk({0.66f, 0.34f}, 0.19f);
        // The notch starts at 0.1, above the disk's top at 0.15, so the jaw is open at the end.
        s.Box({0.6f, 0.1f}, {0.76f, 0.34f}, 0.02f, true);
        s.Disk({0.22f, 0.8f}, 0.04f, true);
        break;
    case Icon::Trophy:
        s.Poly({{0.26f, 0.14f}, {0.74f, 0.14f}, {0.68f, 0.46f}, {0.5f, 0.58f}, {0.32f, 0.46f}});
        s.RingShape({0.26f, 0.3f}, 0.1f, 0.06f);
        s.RingShape({0.74f, 0.3f}, 0.1f, 0.06f);
        s.Segment({0.5f, 0.55f}, {0.5f, 0.74f}, 0.09f);
        s.Box({0.3f, 0.74f}, {0.7f, 0.86f}, 0.03f);
        break;
    case Icon::Map:
        s.Poly({{0.1f, 0.22f}, {0.36f, 0.14f}, {0.36f, 0.78f}, {0.1f, 0.86f}});
        s.Poly({{0.4f, 0.14f}, {0.6f, 0.22f}, {0.6f, 0.86f}, {0.4f, 0.78f}});
        s.Poly({{0.64f, 0.22f}, {0.9f, 0.14f}, {0.9f, 0.78f}, {0.64f, 0.86f}});
        break;
    case Icon::Video:
        s.Box({0.08f, 0.26f}, {0.66f, 0.74f}, 0.08f);
        s.Poly({{0.7f, 0.44f}, {0.92f, 0.28f}, {0.92f, 0.72f}, {0.7f, 0.56f}});
        s.Poly({{0.28f, 0.36f}, {0.5f, 0.5f}, {0.28f, 0.64f}}, true);
        break;
    case Icon::Coin:
        s.Disk({0.5f, 0.5f}, 0.4f);
        s.RingShape({0.5f, 0.5f}, 0.3f, 0.05f, true);
        s.Box({0.44f, 0.3f}, {0.56f, 0.7f}, 0.03f, true);
        break;
    case Icon::Star: {
        std::vector<Vec2> pts;
        // Ten points 36 degrees apart alternate between the tips and the inner corners, beginning
        // with the tip at the top. The centre sits at 0.54 because the lower tips reach down less
        // than 0.42: the star spans about 0.12 to 0.88, which is centred.
        for (int i = 0; i < 10; ++i) pts.push_back(Polar({0.5f, 0.54f}, i % 2 ? 0.19f : 0.42f, -90.0f + i * 36.0f));
        s.Poly(pts);
        break;
    }
    case Icon::Door:
        s.Box({0.24f, 0.1f}, {0.76f, 0.9f}, 0.04f);
        s.Box({0.32f, 0.18f}, {0.68f, 0.9f}, 0.02f, true);
        s.Disk({0.6f, 0.54f}, 0.05f);
        break;
    case Icon::Stop: s.Box({0.26f, 0.26f}, {0.74f, 0.74f}, 0.05f); break;
    case Icon::Folder:
        s.Box({0.14f, 0.22f}, {0.46f, 0.36f}, 0.04f);
        s.Box({0.14f, 0.3f}, {0.86f, 0.8f}, 0.05f);
        break;
    case Icon::Horn:  // a bell with two waves coming out of it
        s.Box({0.1f, 0.4f}, {0.3f, 0.6f}, 0.03f);
        s.Poly({{0.28f, 0.42f}, {0.6f, 0.2f}, {0.6f, 0.8f}, {0.28f, 0.58f}});
        s.Segment({0.7f, 0.36f}, {0.76f, 0.5f}, 0.06f);
        s.Segment({0.76f, 0.5f}, {0.7f, 0.64f}, 0.06f);
        s.Segment({0.82f, 0.24f}, {0.91f, 0.5f}, 0.06f);
        s.Segment({0.91f, 0.5f}, {0.82f, 0.76f}, 0.06f);
        break;
    case Icon::Pedal:  // a tall plate with the grip's grooves across it
        s.Box({0.12f, 0.03f}, {0.88f, 0.97f}, 0.14f);
        // Gives five grooves, at 0.16, 0.30, 0.44, 0.58 and 0.72; the next would start at 0.86,
        // past the limit.
        for (float y = 0.16f; y < 0.8f; y += 0.14f) s.Box({0.26f, y}, {0.74f, y + 0.06f}, 0.03f, true);
        break;
    }
}

}  // namespace

PictureRef RoundedRect(int radius) {
    // Clamped before the key is made, so a radius of 0 or less shares the picture for 1.
    radius = std::max(1, radius);
    return Cached("ui.rounded." + std::to_string(radius), [&] {
        // Two corners plus two pixels between them, which a nine-slice can stretch: radius 12
        // gives a 26 x 26 picture.
        int n = radius * 2 + 2;
        auto p = Blank(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float d = BoxDistance({x + 0.5f, y + 0.5f}, {0, 0}, {(float)n, (float)n}, (float)radius);
                std::uint8_t* px = &p->rgba[(y * n + x) * 4];
                px[0] = px[1] = px[2] = 255;
                // Turns distance into coverage over one pixel. A pixel centre on the curve gets
                // half alpha, and one half a pixel inside gets full alpha, so the straight sides
                // stay solid right up to the picture's border.
                px[3] = B(0.5f - d);
            }
        return p;
    });
}

PictureRef SoftShadow(int blur) {
    blur = std::max(2, blur);
    return Cached("ui.shadow." + std::to_string(blur), [&] {
        int n = blur * 4 + 2;
        auto p = Blank(n, n);
        float b = static_cast<float>(blur);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // The box is set in by one blur on each side, which leaves room for the shadow to
                // fade out: blur 8 gives a 34 pixel picture with the box from 8 to 26.
                float d = BoxDistance({x + 0.5f, y + 0.5f}, {b, b}, {n - b, n - b}, b);
                float t = std::clamp((d + b) / (2 * b), 0.0f, 1.0f);  // 0 deep inside … 1 at the blur's end
                // A smoothstep, flat at both ends, so the shadow shows no visible line where it
                // starts or stops. On the box's edge t is 0.5 and so is the alpha.
                float a = 1 - t * t * (3 - 2 * t);
                std::uint8_t* px = &p->rgba[(y * n + x) * 4];
                px[0] = px[1] = px[2] = 0;
                px[3] = B(a);
            }
        return p;
    });
}

PictureRef Circle(int diameter) {
    return Cached("ui.circle." + std::to_string(diameter), [&] {
        ShapeCanvas s(diameter);
        // Half a pixel is held back so the soft edge fits inside the picture: a diameter of 64
        // gives a radius of about 0.492.
        s.Disk({0.5f, 0.5f}, 0.5f - 0.5f / diameter);
        return s.ToPicture("");
    });
}

PictureRef Ring(int diameter, float thickness) {
    return Cached("ui.ring." + std::to_string(diameter) + "." + std::to_string(thickness), [&] {
        ShapeCanvas s(diameter);
        // `thickness` is a fraction of the diameter. Taking off half of it and half a pixel keeps
        // the band inside the picture: 256 and 0.05 give a radius of about 0.473, and half the
        // thickness more comes to 0.498.
        s.RingShape({0.5f, 0.5f}, 0.5f - thickness * 0.5f - 0.5f / diameter, thickness);
        return s.ToPicture("");
    });
}

PictureRef Gradient(Color top, Color bottom, int height) {
    char key[160];
    // The colours enter the key with three decimals, so two gradients that differ by less than
    // that share the picture made first.
    std::snprintf(key, sizeof key, "ui.gradient.%.3f,%.3f,%.3f,%.3f-%.3f,%.3f,%.3f,%.3f.%d", top.r, top.g, top.b, top.a,
                  bottom.r, bottom.g, bottom.b, bottom.a, height);
    return Cached(key, [&] {
        auto p = Blank(4, height);
        for (int y = 0; y < height; ++y) {
            // Row 0 is exactly the top colour and the last row exactly the bottom one; height 5
            // steps by 0.25. A height of 1 would divide by zero, so it takes the top colour.
            float t = height > 1 ? static_cast<float>(y) / (height - 1) : 0;
            for (int x = 0; x < 4; ++x) {
                std::uint8_t* px = &p->rgba[(y * 4 + x) * 4];
                px[0] = B(Lerp(top.r, bottom.r, t));
                px[1] = B(Lerp(top.g, bottom.g, t));
                px[2] = B(Lerp(top.b, bottom.b, t));
                px[3] = B(Lerp(top.a, bottom.a, t));
            }
        }
        return p;
    });
}

PictureRef IconPicture(Icon icon, int size) {
    // The icon's number in the enum is enough for the key, since the cache lives in memory and
    // reordering the enum cannot leave stale entries behind.
    return Cached("ui.icon." + std::to_string(static_cast<int>(icon)) + "." + std::to_string(size), [&] {
        ShapeCanvas s(size);
        DrawIcon(s, icon);
        return s.ToPicture("");
    });
}

PictureRef FlagStripes(const std::vector<Color>& stripes, bool vertical, int width, int height) {
    // Direction, size and then every stripe in order go into the key, so the same colours in
    // another order make another picture.
    std::string key = "ui.flag." + std::to_string(vertical) + "." + std::to_string(width) + "x" + std::to_string(height);
    for (const Color& c : stripes) {
        char part[64];
        std::snprintf(part, sizeof part, ".%.3f,%.3f,%.3f,%.3f", c.r, c.g, c.b, c.a);
        key += part;
    }
    return Cached(key, [&] {
        auto p = Blank(width, height);
        // At least one stripe, so an empty list still gives a picture, filled with the default
        // Color.
        int n = std::max<int>(1, static_cast<int>(stripes.size()));
        float r = std::min(width, height) * 0.12f;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Integer division spreads the remainder: 10 pixels over 3 stripes make bands of
                // 4, 3 and 3. `vertical` sets the stripes side by side, otherwise they are stacked
                // from the top.
                int i = vertical ? x * n / width : y * n / height;
                Color c = stripes.empty() ? Color{} : stripes[std::min(i, n - 1)];
                // The distance is taken to the whole flag, so its outer corners are rounded and
                // the borders between stripes stay sharp.
                float d = BoxDistance({x + 0.5f, y + 0.5f}, {0, 0}, {(float)width, (float)height}, r);
                std::uint8_t* px = &p->rgba[(y * width + x) * 4];
                px[0] = B(c.r);
                px[1] = B(c.g);
                px[2] = B(c.b);
                px[3] = B((0.5f - d) * c.a);
            }
        return p;
    });
}

}  // namespace tt::ui
