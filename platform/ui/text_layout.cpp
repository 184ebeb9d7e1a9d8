/*
 * Breaks text into measured lines and turns those lines into textured glyph quads. BreakLines
 * splits at '\n' and passes each paragraph to BreakParagraph, which fills lines word by word and
 * falls back to BreakWord for a word wider than a line. DrawLines places the finished block in a
 * pixel rectangle and emits one quad per visible glyph. Breaking and measuring use canvas units,
 * while drawing multiplies by unitScale, so line widths must come from the same size that is
 * passed in `how`.
 */
#include "platform/ui/text_layout.h"

#include <cmath>

namespace tt {

float MeasureRun(Font& font, float size, std::u32string_view run) {
    if (run.empty() || size <= 0) return 0;
    float w = 0;
    for (std::size_t i = 0; i < run.size(); ++i) {
        w += font.Advance(run[i], size);
        // Kerning applies between neighbours only, so a run of n characters has n - 1 kerning
        // steps.
        if (i + 1 < run.size()) w += font.Kerning(run[i], run[i + 1], size);
    }
    return w;
}

float LineHeight(Font& font, float size) { return font.LineHeight(size); }

namespace {

// Appends a word too long for any line, cut between characters.
void BreakWord(Font& font, float size, std::u32string_view word, float maxWidth, std::vector<TextLine>& out,
               std::u32string& line) {
    // Both callers pass an empty `line`. The last piece stays in it instead of being pushed, so
    // the following word can continue on the same line.
    for (char32_t c : word) {
        std::u32string next = line + c;
        // The empty check gives every line at least one character, even when that character alone
        // is wider than maxWidth.
        if (!line.empty() && MeasureRun(font, size, next) > maxWidth) {
            out.push_back({line, MeasureRun(font, size, line)});
            line = std::u32string(1, c);
        } else {
            line = next;
        }
    }
}

void BreakParagraph(Font& font, float size, std::u32string_view para, float maxWidth, bool wrap,
                    std::vector<TextLine>& out) {
    if (!wrap || maxWidth <= 0) {
        // Unwrapped text still needs its width, which DrawLines uses for centring and right
        // alignment.
        out.push_back({std::u32string(para), MeasureRun(font, size, para)});
        return;
    }
    std::u32string line;
    std::size_t i = 0;
    // `<=` allows one more pass with an empty word after a trailing space: "a " ends as "a " if
    // that fits, not "a".
    while (i <= para.size()) {
        std::size_t sp = para.find(U' ', i);
        if (sp == std::u32string_view::npos) sp = para.size();
        std::u32string_view word = para.substr(i, sp - i);
        // No space is added to an empty line, so leading spaces vanish, while double spaces inside
        // a line are kept.
        std::u32string candidate = line.empty() ? std::u32string(word) : line + U' ' + std::u32string(word);
        if (MeasureRun(font, size, candidate) <= maxWidth) {
            line = std::move(candidate);
        } else if (line.empty()) {
            BreakWord(font, size, word, maxWidth, out, line);
        } else {
            // The space at the break belongs to neither line.
            out.push_back({line, MeasureRun(font, size, line)});
            line.clear();
            if (MeasureRun(font, size, word) > maxWidth) BreakWord(font, size, word, maxWidth, out, line);
            else line = std::u32string(word);
        }
        i = sp + 1;
    }
    // Pushed even when empty, so a blank paragraph keeps its line height.
    out.push_back({line, MeasureRun(font, size, line)});
}

}  // namespace

// Returns at least one line: "" gives one empty line, and "a\n\nb" gives three.
std::vector<TextLine> BreakLines(Font& font, float size, const std::u32string& text, float maxWidth, bool wrap) {
    std::vector<TextLine> out;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = text.find(U'\n', start);
        std::u32string_view para(text.data() + start, (nl == std::u32string::npos ? text.size() : nl) - start);
        // Drops the '\r' of a "\r\n" ending so it isn't measured or drawn.
        if (!para.empty() && para.back() == U'\r') para.remove_suffix(1);
        BreakParagraph(font, size, para, maxWidth, wrap, out);
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    return out;
}

void DrawText(UiPainter& painter, Font& font, const std::u32string& text, const Rect& rect, const TextDraw& how,
              Vec2 offsetPx) {
    float us = painter.unitScale;
    if (how.size <= 0 || us <= 0 || text.empty()) return;
    DrawLines(painter, font, BreakLines(font, how.size, text, rect.width / us, how.wrap), rect, how, offsetPx);
}

void DrawLines(UiPainter& painter, Font& font, const std::vector<TextLine>& lines, const Rect& rect,
               const TextDraw& how, Vec2 offsetPx) {
    float us = painter.unitScale;
    if (how.size <= 0 || us <= 0 || lines.empty()) return;

    float px = how.size * us;  // the wanted pixel size
    FontSize& fs = font.AtSize(px);
    // The font's size may differ from the wanted one, so its metrics are scaled by k: 50 wanted
    // from a 40-pixel size gives 1.25.
    float k = px / fs.pixelSize;
    // Every glyph first, so the picture is final before any coordinate is taken.
    for (auto& l : lines)
        for (char32_t c : l.chars) fs.Get(c);

    float lineH = fs.lineHeight() * k * how.lineSpacing;
    float blockH = lines.size() * lineH - (how.lineSpacing - 1) * fs.lineHeight() * k;
    // Relies on the order of TextAlign, three columns per row: MiddleRight is 5, so col 2 and row
    // 1.
    int col = static_cast<int>(how.align) % 3, row = static_cast<int>(how.align) / 3;
    // y grows upwards. For the middle row, a rect from 0 to 100 with a block 40 high gets top =
    // 70, and the block spans 70 down to 30.
    float top = row == 0 ? rect.yMax() : row == 1 ? rect.y + (rect.height + blockH) * 0.5f : rect.y + blockH;
    const Picture& pic = *fs.picture;
    float iw = 1.0f / pic.width, ih = 1.0f / pic.height;

    for (std::size_t li = 0; li < lines.size(); ++li) {
        const TextLine& line = lines[li];
        float w = line.width * us;
        float x = col == 0 ? rect.x : col == 1 ? rect.x + (rect.width - w) * 0.5f : rect.xMax() - w;
        float baseline = top - fs.ascent * k - li * lineH;
        // Whole pixels keep small text sharp.
        x = std::round(x) + offsetPx.x;
        // The offset is added after rounding, so shadow and outline copies keep their exact
        // distance from the text.
        baseline = std::round(baseline) + offsetPx.y;
        for (std::size_t i = 0; i < line.chars.size(); ++i) {
            const Glyph& g = fs.Get(line.chars[i]);
            float gw = g.x1 - g.x0, gh = g.y1 - g.y0;
            // Glyphs without a picture area emit no quad but still advance x.
            if (gw > 0 && gh > 0) {
                // Glyph y runs down from the baseline, so y1 gives the quad's bottom edge.
                Rect q{x + g.x0 * k, baseline - g.y1 * k, gw * k, gh * k};
                Vec4 uv{g.px * iw, g.py * ih, (g.px + gw) * iw, (g.py + gh) * ih};
                painter.Quad(q, how.color, &pic, uv);
            }
            x += g.advance * k;
            if (i + 1 < line.chars.size()) x += fs.Kerning(line.chars[i], line.chars[i + 1]) * k;
        }
    }
}

}  // namespace tt
