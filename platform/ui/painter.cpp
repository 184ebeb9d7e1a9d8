/*
 * Turns rectangles, triangles, nine-slices and polygons into one list of vertices, indices and
 * draw commands. Each shape calls Begin first, which continues the last command or opens a new
 * one, then adds its vertices through Vertex and its indices to the end of the list. The index
 * count goes to the last command, so no indices may be added before Begin has run. Shapes come in
 * with y up and are stored with y down, while tint is multiplied into each vertex colour.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/ui/graphic.h"

namespace tt {

namespace {
// Adding 0.5 before the cast rounds to the nearest step: 0.5 gives 128, not 127.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

void UiPainter::Begin(const Picture* pic, std::uint32_t texture) {
    int cx = 0, cy = 0, cw = 0, ch = 0;
    // Without a clip width all four numbers stay 0, which is how an unclipped command is recorded.
    if (clip_.width > 0) {
        cx = static_cast<int>(std::floor(clip_.x));
        // Edges are rounded outwards so partly covered pixels stay inside: x 10.4 with width 20.2
        // gives cx 10 and cw 21.
        cw = std::max(1, static_cast<int>(std::ceil(clip_.xMax())) - cx);
        // The clip is y up and the command y down, so the clip's upper edge becomes the top: on a
        // 720 high screen, yMax 150 gives 570.
        int top = static_cast<int>(std::floor(screenHeight_ - clip_.yMax()));
        ch = std::max(1, static_cast<int>(std::ceil(screenHeight_ - clip_.y)) - top);
        cy = top;
    }
    auto& cmds = list_.commands;
    if (!cmds.empty()) {
        UiDrawCommand& last = cmds.back();
        // Just the last command is compared, because joining an earlier one would change the
        // painting order. Pictures A, B, A therefore make three commands.
        if (last.picture == pic && last.renderTexture == texture && last.clipX == cx && last.clipY == cy &&
            last.clipW == cw && last.clipH == ch)
            return;
    }
    UiDrawCommand c;
    c.picture = const_cast<Picture*>(pic);
    c.renderTexture = texture;
    // The command's range starts at the current end of the index list and grows as shapes add to
    // its indexCount.
    c.firstIndex = static_cast<std::uint32_t>(list_.indices.size());
    c.clipX = cx;
    c.clipY = cy;
    c.clipW = cw;
    c.clipH = ch;
    cmds.push_back(c);
}

std::uint32_t UiPainter::Vertex(Vec2 p, Vec2 uv, Color c) {
    UiVertex v;
    v.x = p.x;
    v.y = screenHeight_ - p.y;
    v.u = uv.x;
    v.v = uv.y;
    // The tint is applied before clamping, so a tint above 1 can brighten a dark colour up to 255.
    v.r = Byte(c.r * tint.r);
    v.g = Byte(c.g * tint.g);
    v.b = Byte(c.b * tint.b);
    v.a = Byte(c.a * tint.a);
    list_.vertices.push_back(v);
    return static_cast<std::uint32_t>(list_.vertices.size() - 1);
}

// Takes the corners in order around the quad and splits it along the diagonal from a to c.
static void AddQuadIndices(UiDrawList& l, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    l.indices.insert(l.indices.end(), {a, b, c, a, c, d});
    l.commands.back().indexCount += 6;
}

void UiPainter::Quad(const Rect& r, Color c, const Picture* pic, Vec4 uv) {
    if (r.width <= 0 || r.height <= 0 || c.a * tint.a <= 0) return;
    Begin(pic, 0);
    // uv holds left, top, right, bottom: the lower corners take uv.w because v grows downwards in
    // the picture.
    auto a = Vertex({r.x, r.y}, {uv.x, uv.w}, c);
    auto b = Vertex({r.xMax(), r.y}, {uv.z, uv.w}, c);
    auto cc = Vertex({r.xMax(), r.yMax()}, {uv.z, uv.y}, c);
    auto d = Vertex({r.x, r.yMax()}, {uv.x, uv.y}, c);
    AddQuadIndices(list_, a, b, cc, d);
}

void UiPainter::RenderTexture(const Rect& r, std::uint32_t texture, Color c, Vec4 uv) {
    if (r.width <= 0 || r.height <= 0) return;
    // The null picture and the texture number keep this apart from picture quads when Begin
    // compares commands.
    Begin(nullptr, texture);
    auto a = Vertex({r.x, r.y}, {uv.x, uv.w}, c);
    auto b = Vertex({r.xMax(), r.y}, {uv.z, uv.w}, c);
    auto cc = Vertex({r.xMax(), r.yMax()}, {uv.z, uv.y}, c);
    auto d = Vertex({r.x, r.yMax()}, {uv.x, uv.y}, c);
    AddQuadIndices(list_, a, b, cc, d);
}

void UiPainter::QuadColors(const Rect& r, Color bl, Color br, Color tr, Color tl) {
    if (r.width <= 0 || r.height <= 0) return;
    Begin(nullptr, 0);
    auto a = Vertex({r.x, r.y}, {0, 1}, bl);
    auto b = Vertex({r.xMax(), r.y}, {1, 1}, br);
    auto cc = Vertex({r.xMax(), r.yMax()}, {1, 0}, tr);
    auto d = Vertex({r.x, r.yMax()}, {0, 0}, tl);
    AddQuadIndices(list_, a, b, cc, d);
}

void UiPainter::Triangle(Vec2 a, Vec2 b, Vec2 c, Color ca, Color cb, Color cc) {
    Begin(nullptr, 0);
    auto ia = Vertex(a, {0.5f, 0.5f}, ca);
    auto ib = Vertex(b, {0.5f, 0.5f}, cb);
    auto ic = Vertex(c, {0.5f, 0.5f}, cc);
    list_.indices.insert(list_.indices.end(), {ia, ib, ic});
    list_.commands.back().indexCount += 3;
}

void UiPainter::NineSlice(const Rect& r, Color c, const Picture& pic, Vec4 border, float borderScale) {
    if (r.width <= 0 || r.height <= 0 || c.a * tint.a <= 0) return;
    // border is left, bottom, right, top in picture pixels; borderScale converts it to screen
    // units.
    float l = border.x * borderScale, b = border.y * borderScale;
    float rr = border.z * borderScale, t = border.w * borderScale;
    // Corners shrink together when the rectangle is smaller than they are.
    float kx = (l + rr) > r.width ? r.width / (l + rr) : 1.0f;
    float ky = (b + t) > r.height ? r.height / (b + t) : 1.0f;
    // One factor for both axes keeps the corners' proportions. Borders of 32 in a 40 by 100
    // rectangle give kx 0.625 and ky 1, so the corners become 20 in both directions.
    float k = std::min(kx, ky);
    l *= k; rr *= k; b *= k; t *= k;
    float pw = std::max(1, pic.width), ph = std::max(1, pic.height);
    float xs[4] = {r.x, r.x + l, r.xMax() - rr, r.xMax()};
    float ys[4] = {r.y, r.y + b, r.yMax() - t, r.yMax()};
    // Texture positions use the unscaled border, so a shrunken corner still shows its whole part
    // of the picture.
    float us[4] = {0, border.x / pw, 1 - border.z / pw, 1};
    float vs[4] = {1, 1 - border.y / ph, border.w / ph, 0};
    Begin(&pic, 0);
    // The nine cells share a grid of 16 vertices, row j going up from the bottom.
    std::uint32_t idx[4][4];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) idx[j][i] = Vertex({xs[i], ys[j]}, {us[i], vs[j]}, c);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Cells without area are left out, such as the middle column when the side borders use
            // up the width.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            AddQuadIndices(list_, idx[j][i], idx[j][i + 1], idx[j + 1][i + 1], idx[j + 1][i]);
        }
}

void UiPainter::Polygon(const std::vector<Vec2>& pts, Color c, const Picture* pic, const std::vector<Vec2>* uvs) {
    if (pts.size() < 3 || c.a * tint.a <= 0) return;
    Begin(pic, 0);
    std::uint32_t first = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // Points without a matching uv take the picture's centre.
        Vec2 uv = uvs && i < uvs->size() ? (*uvs)[i] : Vec2(0.5f, 0.5f);
        std::uint32_t v = Vertex(pts[i], uv, c);
        if (i == 0) first = v;
    }
    // A fan from the first point: five points give three triangles. The outline must be convex, or
    // at least fully visible from that point.
    for (std::uint32_t i = 1; i + 1 < pts.size(); ++i) {
        list_.indices.insert(list_.indices.end(), {first, first + i, first + i + 1});
        list_.commands.back().indexCount += 3;
    }
}

// ---- Graphic ----

RectTransform& Graphic::rectTransform() const { return RectOf(gameObject()); }

// Adds the RectTransform if it is missing, so the object has one before its first layout or paint.
void Graphic::Awake() { RectOf(gameObject()); }

}  // namespace tt
