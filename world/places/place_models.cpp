/*
 * Builds the looks of places in code: small helpers make materials, attach renderers and paint
 * pixels, and the public builders combine them into child objects of the given parent or into
 * pictures. A mesh builder sets a colour before the shapes it applies to, then hands the finished
 * mesh to Draw. Pictures are painted back to front, later shapes covering earlier ones, with row 0
 * at the top. BuildSign takes its board from CaptionPicture, the fuel station reuses BuildSign,
 * and the tow post reuses BuildGlowRing.
 */
#include "world/places/place_models.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/font.h"
#include "shell/activities.h"

namespace tt::places {

namespace {

Mat4 At(const Vec3& p) { return glm::translate(Mat4(1), p); }

MaterialRef Lit(const std::string& name, Color c, float metal = 0.1f, float gloss = 0.4f) {
    return Material::Create(name, c, metal, gloss);
}

// The colour keeps its alpha for transparent use, while the emission's alpha is fixed at 1. Both
// sides are drawn, so a flat ring or disc shows whichever way it is wound.
MaterialRef Glow(const std::string& name, Color c, bool transparent = false) {
    return Material::Create(name, [&](Material& m) {
        m.unlit = true;
        m.color = c;
        m.emission = Color(c.r, c.g, c.b, 1);
        m.transparent = transparent;
        m.doubleSided = true;
    });
}

MeshRenderer& Draw(GameObject& o, MeshRef mesh, MaterialRef mat, bool shadows = true) {
    auto& r = o.AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    r.castShadows = shadows;
    return r;
}

// Mixes c into one pixel by the weight a and leaves that pixel opaque. The alpha of c is ignored
// here, so a caller that wants it passes it as a, as Rect does. Pixels outside the picture are
// skipped, which lets a glyph run over the edge. With a = 0.25, a channel of 100 and a source of
// 1.0 give 75 + 63.75, stored as 138.
void Blend(Picture& p, int x, int y, Color c, float a) {
    if (x < 0 || y < 0 || x >= p.width || y >= p.height || a <= 0) return;
    std::uint8_t* px = &p.rgba[(y * p.width + x) * 4];
    const float src[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) px[i] = static_cast<std::uint8_t>(px[i] * (1 - a) + src[i] * 255 * a);
    px[3] = 255;
}

void Rect(Picture& p, int x0, int y0, int x1, int y1, Color c) {
    for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x) Blend(p, x, y, c, c.a);
}

// A triangle with a flat base (a roof): apex above the base's middle.
void Roof(Picture& p, int x0, int x1, int baseY, int apexY, Color c) {
    // Rows widen in step with their distance from the apex. For the roof in HousePicture (x 110 to
    // 370, y 60 to 132), row 96 is halfway: t = 0.5 and half = 65, so it spans 175 to 305.
    for (int y = apexY; y < baseY; ++y) {
        float t = float(y - apexY) / float(baseY - apexY);
        int half = int((x1 - x0) * 0.5f * t), mid = (x0 + x1) / 2;
        Rect(p, mid - half, y, mid + half, y + 1, c);
    }
}

}  // namespace

// A scene name that FindActivity does not know gets a plain blue.
Color ZoneColour(const std::string& s) {
    const ActivityDesc* a = FindActivity(s);
    return a ? a->colour : Color::FromHex(0x3E8BFF);
}

// The components of board must lie within 0 to 1, as they are scaled straight to bytes; its alpha
// is not used.
PictureRef CaptionPicture(const std::string& text, Color board, int width, int height) {
    auto pic = Picture::Solid(width, height, std::uint8_t(board.r * 255), std::uint8_t(board.g * 255),
                              std::uint8_t(board.b * 255));
    pic->name = "Sign " + text;
    Rect(*pic, 0, 0, width, 8, Color(1, 1, 1, 0.9f));
    Rect(*pic, 0, height - 8, width, height, Color(1, 1, 1, 0.9f));
    Font* font = Font::Default(true);
    // Without a font the board still comes back, with its two light strips but no letters.
    if (!font) return pic;
    float size = height * 0.5f;
    std::u32string s = Font::Decode(text);
    float wide = 0;
    for (char32_t c : s) wide += font->Advance(c, size);
    // A caption wider than nine tenths of the board is shrunk to fit. On the default 512 by 160
    // board the size starts at 80; a caption measuring 600 is brought down to 460.8 and the size
    // to about 61.
    if (wide > width * 0.9f) size *= width * 0.9f / wide, wide = width * 0.9f;
    FontSize& fs = font->AtSize(size);
    // The glyph measures are in the pixels of fs, which may differ from the wanted size, so they
    // are multiplied by scale below. The baseline then goes 40% of the ascent under the middle,
    // which centres the letters by eye.
    float scale = size / fs.pixelSize;
    float pen = (width - wide) * 0.5f, base = height * 0.5f + fs.ascent * scale * 0.4f;
    for (char32_t c : s) {
        const Glyph& g = fs.Get(c);
        const Picture& atlas = *fs.picture;
        int w = int((g.x1 - g.x0) * scale), h = int((g.y1 - g.y0) * scale);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Dividing by scale leads from the board's pixel back to a texel of the glyph.
                // Only the atlas alpha is read, as the coverage of the white letter.
                int ax = g.px + int(x / scale), ay = g.py + int(y / scale);
                if (ax >= atlas.width || ay >= atlas.height) continue;
                float a = atlas.rgba[(ay * atlas.width + ax) * 4 + 3] / 255.0f;
                Blend(*pic, int(pen + g.x0 * scale) + x, int(base + g.y0 * scale) + y, Color(1, 1, 1, 1), a);
            }
        pen += g.advance * scale;
    }
    return pic;
}

GameObject& BuildSign(GameObject& parent, const std::string& caption, Color board, float widthM) {
    Scene& scene = parent.scene();
    GameObject& sign = scene.CreateObject("Sign", &parent);
    // Keeps the 512 by 160 shape of CaptionPicture's default size, so the letters are not
    // stretched: 2.4 m wide gives 0.75 m high. Change the two together.
    float h = widthM * 160.0f / 512.0f;
    MeshBuilder posts;
    posts.SetColor(Color(0.3f, 0.32f, 0.35f, 1));
    for (float x : {-widthM * 0.42f, widthM * 0.42f}) posts.AddBox({0.09f, 2.2f + h, 0.09f}, At({x, (2.2f + h) * 0.5f, -0.06f}));
    // The backing's front lies at z = -0.07 and the posts' at -0.015, so the face at z = 0 clears
    // both and does not flicker against them.
    posts.AddBox({widthM + 0.1f, h + 0.1f, 0.06f}, At({0, 2.2f + h * 0.5f, -0.1f}));
    Draw(sign, posts.Build("Sign Posts"), Lit("Sign Steel", Color(1, 1, 1, 1), 0.6f, 0.5f));
    GameObject& face = scene.CreateObject("Face", &sign);
    MeshBuilder q;
    // The board's picture faces +Z: a quad wound towards +Z with its u along -X seen from the front.
    uint32_t a = q.AddVertex({widthM * 0.5f, 2.2f, 0}, {0, 0, 1}, {0, 1});
    uint32_t b = q.AddVertex({-widthM * 0.5f, 2.2f, 0}, {0, 0, 1}, {1, 1});
    uint32_t c = q.AddVertex({-widthM * 0.5f, 2.2f + h, 0}, {0, 0, 1}, {1, 0});
    uint32_t d = q.AddVertex({widthM * 0.5f, 2.2f + h, 0}, {0, 0, 1}, {0, 0});
    q.AddTriangle(a, c, b);
    q.AddTriangle(a, d, c);
    MaterialRef m = Material::Create("Sign " + caption, [&](Material& s) {
        s.unlit = true;
        s.mainTexture = CaptionPicture(caption, board);
    });
    Draw(face, q.Build("Sign Face"), m, false);
    return sign;
}

// Returns the ring alone. The disc is its sibling under parent, so hiding the ring leaves the disc
// showing. radiusM must exceed the band's 0.35, or the inner radius turns negative.
GameObject& BuildGlowRing(GameObject& parent, float radiusM, Color colour) {
    Scene& scene = parent.scene();
    GameObject& ring = scene.CreateObject("Ring", &parent);
    MeshBuilder b;
    const int n = 40;
    float inner = radiusM - 0.35f;
    for (int i = 0; i < n; ++i) {
        float a0 = i * 2 * 3.14159265f / n, a1 = (i + 1) * 2 * 3.14159265f / n;
        Vec3 o0(std::sin(a0), 0, std::cos(a0)), o1(std::sin(a1), 0, std::cos(a1));
        b.AddQuad(o0 * inner, o1 * inner, o1 * radiusM, o0 * radiusM, {0, 1, 0});
    }
    // The colour goes into the material names, so that rings of different colours do not carry the
    // same one.
    std::string key = "Zone Ring " + std::to_string(int(colour.r * 255)) + "," + std::to_string(int(colour.g * 255)) +
                      "," + std::to_string(int(colour.b * 255));
    Draw(ring, b.Build("Zone Ring"), Glow(key, colour), false);
    GameObject& disc = scene.CreateObject("Disc", &parent);
    MeshBuilder d;
    d.AddDisc(inner, n);
    Draw(disc, d.Build("Zone Disc"), Glow(key + " Disc", Color(colour.r, colour.g, colour.b, 0.22f), true), false);
    // Lifted 3 cm, so that ground at the parent's height does not flicker through.
    ring.transform().localPosition.y = disc.transform().localPosition.y = 0.03f;
    return ring;
}

void BuildFuelStationLooks(GameObject& parent, Vec3 size, const std::string& caption) {
    Scene& scene = parent.scene();
    GameObject& looks = scene.CreateObject("Station", &parent);
    MeshBuilder b;
    float roofY = 5.2f;
    // Canopy on four columns, with a coloured fascia.
    b.SetColor(Color(0.92f, 0.93f, 0.95f, 1));
    for (float x : {-size.x * 0.36f, size.x * 0.36f})
        for (float z : {-size.z * 0.22f, size.z * 0.22f}) b.AddBox({0.35f, roofY, 0.35f}, At({x, roofY * 0.5f, z}));
    b.AddBox({size.x + 1, 0.35f, size.z}, At({0, roofY + 0.3f, 0}));
    b.SetColor(Color::FromHex(0xE0302A));
    // Reaches 5 cm past the canopy slab on each side, so the red covers the slab's lower edge
    // instead of coinciding with it.
    b.AddBox({size.x + 1.1f, 0.45f, size.z + 0.1f}, At({0, roofY + 0.02f, 0}));
    // Pump islands with two pumps each.
    for (float z : {-size.z * 0.22f, size.z * 0.22f}) {
        b.SetColor(Color(0.55f, 0.56f, 0.58f, 1));
        b.AddBox({size.x * 0.5f, 0.18f, 1.1f}, At({0, 0.09f, z}));
        for (float x : {-size.x * 0.13f, size.x * 0.13f}) {
            b.SetColor(Color(0.95f, 0.95f, 0.96f, 1));
            // Stands on the island, whose top is at 0.18: 1.03 - 1.7 / 2 = 0.18. The red band and
            // the dark panel are slightly deeper than this body, so they show on its front and
            // back.
            b.AddBevelBox({0.9f, 1.7f, 0.55f}, 0.06f, 1, At({x, 1.03f, z}));
            b.SetColor(Color::FromHex(0xE0302A));
            b.AddBox({0.92f, 0.3f, 0.57f}, At({x, 1.6f, z}));
            b.SetColor(Color(0.1f, 0.12f, 0.14f, 1));
            b.AddBox({0.5f, 0.3f, 0.58f}, At({x, 1.2f, z}));
            b.AddBox({0.06f, 0.5f, 0.06f}, At({x + 0.5f, 0.9f, z}));
        }
    }
    // One mesh carries the parts' own colours, so the material stays white and does not tint them.
    Draw(looks, b.Build("Fuel Station"), Lit("Fuel Station", Color(1, 1, 1, 1), 0.15f, 0.5f));
    // The lit underside of the canopy.
    GameObject& light = scene.CreateObject("CanopyLight", &looks);
    MeshBuilder l;
    l.AddBox({size.x * 0.8f, 0.05f, size.z * 0.7f}, At({0, roofY + 0.1f, 0}));
    Draw(light, l.Build("Canopy Light"), Glow("Canopy Light", Color(1, 0.98f, 0.9f, 1)), false);
    // A tall price sign at the forecourt's corner.
    GameObject& pylon = scene.CreateObject("Pylon", &looks);
    pylon.transform().localPosition = {size.x * 0.5f + 1.5f, 0, size.z * 0.5f};
    GameObject& s = BuildSign(pylon, caption, Color::FromHex(0xC8201C), 3.2f);
    // Only the height is stretched: a 3.2 m wide sign is 2.2 + 1.0 m tall, which becomes 5.12 m.
    s.transform().localScale = {1, 1.6f, 1};
}

GameObject& BuildHouseMarker(GameObject& parent) {
    GameObject& marker = parent.scene().CreateObject("Marker", &parent);
    MeshBuilder b;
    // A house outline (a pentagon) standing upright, and a ring under it.
    std::vector<Vec2> shape = {{-0.5f, 0}, {0.5f, 0}, {0.5f, 0.55f}, {0, 1}, {-0.5f, 0.55f}};
    // The outline is one unit wide and high, so the marker floats from 1.4 to 2.4 above the
    // parent.
    b.AddExtrusion(shape, 0.12f, 0.02f, At({0, 1.4f, 0}));
    auto& r = Draw(marker, b.Build("House Marker"), Glow("House Marker", Color(1, 1, 1, 1)), false);
    r.material();  // its own copy: owned and for-sale markers differ
    return marker;
}

PictureRef HousePicture(const std::string& variant, int seed) {
    auto p = Picture::Solid(480, 300, 120, 180, 235);
    p->name = "House " + variant + std::to_string(seed);
    // The sky grows lighter downwards, one row at a time; red goes from 0.5 to about 0.8.
    for (int y = 0; y < 200; ++y) Rect(*p, 0, y, 480, y + 1, Color(0.5f + y * 0.0015f, 0.72f + y * 0.0008f, 0.95f, 1));
    Rect(*p, 0, 220, 480, 300, Color(0.36f, 0.62f, 0.3f, 1));
    Rect(*p, 0, 250, 480, 262, Color(0.55f, 0.55f, 0.56f, 1));
    const Color walls[] = {Color(0.95f, 0.9f, 0.78f, 1), Color(0.78f, 0.86f, 0.93f, 1), Color(0.93f, 0.8f, 0.72f, 1)};
    // The seed picks the wall colour in turn, so 4 gives the second; it must not be negative, as
    // it indexes the array. An apartment block has a fixed wall colour, and there the seed changes
    // only the picture's name.
    Color wall = walls[seed % 3], window(0.55f, 0.75f, 0.92f, 1), frame(1, 1, 1, 1);
    if (variant == "apartment") {
        Rect(*p, 120, 40, 360, 230, Color(0.82f, 0.78f, 0.72f, 1));
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 5; ++col) {
                int x = 136 + col * 45, y = 54 + row * 34;
                // The frame goes first and 3 pixels larger all round, so the pane painted over it
                // leaves a white border.
                Rect(*p, x - 3, y - 3, x + 29, y + 23, frame);
                Rect(*p, x, y, x + 26, y + 20, window);
            }
        Rect(*p, 220, 196, 260, 230, Color(0.3f, 0.22f, 0.16f, 1));
        return p;
    }
    Rect(*p, 130, 130, 350, 230, wall);
    Roof(*p, 110, 370, 132, 60, Color(0.62f, 0.22f, 0.18f, 1));
    Rect(*p, 300, 70, 322, 110, Color(0.5f, 0.3f, 0.25f, 1));  // chimney
    Rect(*p, 220, 170, 258, 230, Color(0.42f, 0.26f, 0.16f, 1));  // door
    for (int x : {150, 285}) {
        Rect(*p, x - 4, 152, x + 48, 200, frame);
        Rect(*p, x, 156, x + 44, 196, window);
        Rect(*p, x + 20, 156, x + 24, 196, frame);
    }
    Rect(*p, 60, 180, 96, 230, Color(0.25f, 0.45f, 0.22f, 1));  // a hedge and a tree
    Rect(*p, 400, 190, 410, 230, Color(0.4f, 0.27f, 0.16f, 1));
    for (int r = 0; r < 30; ++r) Rect(*p, 405 - 30 + r, 150 + r, 405 + 30 - r, 151 + r, Color(0.22f, 0.5f, 0.24f, 1));
    return p;
}

void BuildTowPost(GameObject& parent, bool reset) {
    Scene& scene = parent.scene();
    GameObject& post = scene.CreateObject("TowPost", &parent);
    MeshBuilder b;
    b.SetColor(Color(0.25f, 0.26f, 0.28f, 1));
    b.AddCylinder(0.08f, 3.0f, 10, true, true, At({0, 1.5f, 0}));
    Color c = reset ? Color::FromHex(0x3CCB5A) : Color::FromHex(0xFFB020);
    b.SetColor(c);
    b.AddBevelBox({1.1f, 1.1f, 0.12f}, 0.05f, 1, At({0, 3.2f, 0}));
    b.SetColor(Color(0.1f, 0.1f, 0.1f, 1));
    // The truck's pieces are 0.14 deep against the board's 0.12, so they stand out 1 cm on both
    // faces and can be seen from either side.
    b.AddBox({0.7f, 0.16f, 0.14f}, At({0, 3.0f, 0}));   // a truck: body
    b.AddBox({0.3f, 0.28f, 0.14f}, At({0.2f, 3.25f, 0}));  // cab
    b.AddBox({0.06f, 0.42f, 0.14f}, At({-0.3f, 3.24f, 0}));  // boom
    Draw(post, b.Build(reset ? "Reset Post" : "Tow Post"), Lit("Tow Post", Color(1, 1, 1, 1)));
    // The ring hangs on parent, not on the post, and repeats the board's colour.
    BuildGlowRing(parent, 2.2f, c);
}

}  // namespace tt::places
