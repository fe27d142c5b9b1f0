// Label settings and the cached rich-text parse.
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

namespace pm {

void Text::setText(std::string_view text)
{
    // Equal text returns before anything is marked, so assigning the same string every frame costs
    // one comparison and leaves the parse and the revision alone.
    if (text == m_text) return;
    m_text.assign(text);
    // The parse itself waits for the next richText() call, so several changes in a row cost a
    // single parse.
    m_parseDirty = true;
    touched();
}

void Text::setFont(std::string_view name)
{
    if (name == m_font) return;
    m_font.assign(name);
    touched();
}

void Text::setFontSize(int size)
{
    // A negative size is stored as 0, and the clamp runs before the comparison so that a second
    // negative value counts as no change.
    size = std::max(size, 0);
    if (size == m_fontSize) return;
    m_fontSize = size;
    touched();
}

void Text::setFontStyle(FontStyle style)
{
    if (style == m_fontStyle) return;
    m_fontStyle = style;
    touched();
}

void Text::setAlignment(TextAnchor a)
{
    if (a == m_alignment) return;
    m_alignment = a;
    touched();
}

void Text::setSupportRichText(bool on)
{
    if (on == m_richText) return;
    m_richText = on;
    m_parseDirty = true;
    touched();
}

void Text::setLineSpacing(float spacing)
{
    if (spacing == m_lineSpacing) return;
    m_lineSpacing = spacing;
    touched();
}

void Text::setHorizontalOverflow(HorizontalWrapMode mode)
{
    if (mode == m_horizontalOverflow) return;
    m_horizontalOverflow = mode;
    touched();
}

void Text::setVerticalOverflow(VerticalWrapMode mode)
{
    if (mode == m_verticalOverflow) return;
    m_verticalOverflow = mode;
    touched();
}

void Text::setResizeTextForBestFit(bool on)
{
    if (on == m_bestFit) return;
    m_bestFit = on;
    touched();
}

void Text::setResizeTextSizes(int minSize, int maxSize)
{
    // The minimum is settled first because the maximum is then raised to it: (0, 40) is stored as
    // 1..40 and (20, 12) as 20..20, so the range is never inverted.
    minSize = std::max(minSize, 1);
    maxSize = std::max(maxSize, minSize);
    if (minSize == m_bestFitMin && maxSize == m_bestFitMax) return;
    m_bestFitMin = minSize;
    m_bestFitMax = maxSize;
    touched();
}

const RichText& Text::richText() const
{
    // Runs from a const getter, hence the mutable members. The returned reference is to the cached
    // parse, whose contents are replaced by the first call after a change.
    if (m_parseDirty)
    {
        m_parsed.parse(m_text, m_richText);
        m_parseDirty = false;
        ++m_parseCount;
    }
    return m_parsed;
}

Color Text::runColor(const TextRun& run) const
{
    if (!run.hasColor) return color();
    const Color ink = inkFor(run.color);
    // The two alphas multiply: a tag at 0.5 in a label at 0.5 draws at 0.25, so fading the label
    // fades its tagged runs too.
    return ink.withAlpha(ink.a * color().a);
}

namespace {
bool sameRgb(Color a, Color b)
{
    // Half of one 8-bit colour step: channels that differ only by float rounding match, while
    // neighbours such as 127/255 and 128/255 stay distinct. Alpha is not compared.
    constexpr float kHalfStep = 0.5f / 255.0f;
    return std::abs(a.r - b.r) < kHalfStep && std::abs(a.g - b.g) < kHalfStep &&
           std::abs(a.b - b.b) < kHalfStep;
}
} // namespace

void Text::mapInk(Color markup, Color ink)
{
    for (auto& [from, to] : m_inks)
        if (sameRgb(from, markup))
        {
            // Replacing the ink in place keeps one entry per markup colour, which inkFor relies on
            // since it stops at the first match.
            to = ink;
            touched();
            return;
        }
    m_inks.emplace_back(markup, ink);
    touched();
}

Color Text::inkFor(Color markup) const
{
    for (const auto& [from, to] : m_inks)
        if (sameRgb(from, markup)) return to.withAlpha(markup.a);
    return markup;
}

} // namespace pm
