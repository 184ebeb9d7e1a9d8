/*
 * Paints caption text into board pictures on the CPU and puts them on the signs.
 * SignCaptions::Start finds the sign objects among its direct children, translates their keys and
 * asks CaptionMaterial for a material. That function calls PaintCaption only for a text and colour
 * it has not met before. PaintCaption picks the size and line split by measuring with Width, then
 * DrawLine copies the glyphs from the font's atlas.
 */
#include "world/city/sign_captions.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/font.h"
#include "shell/translator.h"
#include "world/city/city_props.h"

namespace tt::city {
namespace {

constexpr int kWidth = 384, kHeight = 208;  // the board's 2.4 : 1.3

float Width(Font& font, const std::u32string& text, float px) {
    float w = 0;
    for (char32_t c : text) w += font.Advance(c, px);
    return w;
}

// Draws `line` centred at baseline y, coverage blended in white.
void DrawLine(Picture& pic, Font& font, const std::u32string& line, float px, float baseline) {
    FontSize& size = font.AtSize(px);
    // The atlas may hold the glyphs at another pixel size than asked for; every glyph measure
    // below is scaled by this ratio.
    float scale = px / size.pixelSize;
    // Negative when the line is wider than the board; the bounds check below then clips both ends.
    float pen = (kWidth - Width(font, line, px)) / 2;
    for (char32_t c : line) {
        const Glyph& g = size.Get(c);
        const Picture& atlas = *size.picture;
        int gw = static_cast<int>(g.x1 - g.x0), gh = static_cast<int>(g.y1 - g.y0);
        // A glyph without area, such as a space, skips these loops and only moves the pen.
        for (int y = 0; y < std::lround(gh * scale); ++y)
            for (int x = 0; x < std::lround(gw * scale); ++x) {
                int sx = g.px + std::min(gw - 1, static_cast<int>(x / scale));
                int sy = g.py + std::min(gh - 1, static_cast<int>(y / scale));
                int dx = static_cast<int>(pen + g.x0 * scale) + x, dy = static_cast<int>(baseline + g.y0 * scale) + y;
                if (dx < 0 || dy < 0 || dx >= kWidth || dy >= kHeight || sx >= atlas.width || sy >= atlas.height) continue;
                float a = atlas.rgba[(sy * atlas.width + sx) * 4 + 3] / 255.0f;
                std::uint8_t* p = &pic.rgba[(dy * kWidth + dx) * 4];
                // Moves each channel towards white by the coverage: 55 at half coverage becomes
                // about 155. Alpha stays as it was.
                for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(p[k] + (255 - p[k]) * a);
            }
        pen += g.advance * scale;
    }
}

}  // namespace

PictureRef PaintCaption(const std::string& text, Color board) {
    // Channels must lie in 0 to 1 to fit a byte after scaling.
    auto pic = Picture::Solid(kWidth, kHeight, static_cast<std::uint8_t>(board.r * 255), static_cast<std::uint8_t>(board.g * 255),
                              static_cast<std::uint8_t>(board.b * 255));
    pic->name = "Caption " + text;
    Font* font = Font::Default(true);
    // Without a font the board stays plain instead of failing.
    if (!font) return pic;
    std::u32string all = Font::Decode(text);
    // One line when it fits large enough, else split at the space nearest the middle.
    std::vector<std::u32string> lines{all};
    // Shrinks in steps of 4 down to 40. A longer text without a space stays at 40 and is clipped
    // when drawn.
    float px = 96;
    while (px > 40 && Width(*font, all, px) > kWidth - 36) px -= 4;
    if (px < 68 && all.find(U' ') != std::u32string::npos) {
        size_t best = std::u32string::npos;
        // The strict comparison gives a tie to the earlier space. "Car wash centre" has its middle
        // at 7 and spaces at 3 and 8, so it splits after "wash".
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i] == U' ' && (best == std::u32string::npos || std::abs(int(i) - int(all.size() / 2)) < std::abs(int(best) - int(all.size() / 2))))
                best = i;
        if (best != std::u32string::npos) lines = {all.substr(0, best), all.substr(best + 1)};
        // Both lines share one px that only shrinks, so the wider line sets the size of both.
        px = 84;
        for (const auto& l : lines)
            while (px > 24 && Width(*font, l, px) > kWidth - 30) px -= 4;
    }
    float lineH = font->LineHeight(px);
    // Centres the block of lines vertically, then steps down from its top to the first baseline.
    float top = (kHeight - lineH * lines.size()) / 2 + px * 0.78f;
    for (size_t i = 0; i < lines.size(); ++i) DrawLine(*pic, *font, lines[i], px, top + i * lineH);
    return pic;
}

MaterialRef CaptionMaterial(const std::string& text, Color board) {
    static std::map<std::string, MaterialRef> made;
    std::string name = "City Caption " + text;
    // The colour is part of the key because the same text may stand on different boards. A new key
    // yields an empty reference, which is filled below.
    MaterialRef& m = made[name + std::to_string(board.r) + std::to_string(board.g) + std::to_string(board.b)];
    if (!m) {
        m = Material::Create(name, Color(1, 1, 1, 1), 0, 0.3f);
        m->mainTexture = PaintCaption(text, board);
    }
    return m;
}

void SignCaptions::Start() {
    for (GameObject* child : gameObject().children()) {
        const std::string prefix = "Sign ";
        if (child->name.rfind(prefix, 0) != 0) continue;
        auto* r = child->GetComponent<MeshRenderer>();
        // The caption goes into the third slot, so a renderer with fewer materials is skipped.
        if (!r || r->sharedMaterials.size() < 3) continue;
        std::string key = child->name.substr(prefix.size());
        std::string text = Translator::instance ? Translator::instance->Translate(key) : key;
        // The colour comes from the key, not the translation, so it does not change with the
        // language.
        r->sharedMaterials[2] = CaptionMaterial(text, SignColour(key));
    }
}

}  // namespace tt::city
