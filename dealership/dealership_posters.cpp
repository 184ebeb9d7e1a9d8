#include "dealership/dealership_posters.h"

#include <algorithm>
#include <cmath>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/picture.h"

namespace tt {
namespace {

struct Canvas2D {
    PictureRef pic;
    void Put(int x, int y, Color c) {
        if (x < 0 || y < 0 || x >= pic->width || y >= pic->height) return;
        std::uint8_t* p = &pic->rgba[(static_cast<size_t>(y) * pic->width + x) * 4];
        p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255);
        p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255);
        p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255);
        p[3] = 255;
    }
    // Shapes in units of the picture's width and height (0 … 1, y down).
    template <class Inside>
    void Fill(Color c, Inside inside) {
        for (int y = 0; y < pic->height; ++y)
            for (int x = 0; x < pic->width; ++x)
                if (inside((x + 0.5f) / pic->width, (y + 0.5f) / pic->height)) Put(x, y, c);
    }
};

struct PosterLook {
    Color top, bottom, sun, car, stripe;
};

// A car poster: a sky fading to the ground, a low sun, speed stripes and the
// side view of a coupe with its wheels, over the maker's band at the foot.
PictureRef PaintPoster(const PosterLook& look, const char* name) {
    Canvas2D c{Picture::Solid(128, 192, 0, 0, 0)};
    c.pic->name = name;
    for (int y = 0; y < 192; ++y) {
        float t = y / 191.0f;
        Color row(look.top.r + (look.bottom.r - look.top.r) * t, look.top.g + (look.bottom.g - look.top.g) * t,
                  look.top.b + (look.bottom.b - look.top.b) * t, 1);
        for (int x = 0; x < 128; ++x) c.Put(x, y, row);
    }
    const float aspect = 192.0f / 128.0f;
    c.Fill(look.sun, [&](float x, float y) { return std::hypot(x - 0.68f, (y - 0.3f) * aspect) < 0.2f; });
    for (int i = 0; i < 3; ++i)
        c.Fill(look.stripe, [&](float x, float y) {
            float d = y - 0.5f - i * 0.045f + (x - 0.5f) * 0.25f;
            return d > 0 && d < 0.018f;
        });
    // The coupe: a low body, a sloping cabin, two wheels.
    c.Fill(look.car, [](float x, float y) { return x > 0.12f && x < 0.88f && y > 0.6f && y < 0.68f; });
    c.Fill(look.car, [](float x, float y) {
        if (y < 0.53f || y > 0.61f) return false;
        float t = (y - 0.53f) / 0.08f;  // 0 at the roof, 1 at the waist
        return x > 0.34f - 0.14f * t && x < 0.62f + 0.16f * t;
    });
    Color tyre(0.08f, 0.08f, 0.1f, 1), rim(0.75f, 0.77f, 0.8f, 1);
    for (float wx : {0.28f, 0.72f}) {
        c.Fill(tyre, [&](float x, float y) { return std::hypot(x - wx, (y - 0.685f) * aspect) < 0.075f; });
        c.Fill(rim, [&](float x, float y) { return std::hypot(x - wx, (y - 0.685f) * aspect) < 0.035f; });
    }
    c.Fill(Color(0.1f, 0.11f, 0.13f, 1), [](float, float y) { return y > 0.84f; });
    c.Fill(Color(1, 0.54f, 0.12f, 1), [](float x, float y) { return y > 0.88f && y < 0.92f && x > 0.1f && x < 0.9f; });
    return c.pic;
}

// A hanging banner: the maker's colour with a chevron and a band.
PictureRef PaintBanner(Color base, Color mark, const char* name) {
    Canvas2D c{Picture::Solid(64, 192, 0, 0, 0)};
    c.pic->name = name;
    c.Fill(base, [](float, float) { return true; });
    const float aspect = 3;
    for (int i = 0; i < 2; ++i)
        c.Fill(mark, [&](float x, float y) {
            float d = (y - 0.25f - i * 0.12f) * aspect - std::abs(x - 0.5f) * 1.2f;
            return d > 0 && d < 0.16f;
        });
    c.Fill(mark, [](float, float y) { return y > 0.78f && y < 0.82f; });
    c.Fill(Color(0.12f, 0.13f, 0.16f, 1), [](float, float y) { return y < 0.04f; });
    return c.pic;
}

void Panel(Scene& scene, const char* name, PictureRef pic, Vec3 at, Vec3 size, float yawDeg, float glow) {
    MeshBuilder b;
    b.AddBox(size);
    MaterialRef m = Material::Create(name, Color(1, 1, 1, 1), 0, 0.35f);
    m->mainTexture = std::move(pic);
    m->emission = Color(glow, glow, glow, 1);
    GameObject& o = scene.CreateObject(name);
    o.transform().localPosition = at;
    o.transform().localRotation = Euler({0, yawDeg, 0});
    auto& r = o.AddComponent<MeshRenderer>(b.Build(name), m);
    r.isStatic = true;
}

}  // namespace

void BuildDealershipPosters(Scene& scene) {
    // Three car posters on the back wall, in the frames of the hall.
    const PosterLook looks[] = {
        {Color::FromHex(0x1E3C72), Color::FromHex(0x2A5298), Color::FromHex(0xFFC53D), Color::FromHex(0xE5484D),
         Color::FromHex(0x9CC4FF)},
        {Color::FromHex(0x3A1C71), Color::FromHex(0xD76D77), Color::FromHex(0xFFAF7B), Color::FromHex(0xF4F6FA),
         Color::FromHex(0xFFD6A5)},
        {Color::FromHex(0x0F2027), Color::FromHex(0x2C5364), Color::FromHex(0x2DBE6C), Color::FromHex(0xFF8A1F),
         Color::FromHex(0x7FE3B0)},
    };
    const char* names[] = {"Dealer Poster Sedan", "Dealer Poster Coupe", "Dealer Poster Sport"};
    const float xs[] = {-5.0f, 3.0f, 11.0f};  // the frames of the hall
    for (int i = 0; i < 3; ++i)
        Panel(scene, names[i], PaintPoster(looks[i], names[i]), {xs[i], 2.4f, -9.68f}, {1.56f, 2.26f, 0.04f}, 0, 0.35f);
    // Brand banners hanging from the ceiling along the glass front and the side wall.
    const Color orange = Color::FromHex(0xFF8A1F), blue = Color::FromHex(0x2E5FA8), white(0.96f, 0.97f, 0.98f, 1);
    int n = 0;
    for (float z : {-6.0f, 0.0f, 6.0f}) {
        bool odd = (n++ % 2) == 1;
        PictureRef pic = PaintBanner(odd ? blue : orange, white, odd ? "Dealer Banner Blue" : "Dealer Banner Orange");
        Panel(scene, odd ? "Dealer Banner Blue" : "Dealer Banner Orange", pic, {-11.2f, 6.2f, z}, {0.04f, 3.6f, 1.2f},
              0, 0.25f);
    }
    Panel(scene, "Dealer Banner Side", PaintBanner(blue, orange, "Dealer Banner Side"), {15.7f, 5.2f, 3},
          {0.04f, 4.2f, 1.4f}, 0, 0.25f);
}

}  // namespace tt
