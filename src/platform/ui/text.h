// A label: text with a font size, style, alignment and colour. Rich-text tags are parsed
// into styled runs and lines only when the text or the rich-text flag changes; revision()
// tells the renderer when its laid-out glyphs are stale. Measuring and best fit need a
// font and happen in the renderer; this keeps the settings.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text_anchor.h"

namespace pm {

enum class FontStyle
{
    Normal,
    Bold,
    Italic,
    BoldAndItalic
};
enum class HorizontalWrapMode
{
    Wrap,
    Overflow
};
enum class VerticalWrapMode
{
    Truncate,
    Overflow
};

class Text : public Behaviour<Text, Graphic>
{
public:
    // The text as typed, tags included.
    const std::string& text() const { return m_text; }
    void setText(std::string_view text);
    // Font by resource name; empty for the game's default font.
    const std::string& font() const { return m_font; }
    void setFont(std::string_view name);
    // Canvas units.
    int fontSize() const { return m_fontSize; }
    void setFontSize(int size);
    // Style of the whole label; <b> and <i> tags add to it per run.
    FontStyle fontStyle() const { return m_fontStyle; }
    void setFontStyle(FontStyle style);
    // Where the lines sit in the rectangle.
    TextAnchor alignment() const { return m_alignment; }
    void setAlignment(TextAnchor a);
    // Off: tags are shown as typed.
    bool supportRichText() const { return m_richText; }
    void setSupportRichText(bool on);
    // Multiple of the font's line height.
    float lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(float spacing);
    // Whether long lines wrap at the rectangle's width, and lines past its height are cut.
    HorizontalWrapMode horizontalOverflow() const { return m_horizontalOverflow; }
    void setHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode verticalOverflow() const { return m_verticalOverflow; }
    void setVerticalOverflow(VerticalWrapMode mode);
    // Best fit: the renderer picks the largest size in min..max at which the text fits.
    bool resizeTextForBestFit() const { return m_bestFit; }
    void setResizeTextForBestFit(bool on);
    int resizeTextMinSize() const { return m_bestFitMin; }
    int resizeTextMaxSize() const { return m_bestFitMax; }
    void setResizeTextSizes(int minSize, int maxSize);

    // The parsed text: shown characters, runs and lines (parsed now if the text changed).
    const RichText& richText() const;
    // A run's colour: its tag colour (with the label's alpha applied) or the label's colour.
    Color runColor(const TextRun& run) const;
    // Tags of colour `markup` draw in `ink` instead: the text keeps its markup while the
    // colour shown is one that reads on the label's backdrop (a theme's ink for that tag).
    void mapInk(Color markup, Color ink);
    // The colour a tag of `markup` draws in (itself unless mapped; alpha kept).
    Color inkFor(Color markup) const;
    // Changes whenever anything that affects the laid-out text changes (not the colour).
    uint64_t revision() const { return m_revision; }
    // Times the text was parsed, for checking that unchanged text is not parsed again.
    uint64_t parseCount() const { return m_parseCount; }

private:
    void touched() { ++m_revision; }

    std::string m_text;
    std::string m_font;
    int m_fontSize = 14;
    FontStyle m_fontStyle = FontStyle::Normal;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_richText = true;
    float m_lineSpacing = 1;
    HorizontalWrapMode m_horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_verticalOverflow = VerticalWrapMode::Truncate;
    bool m_bestFit = false;
    int m_bestFitMin = 10;
    int m_bestFitMax = 40;
    std::vector<std::pair<Color, Color>> m_inks; // markup colour -> drawn colour

    mutable RichText m_parsed;
    mutable bool m_parseDirty = true;
    mutable uint64_t m_parseCount = 0;
    uint64_t m_revision = 1;
};

} // namespace pm
