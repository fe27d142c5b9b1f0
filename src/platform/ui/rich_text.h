// Rich text of labels: the shown characters split into lines and styled runs.
// Tags: <color=#rrggbb>, <color=#rrggbbaa> or a colour name (red, white, ...), <b>, <i>,
// <size=N>, each closed by </color>, </b>, </i>, </size>; names are case-insensitive. They
// nest: the innermost wins, closing returns to the outer style. A tag that is malformed
// (bad or short hex, unknown name), never closed, or a close without its opening is shown
// as typed. A close ends its nearest open tag of the same name; tags opened inside it and
// still open are then unclosed. Line breaks ("\n", "\r\n") end lines; runs never span them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/vec.h"

namespace pm {

struct TextRun
{
    uint32_t begin = 0; // byte range in RichText::plain()
    uint32_t end = 0;
    Color color; // from a colour tag; meaningful when hasColor
    bool hasColor = false;
    bool bold = false;
    bool italic = false;
    int size = 0; // from a size tag; 0 = the label's font size

    bool sameStyle(const TextRun& o) const
    {
        return hasColor == o.hasColor && (!hasColor || color == o.color) && bold == o.bold &&
               italic == o.italic && size == o.size;
    }
};

struct TextLine
{
    uint32_t firstRun = 0; // index into RichText::runs()
    uint32_t runCount = 0; // 0 for an empty line
};

class RichText
{
public:
    // Parses `source`; with `rich` off every character is shown as typed. Reuses its buffers.
    void parse(std::string_view source, bool rich);

    // The shown characters, lines joined by '\n'.
    const std::string& plain() const { return m_plain; }
    const std::vector<TextRun>& runs() const { return m_runs; }
    const std::vector<TextLine>& lines() const { return m_lines; }
    std::string_view runText(const TextRun& run) const
    {
        return std::string_view(m_plain).substr(run.begin, run.end - run.begin);
    }

private:
    enum class TokenKind : uint8_t
    {
        Text,
        Open,
        Close,
        Newline
    };
    enum class Tag : uint8_t
    {
        None,
        Color,
        Bold,
        Italic,
        Size
    };
    struct Token
    {
        TokenKind kind;
        Tag tag;
        bool matched;
        uint32_t begin, end; // source range
        Color color;
        int size;
    };

    void tokenize(std::string_view source, bool rich);
    void match();
    void build(std::string_view source);
    void append(std::string_view text, const TextRun& style);
    void endLine();

    std::string m_plain;
    std::vector<TextRun> m_runs;
    std::vector<TextLine> m_lines;
    std::vector<Token> m_tokens; // scratch
    std::vector<uint32_t> m_open;
    std::vector<TextRun> m_styles;
    uint32_t m_lineStart = 0;
};

} // namespace pm
