// Rich text parsing: tokens, then tag matching, then styled runs per line.
#include "platform/ui/rich_text.h"

#include <array>
#include <optional>

#include "platform/math/html_color.h"

namespace pm {

namespace {
struct NamedColor
{
    std::string_view name;
    uint32_t rgba;
};

// The usual HTML colour names designers type.
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"aqua", 0x00ffffff},   {"black", 0x000000ff},     {"blue", 0x0000ffff},    {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},   {"darkblue", 0x0000a0ff},  {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
    {"grey", 0x808080ff},   {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},    {"magenta", 0xff00ffff},
    {"maroon", 0x800000ff}, {"navy", 0x000080ff},      {"olive", 0x808000ff},   {"orange", 0xffa500ff},
    {"purple", 0x800080ff}, {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},  {"teal", 0x008080ff},
    {"white", 0xffffffff},  {"yellow", 0xffff00ff},
}};

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsLower(std::string_view a, std::string_view lowerB)
{
    if (a.size() != lowerB.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lowerB[i]) return false;
    return true;
}

Color fromRgba(uint32_t v)
{
    auto channel = [v](int shift) { return static_cast<float>((v >> shift) & 0xffu) / 255.0f; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

std::string_view unquote(std::string_view v)
{
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::optional<Color> parseColor(std::string_view v)
{
    v = unquote(v);
    if (!v.empty() && v.front() == '#')
    {
        // Tags take the long forms only: six or eight hex digits.
        if (v.size() != 7 && v.size() != 9) return std::nullopt;
        return parseHtmlColor(v);
    }
    for (const NamedColor& n : kNamedColors)
        if (equalsLower(v, n.name)) return fromRgba(n.rgba);
    return std::nullopt;
}

std::optional<int> parseSize(std::string_view v)
{
    v = unquote(v);
    if (v.empty() || v.size() > 4) return std::nullopt;
    int n = 0;
    for (char c : v)
    {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n <= 0) return std::nullopt;
    return n;
}
} // namespace

// [SECTION] tokens

void RichText::tokenize(std::string_view s, bool rich)
{
    m_tokens.clear();
    const uint32_t n = static_cast<uint32_t>(s.size());
    uint32_t i = 0;
    auto push = [&](TokenKind kind, Tag tag, uint32_t begin, uint32_t end) {
        m_tokens.push_back({kind, tag, false, begin, end, Color::white(), 0});
        return &m_tokens.back();
    };
    while (i < n)
    {
        const char c = s[i];
        if (c == '\n' || (c == '\r' && i + 1 < n && s[i + 1] == '\n'))
        {
            const uint32_t len = c == '\r' ? 2 : 1;
            push(TokenKind::Newline, Tag::None, i, i + len);
            i += len;
            continue;
        }
        if (c == '<' && rich)
        {
            // A tag is "<name>", "<name=value>" or "</name>" with no '<' or line break inside.
            const size_t close = s.find_first_of("<>\n", i + 1);
            if (close != std::string_view::npos && s[close] == '>')
            {
                std::string_view inner = s.substr(i + 1, close - i - 1);
                const bool closing = !inner.empty() && inner.front() == '/';
                if (closing) inner.remove_prefix(1);
                const size_t eq = inner.find('=');
                const std::string_view name = inner.substr(0, eq);
                const bool hasValue = eq != std::string_view::npos;
                const std::string_view value = hasValue ? inner.substr(eq + 1) : std::string_view{};
                Tag tag = Tag::None;
                if (equalsLower(name, "color"))
                    tag = Tag::Color;
                else if (equalsLower(name, "b"))
                    tag = Tag::Bold;
                else if (equalsLower(name, "i"))
                    tag = Tag::Italic;
                else if (equalsLower(name, "size"))
                    tag = Tag::Size;

                const uint32_t end = static_cast<uint32_t>(close + 1);
                if (tag != Tag::None && closing && !hasValue)
                {
                    push(TokenKind::Close, tag, i, end);
                    i = end;
                    continue;
                }
                if (tag != Tag::None && !closing)
                {
                    std::optional<Color> color;
                    std::optional<int> size;
                    if (tag == Tag::Color && hasValue) color = parseColor(value);
                    if (tag == Tag::Size && hasValue) size = parseSize(value);
                    const bool valid = tag == Tag::Color  ? color.has_value()
                                       : tag == Tag::Size ? size.has_value()
                                                          : !hasValue;
                    if (valid)
                    {
                        Token* t = push(TokenKind::Open, tag, i, end);
                        if (color) t->color = *color;
                        if (size) t->size = *size;
                        i = end;
                        continue;
                    }
                }
            }
        }
        // Literal text up to the next possible tag or line break; at least this character.
        uint32_t j = i + 1;
        while (j < n && s[j] != '<' && s[j] != '\n' && s[j] != '\r')
            ++j;
        push(TokenKind::Text, Tag::None, i, j);
        i = j;
    }
}

void RichText::match()
{
    m_open.clear();
    for (uint32_t k = 0; k < m_tokens.size(); ++k)
    {
        Token& t = m_tokens[k];
        if (t.kind == TokenKind::Open)
            m_open.push_back(k);
        else if (t.kind == TokenKind::Close)
        {
            for (size_t j = m_open.size(); j-- > 0;)
            {
                Token& opener = m_tokens[m_open[j]];
                if (opener.tag != t.tag) continue;
                opener.matched = true;
                t.matched = true;
                m_open.resize(j); // tags opened inside and still open stay unmatched: shown as typed
                break;
            }
        }
    }
}

// [SECTION] runs

void RichText::append(std::string_view text, const TextRun& style)
{
    const auto begin = static_cast<uint32_t>(m_plain.size());
    m_plain.append(text);
    const auto end = static_cast<uint32_t>(m_plain.size());
    if (m_runs.size() > m_lineStart && m_runs.back().end == begin && m_runs.back().sameStyle(style))
    {
        m_runs.back().end = end;
        return;
    }
    TextRun run = style;
    run.begin = begin;
    run.end = end;
    m_runs.push_back(run);
}

void RichText::endLine()
{
    const auto count = static_cast<uint32_t>(m_runs.size());
    m_lines.push_back({m_lineStart, count - m_lineStart});
    m_lineStart = count;
}

void RichText::build(std::string_view s)
{
    m_styles.clear();
    m_styles.emplace_back();
    for (const Token& t : m_tokens)
    {
        const std::string_view source = s.substr(t.begin, t.end - t.begin);
        switch (t.kind)
        {
        case TokenKind::Newline:
            endLine();
            m_plain.push_back('\n');
            break;
        case TokenKind::Text:
            append(source, m_styles.back());
            break;
        case TokenKind::Open:
            if (!t.matched)
            {
                append(source, m_styles.back());
                break;
            }
            {
                TextRun style = m_styles.back();
                if (t.tag == Tag::Color)
                {
                    style.hasColor = true;
                    style.color = t.color;
                }
                else if (t.tag == Tag::Bold)
                    style.bold = true;
                else if (t.tag == Tag::Italic)
                    style.italic = true;
                else if (t.tag == Tag::Size)
                    style.size = t.size;
                m_styles.push_back(style);
            }
            break;
        case TokenKind::Close:
            if (t.matched)
                m_styles.pop_back();
            else
                append(source, m_styles.back());
            break;
        }
    }
    endLine();
}

void RichText::parse(std::string_view source, bool rich)
{
    m_plain.clear();
    m_runs.clear();
    m_lines.clear();
    m_lineStart = 0;
    tokenize(source, rich);
    match();
    build(source);
}

} // namespace pm
