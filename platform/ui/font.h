// TrueType fonts (DejaVu Sans, regular and bold) rasterised into glyph
// pictures per pixel size. Covers Latin-1 (the accents of Portuguese and
// Spanish) plus the euro sign, typographic quotes, dashes and the ellipsis;
// other characters show as '?'.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/picture.h"

namespace tt {

struct Glyph {
    float advance = 0;          // pixels to the next pen position
    float x0 = 0, y0 = 0;       // bitmap box relative to the pen on the baseline (y down)
    float x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // in the size's picture
};

// One font at one pixel size: its metrics and its glyph picture (white
// glyphs, coverage in alpha).
struct FontSize {
    int pixelSize = 0;
    float ascent = 0, descent = 0, lineGap = 0;  // pixels; descent is negative
    PictureRef picture;
    std::vector<Glyph> glyphs;  // indexed by GlyphIndex()
    const Glyph& Get(char32_t c) const;
    float lineHeight() const { return ascent - descent + lineGap; }
    float Kerning(char32_t a, char32_t b) const;
    const void* font = nullptr;  // the owning Font
};

class Font {
public:
    ~Font();
    // The game's fonts; null (and one logged error naming the file) when the
    // font file is missing. TT_FONT_DIR in the environment overrides the folder.
    static Font* Default(bool bold = false);
    static std::unique_ptr<Font> Load(const std::filesystem::path& file, std::string* error);

    // Glyphs at a pixel size (rounded; sizes are cached).
    const FontSize& AtSize(float pixels);
    const std::string& name() const { return name_; }

    // Decodes UTF-8 (bad bytes become U+FFFD, drawn as '?').
    static std::u32string Decode(std::string_view utf8);

private:
    Font() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string name_;
    friend struct FontSize;
};

}  // namespace tt
