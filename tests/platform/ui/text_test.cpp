// Texts: line breaks, wrapping, the accents of the game's languages.
#include "platform/ui/font.h"
#include "tests/platform/ui/ui_fixture.h"

namespace tt::testing {
namespace {

using namespace tt::ui;

// Undoes wrapping by putting one space between lines, so the result can be compared with the
// source sentence.
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (auto& l : lines) out += (out.empty() ? "" : " ") + l;
    return out;
}

// Best fit is off, so the size stays at 36 and the text has to break to fit 360 units.
TEST_F(UiTest, WrapsAccentedTextWithinItsWidth) {
    ASSERT_NE(Font::Default(), nullptr) << "DejaVu Sans is needed (fonts-dejavu-core)";
    auto& canvas = MakeCanvas(scene());
    const std::string sentence = "Configurações gráficas: ação, atenção, señal, pequeño, ¿Dónde está?";
    auto& text = MakeText(canvas, sentence, Center({360, 400}), {.size = 36, .bestFit = false});
    auto lines = text.Lines(360);
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(Join(lines), sentence);  // breaks only at spaces, nothing lost
    // Each line is measured alone by putting it back into the same text; the extra half unit
    // allows for rounding.
    for (auto& l : lines) {
        text.text = l;
        EXPECT_LE(text.PreferredSize().x, 360.5f) << l;
    }

    // '\n' always breaks; a word wider than the box is cut between letters.
    text.text = "Olá\nmundo";
    // A width of 0 sets no limit, which leaves the newline as the only break.
    EXPECT_EQ(text.Lines(0), (std::vector<std::string>{"Olá", "mundo"}));
    text.text = "Supercalifragilístico";
    // The pieces are joined without spaces, because a cut inside a word must add or drop no
    // letters.
    auto cut = text.Lines(120);
    EXPECT_GT(cut.size(), 1u);
    std::string glued;
    for (auto& l : cut) glued += l;
    EXPECT_EQ(glued, "Supercalifragilístico");
}

TEST_F(UiTest, AccentsHaveTheirOwnGlyphsAndBadBytesDoNotCrash) {
    Font* font = Font::Default();
    ASSERT_NE(font, nullptr);
    FontSize& fs = font->AtSize(32);
    // The question mark serves as the fallback to compare with: a character sharing its place in
    // the glyph picture has no glyph of its own.
    const Glyph& q = fs.Get(U'?');
    for (char32_t c : std::u32string(U"áàâãçéêíóôõúüñ¿¡ÁÇÑ€")) {
        const Glyph& g = fs.Get(c);
        EXPECT_TRUE(g.px != q.px || g.py != q.py) << "U+" << std::hex << static_cast<int>(c) << " falls back";
        EXPECT_GT(g.x1 - g.x0, 0);
    }
    // One, two and three byte sequences decode to one character each.
    EXPECT_EQ(Font::Decode("a\xC3\xA7\xE2\x82\xAC"), U"aç€");
    EXPECT_EQ(Font::Decode("x\xC3"), U"x\uFFFD");          // cut short
    // The literal is split because a hex escape would otherwise take in the b as another digit.
    EXPECT_EQ(Font::Decode("\xFF" "b"), U"\uFFFDb");        // never valid
    EXPECT_EQ(Font::Encode(U"ação€"), "ação€");
    EXPECT_NE(Font::Default(true), nullptr);  // the bold face
}

// Three visible glyphs at 6 indices each make 18; the accented letter counts as one glyph, not a
// letter plus a mark. The shadow draws each glyph once more, giving 36.
TEST_F(UiTest, TextDrawsOneQuadPerVisibleGlyphAndShrinksToFit) {
    ui.SetScreenSize(1920, 1080);
    auto& canvas = MakeCanvas(scene());
    auto& text = MakeText(canvas, "Ré 1", Center({600, 100}), {.size = 40, .bestFit = false});
    Step();
    EXPECT_EQ(ui.drawList().indices.size(), 3u * 6);  // the space draws nothing
    EXPECT_NE(ui.drawList().commands[0].picture, nullptr);

    text.shadow = true;
    ui.Rebuild();
    EXPECT_EQ(ui.drawList().indices.size(), 6u * 6);

    text.shadow = false;
    text.text = "Uma tradução bem mais comprida do que a caixa permite mostrar";
    text.bestFit = true;
    // With wrapping off, the long line can fit the box only by shrinking, and the size stops at
    // minFontSize even if the line is still too wide.
    text.wrap = false;
    EXPECT_LT(text.FittedFontSize(), 40);
    EXPECT_GE(text.FittedFontSize(), text.minFontSize);
}

}  // namespace
}  // namespace tt::testing
