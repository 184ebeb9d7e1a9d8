/*
 * Loads TrueType files and draws their characters on demand into one picture per pixel size. A
 * Font owns the file's bytes and the measures in font units, while each FontSize owns the glyphs
 * and the picture of one size. AtSize rounds the wanted size to a step and creates it once; Get
 * then returns a stored glyph or bakes it, growing the picture when it is full. Advance and
 * Kerning on Font measure text without drawing anything. Decode and Encode convert between UTF-8
 * and the code points used here.
 */
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include "platform/ui/font.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <vector>

#include "platform/core/log.h"

namespace tt {

struct Font::Impl {
    // info keeps pointing into these bytes, so they must stay unchanged and live as long as it
    // does.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    std::map<int, std::unique_ptr<FontSize>> sizes;
    std::unordered_map<char32_t, int> glyphIndex;  // measuring: glyph per character
    std::unordered_map<char32_t, int> advance;     // font units
    std::unordered_map<std::uint64_t, int> kern;   // font units per pair (the lookup is slow)
    float unitsPerEm = 1000;
    float lineUnits = 0;
    int GlyphOf(char32_t c) {
        if (auto it = glyphIndex.find(c); it != glyphIndex.end()) return it->second;
        int g = stbtt_FindGlyphIndex(&info, static_cast<int>(c == U'\u00A0' ? U' ' : c));
        if (g == 0) g = stbtt_FindGlyphIndex(&info, '?');
        return glyphIndex[c] = g;
    }
};

float Font::Advance(char32_t c, float pixels) {
    auto it = impl_->advance.find(c);
    // Stored in font units and scaled on return, so one entry serves all sizes: 1024 units of a
    // 2048 em at 36 pixels make 18.
    if (it == impl_->advance.end()) {
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&impl_->info, impl_->GlyphOf(c), &adv, &lsb);
        it = impl_->advance.emplace(c, adv).first;
    }
    return it->second * pixels / impl_->unitsPerEm;
}

float Font::Kerning(char32_t a, char32_t b, float pixels) {
    // Without either table no pair has kerning, so the cache is not filled with zeros.
    if (!impl_->info.kern && !impl_->info.gpos) return 0;
    // The first character takes the upper 32 bits, which keeps "AV" and "VA" apart.
    std::uint64_t key = (static_cast<std::uint64_t>(a) << 32) | b;
    auto it = impl_->kern.find(key);
    if (it == impl_->kern.end())
        it = impl_->kern.emplace(key, stbtt_GetGlyphKernAdvance(&impl_->info, impl_->GlyphOf(a), impl_->GlyphOf(b))).first;
    return it->second * pixels / impl_->unitsPerEm;
}

float Font::LineHeight(float pixels) { return impl_->lineUnits * pixels / impl_->unitsPerEm; }

namespace {
std::uint64_t gGrowCount = 0;
constexpr int kAtlasWidth = 512;

int SizeStep(float pixels) {
    // Few sizes keep the pictures few: exact when small, coarser when large.
    float p = std::max(6.0f, std::min(pixels, 256.0f));
    // Steps of 1, 2, 4, then 8: 21 becomes 22, 50 becomes 52, 100 becomes 104. Sizes outside 6 to
    // 256 were clamped above.
    if (p <= 20) return static_cast<int>(std::lround(p));
    if (p <= 48) return 2 * static_cast<int>(std::lround(p / 2));
    if (p <= 96) return 4 * static_cast<int>(std::lround(p / 4));
    return 8 * static_cast<int>(std::lround(p / 8));
}
}  // namespace

Font::~Font() = default;

std::uint64_t Font::growCount() { return gGrowCount; }

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open font file " + file.string();
        return nullptr;
    }
    auto font = std::unique_ptr<Font>(new Font());
    font->impl_ = std::make_unique<Impl>();
    font->impl_->data.assign(std::istreambuf_iterator<char>(in), {});
    auto& d = font->impl_->data;
    // An empty file must not reach the parser, which would read its header from nothing.
    int offset = d.empty() ? -1 : stbtt_GetFontOffsetForIndex(d.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->impl_->info, d.data(), offset)) {
        if (error) *error = "not a TrueType font: " + file.string();
        return nullptr;
    }
    font->name_ = file.stem().string();
    auto& info = font->impl_->info;
    // The scale for an em of one pixel is 1 / units per em, so its inverse is the em size.
    font->impl_->unitsPerEm = 1.0f / stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    // desc is normally negative, being below the baseline, so subtracting it adds: 800, -200 and
    // 90 make 1090 units.
    font->impl_->lineUnits = static_cast<float>(asc - desc + gap);
    return font;
}

Font* Font::Default(bool bold) {
    static std::unique_ptr<Font> fonts[2];
    static bool tried[2] = {false, false};
    int i = bold ? 1 : 0;
    // A failed load is remembered too: the error is logged once, and later calls return null,
    // which callers must check.
    if (!tried[i]) {
        tried[i] = true;
        const char* env = std::getenv("TT_FONT_DIR");
        std::filesystem::path dir = env && *env ? env : "/usr/share/fonts/truetype/dejavu";
        std::filesystem::path file = dir / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
        std::string error;
        fonts[i] = Load(file, &error);
        if (!fonts[i]) Log::Error("Interface font missing, texts will not show: " + error);
    }
    return fonts[i].get();
}

FontSize& Font::AtSize(float pixels) {
    int px = SizeStep(pixels);
    // Sizes are held by pointer and not dropped while the font lives, so the returned reference
    // stays valid as others are added.
    auto& slot = impl_->sizes[px];
    if (slot) return *slot;
    slot = std::make_unique<FontSize>();
    FontSize& fs = *slot;
    fs.font_ = this;
    fs.pixelSize = px;
    fs.scale_ = stbtt_ScaleForMappingEmToPixels(&impl_->info, static_cast<float>(px));
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &asc, &desc, &gap);
    fs.ascent = asc * fs.scale_;
    fs.descent = desc * fs.scale_;
    fs.lineGap = gap * fs.scale_;
    fs.picture = std::make_shared<Picture>();
    fs.picture->name = name_ + " " + std::to_string(px) + "px";
    fs.picture->width = kAtlasWidth;
    fs.picture->height = std::max(64, px * 4);
    fs.picture->rgba.assign(static_cast<std::size_t>(fs.picture->width) * fs.picture->height * 4, 0);
    // White everywhere with zero alpha: the shape lives in alpha alone, so a tint gives the text's
    // colour and smoothed edges do not darken.
    for (std::size_t k = 0; k < fs.picture->rgba.size(); k += 4)
        fs.picture->rgba[k] = fs.picture->rgba[k + 1] = fs.picture->rgba[k + 2] = 255;
    // Printable ASCII and Latin-1 at once, so a first frame rarely grows it.
    for (char32_t c = 32; c < 256; ++c)
        if (c < 127 || c >= 160) fs.Get(c);
    return fs;
}

void FontSize::Grow() {
    Picture& p = *picture;
    int oldH = p.height;
    // Only the height doubles. With the width unchanged, the old rows stay where they are, and the
    // pixel positions in baked glyphs stay right; coordinates already divided by the old height do
    // not.
    p.height = oldH * 2;
    p.rgba.resize(static_cast<std::size_t>(p.width) * p.height * 4, 0);
    for (std::size_t k = static_cast<std::size_t>(p.width) * oldH * 4; k < p.rgba.size(); k += 4)
        p.rgba[k] = p.rgba[k + 1] = p.rgba[k + 2] = 255;
    ++p.version;
    ++gGrowCount;
}

bool FontSize::Bake(char32_t c) {
    const stbtt_fontinfo& info = font_->impl_->info;
    int g = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
    // '?' is let through even when the font lacks it, so the fallback in Get has a glyph to copy.
    if (g == 0 && c != U'?') return false;
    Glyph glyph;
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&info, g, &adv, &lsb);
    glyph.advance = adv * scale_;
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(&info, g, scale_, scale_, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    // A space has an empty box: it keeps its advance but takes no room in the picture.
    if (w > 0 && h > 0) {
        Picture& p = *picture;
        // Glyphs fill shelves from left to right, and a new shelf starts below the tallest glyph
        // of the last. At width 512, a glyph 20 wide at x 500 would need 521, so it moves down.
        // The extra pixel keeps neighbours from bleeding into each other.
        if (shelfX_ + w + 1 > p.width) {  // next shelf
            shelfX_ = 1;
            shelfY_ += shelfH_ + 1;
            shelfH_ = 0;
        }
        while (shelfY_ + h + 1 > p.height) Grow();
        std::vector<unsigned char> bitmap(static_cast<std::size_t>(w) * h);
        stbtt_MakeGlyphBitmap(&info, bitmap.data(), w, h, w, scale_, scale_, g);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                p.rgba[(static_cast<std::size_t>(shelfY_ + y) * p.width + shelfX_ + x) * 4 + 3] = bitmap[y * w + x];
        ++p.version;
        glyph.px = shelfX_;
        glyph.py = shelfY_;
        shelfX_ += w + 1;
        shelfH_ = std::max(shelfH_, h);
    }
    glyph.x0 = static_cast<float>(x0);
    glyph.y0 = static_cast<float>(y0);
    glyph.x1 = static_cast<float>(x1);
    glyph.y1 = static_cast<float>(y1);
    glyphs_[c] = glyph;
    return true;
}

const Glyph& FontSize::Get(char32_t c) {
    if (auto it = glyphs_.find(c); it != glyphs_.end()) return it->second;
    if (c == U'\u00A0') return glyphs_[c] = Get(U' ');  // a no-break space looks like a space
    if (!Bake(c)) {
        if (!glyphs_.count(U'?')) Bake(U'?');
        // The copy is stored under the missing character, so the font is searched for it only
        // once.
        glyphs_[c] = glyphs_[U'?'];
    }
    return glyphs_[c];
}

// Uses the rounded pixelSize, not the size first asked for, to match the baked glyphs.
float FontSize::Kerning(char32_t a, char32_t b) const { return font_->Kerning(a, b, static_cast<float>(pixelSize)); }

std::u32string Font::Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        // The lead byte tells how many bytes follow: 110 one, 1110 two, 11110 three. A stray
        // continuation byte gives -1.
        int n = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        // A sequence cut off by the end of the string fails here, before any byte past it is read.
        bool ok = n > 0 && i + n < s.size();
        char32_t c = n == 1 ? (b & 0x1F) : n == 2 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; ok && k <= n; ++k) {
            unsigned char cb = static_cast<unsigned char>(s[i + k]);
            ok = (cb & 0xC0) == 0x80;
            // Each following byte adds six bits: C3 A9 gives 3 << 6 | 0x29 = U+00E9.
            c = (c << 6) | (cb & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Skips just one byte, so reading picks up again at the next valid character.
            ++i;
            continue;
        }
        out.push_back(c);
        i += n + 1;
    }
    return out;
}

std::string Font::Encode(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) out += static_cast<char>(c);
        else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // Three bytes hold 4 + 6 + 6 bits: U+20AC becomes E2 82 AC.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace tt
