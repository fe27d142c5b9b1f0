// Text layout: each source line is cut into word tokens (never across runs), tokens are
// packed greedily into box-wide lines (a word split over runs stays together), then each
// line becomes pieces, one per run, on the line's baseline.
#include "platform/backend/sdl/text_layout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/backend/sdl/font_cache.h"
#include "platform/backend/sdl/render_painter.h"
#include "platform/ui/text.h"

namespace pm {

namespace {
// Turns a label's runs into placed pieces in stages that share one set of working lists:
// tokenize() cuts and measures a source line, layoutLine() joins tokens into words and picks the
// breaks, and emitLine() appends the pieces and one LineBox for each line made. place() runs last,
// because aligning a line needs the widest kept line and cutting needs the heights above it. Until
// then a piece's x counts from its own line's start and its y is 0.
struct Token
{
    uint32_t run;
    uint32_t begin, end, endTrim; // endTrim: where its trailing spaces start
    bool startsWord;              // a line may break before it
    int width, trimWidth;
};

// The range [firstPiece, pieceEnd) indexes the output's pieces and is empty for a blank line.
// `height` covers the glyph boxes, while `skip` is the step to the next line before line spacing
// is applied.
struct LineBox
{
    size_t firstPiece, pieceEnd;
    int width, ascent, skip, height;
};

// The layouter's working lists, kept between labels so that laying one out allocates nothing.
struct Scratch
{
    std::vector<Token> tokens;
    std::vector<LineBox> lines;
    std::string text;
};

// One set per thread, so a second Layouter must not be made on a thread while one is still
// working: its constructor clears the lists the first refers to.
Scratch& scratch()
{
    thread_local Scratch s;
    return s;
}

class Layouter
{
public:
    Layouter(FontCache& fonts, const Text& label, int fontPixels, Vec2 box, TextLayout& out)
        : m_fonts(fonts), m_label(label), m_rich(label.richText()), m_plain(m_rich.plain()),
          m_fontPixels(fontPixels), m_box(box), m_out(out)
    {
        const FontStyle style = label.fontStyle();
        m_bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
        m_italic = style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
        m_wrap = label.horizontalOverflow() == HorizontalWrapMode::Wrap;
        m_tokens.clear();
        m_lines.clear();
    }

    void run()
    {
        m_out.pieces.clear();
        m_out.width = m_out.height = 0;
        m_out.cut = false;
        m_baseFont = m_fonts.font(m_label.font(), m_bold, m_italic, m_fontPixels);
        // The base font stands in for run fonts that cannot be had and gives blank lines their
        // height; without it the layout stays empty.
        if (!m_baseFont) return;
        for (const TextLine& line : m_rich.lines())
            layoutLine(line);
        place();
    }

private:
    // A run's size is in the label's units, so it scales by the label's pixels per unit: size 30
    // in a label of size 20 laid out at 24 pixels gives 36.
    TTF_Font* fontOf(const TextRun& r)
    {
        int pixels = m_fontPixels;
        if (r.size > 0 && m_label.fontSize() > 0)
            pixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(r.size) *
                                                              static_cast<float>(m_fontPixels) /
                                                              static_cast<float>(m_label.fontSize()))));
        TTF_Font* f = m_fonts.font(m_label.font(), m_bold || r.bold, m_italic || r.italic, pixels);
        return f ? f : m_baseFont;
    }

    int measure(TTF_Font* font, uint32_t begin, uint32_t end)
    {
        if (end <= begin) return 0;
        // SDL_ttf needs a terminated string, so the range is copied into a shared buffer that the
        // next call overwrites.
        m_scratch.assign(m_plain, begin, end - begin);
        int w = 0, h = 0;
        TTF_SizeUTF8(font, m_scratch.c_str(), &w, &h);
        return w;
    }

    void tokenize(const TextLine& line)
    {
        m_tokens.clear();
        const auto& runs = m_rich.runs();
        for (uint32_t r = line.firstRun; r < line.firstRun + line.runCount; ++r)
        {
            const TextRun& run = runs[r];
            TTF_Font* font = fontOf(run);
            uint32_t i = run.begin;
            while (i < run.end)
            {
                // A token is a word with the spaces after it. Spaces that open a run make a token
                // with no word, whose trimWidth is 0.
                const uint32_t start = i;
                while (i < run.end && m_plain[i] != ' ')
                    ++i;
                const uint32_t trim = i;
                while (i < run.end && m_plain[i] == ' ')
                    ++i;
                // A run that starts mid-word continues the word before it.
                const bool startsWord = m_tokens.empty() || start != run.begin || m_plain[start - 1] == ' ';
                m_tokens.push_back(
                    {r, start, i, trim, startsWord, measure(font, start, i), measure(font, start, trim)});
            }
        }
    }

    void layoutLine(const TextLine& line)
    {
        tokenize(line);
        size_t lineStart = 0;
        float x = 0;
        for (size_t i = 0; i < m_tokens.size();)
        {
            // Collects the parts of a word that is split over runs, so the break test below sees
            // its whole width.
            size_t j = i + 1;
            while (j < m_tokens.size() && !m_tokens[j].startsWord)
                ++j;
            int width = 0;
            for (size_t k = i; k < j; ++k)
                width += m_tokens[k].width;
            // Only the last part can end in spaces, since a token that follows a space starts a
            // new word.
            const int trimmed = width - m_tokens[j - 1].width + m_tokens[j - 1].trimWidth;
            // Trailing spaces may hang over the edge: at x = 60 in a box of 100, a word of 38 with
            // a space of 5 stays (98), and x moves on to 103, so the next word with any width
            // wraps. The half pixel absorbs fractional box widths. Without `i > lineStart`, a
            // first word too wide for the box would emit an empty line before itself.
            if (m_wrap && i > lineStart && x + static_cast<float>(trimmed) > m_box.x + 0.5f)
            {
                emitLine(lineStart, i);
                lineStart = i;
                x = 0;
            }
            if (m_wrap && static_cast<float>(trimmed) > m_box.x + 0.5f)
                m_out.cut = true; // one word wider than the box
            x += static_cast<float>(width);
            i = j;
        }
        // Also reached with no tokens at all, which is how a blank source line gets its LineBox.
        emitLine(lineStart, m_tokens.size());
    }

    // Turns tokens [a, b) into pieces of one line, trailing spaces of the line dropped.
    void emitLine(size_t a, size_t b)
    {
        LineBox box{m_out.pieces.size(), 0, 0, 0, 0, 0};
        TTF_Font* lineFont = m_baseFont;
        int x = 0;
        for (size_t i = a; i < b;)
        {
            // Neighbouring tokens of one run become one piece, measured as a whole, so its advance
            // is that of the string that gets drawn rather than a sum of token widths.
            size_t j = i + 1;
            while (j < b && m_tokens[j].run == m_tokens[i].run)
                ++j;
            const TextRun& run = m_rich.runs()[m_tokens[i].run];
            const uint32_t end = j == b ? m_tokens[j - 1].endTrim : m_tokens[j - 1].end;
            TTF_Font* font = fontOf(run);
            // The label's own alpha is left out, so the pixels depend on its red, green and blue
            // only; a run's colour keeps its alpha.
            const Color c = run.hasColor ? run.color : m_label.color().withAlpha(1);
            // A last stretch of spaces only makes no piece, but its font still counts towards the
            // line's height below.
            if (end > m_tokens[i].begin)
            {
                m_out.pieces.push_back({m_tokens[i].begin, end, font, toSdlColor(c), x, 0});
                x += measure(font, m_tokens[i].begin, end);
            }
            // The first run replaces the base font outright, so a line of small runs gets a small
            // skip; after that the font with the largest skip wins.
            if (i == a || TTF_FontLineSkip(font) > TTF_FontLineSkip(lineFont)) lineFont = font;
            box.ascent = std::max(box.ascent, TTF_FontAscent(font));
            box.height = std::max(box.height, TTF_FontHeight(font));
            i = j;
        }
        if (a == b) // an empty line is as tall as the label's font
        {
            box.ascent = TTF_FontAscent(lineFont);
            box.height = TTF_FontHeight(lineFont);
        }
        box.skip = TTF_FontLineSkip(lineFont);
        box.width = x;
        box.pieceEnd = m_out.pieces.size();
        m_lines.push_back(box);
    }

    void place()
    {
        const Vec2 align = alignmentFraction(m_label.alignment());
        const bool truncate = m_label.verticalOverflow() == VerticalWrapMode::Truncate;
        int top = 0, kept = 0, width = 0, height = 0;
        for (const LineBox& line : m_lines)
        {
            // Lines that would stick out of the box are cut, but the first always shows.
            if (truncate && kept > 0 && static_cast<float>(top + line.height) > m_box.y + 0.5f)
            {
                m_out.cut = true;
                break;
            }
            if (truncate && static_cast<float>(top + line.height) > m_box.y + 0.5f) m_out.cut = true;
            ++kept;
            width = std::max(width, line.width);
            // The block ends at the last kept line's glyph box, not at its skip: two lines of skip
            // 24 and height 22 at spacing 1 give 24 + 22 = 46.
            height = top + line.height;
            top += static_cast<int>(std::lround(static_cast<float>(line.skip) * m_label.lineSpacing()));
        }
        top = 0;
        for (int k = 0; k < kept; ++k)
        {
            const LineBox& line = m_lines[static_cast<size_t>(k)];
            // Aligned within the widest kept line, not the box: a line of 60 in a block of 100
            // moves by 20 when centred.
            const int shift = static_cast<int>(std::lround(static_cast<float>(width - line.width) * align.x));
            for (size_t p = line.firstPiece; p < line.pieceEnd; ++p)
            {
                TextPiece& piece = m_out.pieces[p];
                piece.x += shift;
                // Puts the fonts on one baseline: with ascents of 20 and 12, the smaller piece
                // starts 8 pixels lower.
                piece.y = top + line.ascent - TTF_FontAscent(piece.font);
            }
            // Must round as the first loop does, or the lines drift from the height measured
            // there.
            top += static_cast<int>(std::lround(static_cast<float>(line.skip) * m_label.lineSpacing()));
        }
        // Pieces are stored in line order, so everything from the first dropped line's first piece
        // on belongs to dropped lines.
        if (static_cast<size_t>(kept) < m_lines.size())
            m_out.pieces.resize(m_lines[static_cast<size_t>(kept)].firstPiece);
        m_out.width = width;
        m_out.height = height;
    }

    FontCache& m_fonts;
    const Text& m_label;
    const RichText& m_rich;
    const std::string& m_plain;
    int m_fontPixels;
    Vec2 m_box;
    TextLayout& m_out;
    bool m_bold = false, m_italic = false, m_wrap = true;
    TTF_Font* m_baseFont = nullptr;
    std::vector<Token>& m_tokens = scratch().tokens;
    std::vector<LineBox>& m_lines = scratch().lines;
    std::string& m_scratch = scratch().text;
};
} // namespace

// `out` is overwritten, so one TextLayout can serve many calls. Its pieces hold plain font
// pointers obtained from `fonts`, which they do not own.
void layoutText(FontCache& fonts, const Text& label, int fontPixels, Vec2 box, TextLayout& out)
{
    Layouter(fonts, label, fontPixels, box, out).run();
}

} // namespace pm
