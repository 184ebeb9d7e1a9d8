// TrueType fonts (DejaVu Sans, regular and bold) rasterised on demand into a
// glyph picture per pixel size. Any character the font has is drawn (Latin-1
// with the accents of Portuguese and Spanish is ready at once); characters
// the font lacks show as '?'.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/picture.h"

namespace tt {

struct Glyph {
    float advance = 0;      // pixels to the next pen position
    float x0 = 0, y0 = 0;   // bitmap box relative to the pen on the baseline (y down)
    float x1 = 0, y1 = 0;
    int px = 0, py = 0;     // place in the size's picture (pixels)
};

class Font;

// One font at one pixel size: metrics and a picture of white glyphs with
// their coverage in alpha. The picture grows (and its version changes) when
// new characters are drawn.
class FontSize {
public:
    int pixelSize = 0;
    float ascent = 0, descent = 0, lineGap = 0;  // pixels; descent is negative
    PictureRef picture;

    const Glyph& Get(char32_t c);
    float Kerning(char32_t a, char32_t b) const;
    float lineHeight() const { return ascent - descent + lineGap; }

private:
    friend class Font;
    bool Bake(char32_t c);
    void Grow();
    Font* font_ = nullptr;
    float scale_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
    int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
};

class Font {
public:
    ~Font();
    // The game's fonts; null (and one logged error naming the file) when the
    // font file is missing. TT_FONT_DIR in the environment overrides the folder.
    static Font* Default(bool bold = false);
    static std::unique_ptr<Font> Load(const std::filesystem::path& file, std::string* error);

    // Glyphs near a pixel size (sizes are rounded to a few steps and cached;
    // draw at size/pixelSize to hit the wanted size exactly).
    FontSize& AtSize(float pixels);
    const std::string& name() const { return name_; }
    // Metrics at any pixel size, without drawing glyphs (measuring text).
    float Advance(char32_t c, float pixels);
    float Kerning(char32_t a, char32_t b, float pixels);
    float LineHeight(float pixels);
    // Counts picture growths of every font, so a draw list built while a
    // picture grew can be rebuilt with the final coordinates.
    static std::uint64_t growCount();

    // Decodes UTF-8 (bad bytes become U+FFFD, drawn as '?').
    static std::u32string Decode(std::string_view utf8);
    static std::string Encode(std::u32string_view text);

private:
    Font() = default;
    friend class FontSize;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string name_;
};

}  // namespace tt
