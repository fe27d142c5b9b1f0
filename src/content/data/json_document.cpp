// Strict parse: nlohmann's parser with a callback that follows the path through the
// document, so a repeated key or an out-of-range number can say where it is.
#include "content/data/json_document.h"

#include <set>
#include <string>
#include <vector>

#include "content/data/data_error.h"

namespace {

// Where the parser is: one frame per open object or array.
class PathTracker
{
public:
    explicit PathTracker(std::string_view fileName) : m_fileName(fileName) {}

    // Follows one parser event; a key seen before in the same object stops the parse.
    bool onEvent(nlohmann::json::parse_event_t event, const nlohmann::json& parsed)
    {
        using Event = nlohmann::json::parse_event_t;
        switch (event)
        {
        case Event::object_start:
        case Event::array_start:
            m_frames.push_back({event == Event::array_start, 0, pendingSegment(), "", {}});
            break;
        case Event::key: {
            Frame& frame = m_frames.back();
            const std::string& key = parsed.get_ref<const std::string&>();
            if (!frame.keys.insert(key).second)
                throw DataError(m_fileName, pointer() + "/" + escapeJsonPointerKey(key),
                                "field given twice in the same object");
            frame.currentKey = escapeJsonPointerKey(key);
            break;
        }
        case Event::object_end:
        case Event::array_end:
            m_frames.pop_back();
            finishValue();
            break;
        case Event::value:
            finishValue();
            break;
        }
        return true;
    }

    // Path of the value being read right now.
    std::string currentValuePath() const
    {
        if (m_frames.empty()) return {};
        return pointer() + pendingSegment();
    }

private:
    struct Frame
    {
        bool isArray;
        std::size_t nextIndex;
        std::string segment; // "/key" or "/3" of this container in its parent; empty for the root
        std::string currentKey;
        std::set<std::string> keys;
    };

    std::string pendingSegment() const
    {
        if (m_frames.empty()) return {};
        const Frame& parent = m_frames.back();
        return parent.isArray ? "/" + std::to_string(parent.nextIndex) : "/" + parent.currentKey;
    }

    std::string pointer() const
    {
        std::string path;
        for (const Frame& frame : m_frames)
            path += frame.segment;
        return path;
    }

    void finishValue()
    {
        if (!m_frames.empty() && m_frames.back().isArray) ++m_frames.back().nextIndex;
    }

    std::string m_fileName;
    std::vector<Frame> m_frames;
};

// nlohmann reports the byte it stopped at; designers want a line and a column.
std::string textPosition(std::string_view text, std::size_t byte)
{
    const std::size_t offset = byte == 0 ? 0 : std::min(byte - 1, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i)
    {
        if (text[i] == '\n')
        {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// The parser's own reason without its "[json.exception...] parse error at ...:" prefix.
std::string parseReason(const char* what)
{
    const std::string message = what;
    const std::size_t at = message.find("parse error");
    if (at == std::string::npos) return message;
    const std::size_t colon = message.find(": ", at);
    return colon == std::string::npos ? message : message.substr(colon + 2);
}

} // namespace

std::string escapeJsonPointerKey(std::string_view key)
{
    std::string escaped;
    escaped.reserve(key.size());
    for (const char c : key)
    {
        if (c == '~')
            escaped += "~0";
        else if (c == '/')
            escaped += "~1";
        else
            escaped += c;
    }
    return escaped;
}

nlohmann::json parseDataDocument(std::string_view text, std::string_view fileName)
{
    PathTracker tracker(fileName);
    const nlohmann::json::parser_callback_t callback = [&tracker](int, nlohmann::json::parse_event_t event,
                                                                  nlohmann::json& parsed) {
        return tracker.onEvent(event, parsed);
    };
    try
    {
        return nlohmann::json::parse(text.begin(), text.end(), callback);
    }
    catch (const nlohmann::json::parse_error& e)
    {
        throw DataError(std::string(fileName), textPosition(text, e.byte),
                        "invalid JSON: " + parseReason(e.what()));
    }
    catch (const nlohmann::json::out_of_range&)
    {
        // A number too large for a double; the parser does not say where, the tracker does.
        throw DataError(std::string(fileName), tracker.currentValuePath(), "number out of range");
    }
}
