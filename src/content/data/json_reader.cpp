// The read context (file and path) and the typed value readers.
#include "content/data/json_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "content/data/data_error.h"
#include "platform/math/html_color.h"

namespace DataJson {

namespace {

// The file and the path being read on this thread; records read outside any ReadScope
// (a plain `json.get<LevelStruct>()`) still get their path.
struct ReadContext
{
    // Empty outside a ReadScope; errors raised there carry an empty file name.
    std::string file;
    // Each entry already has its slash and its escapes, so joining them gives the path: "/levels"
    // and "/3" make "/levels/3".
    std::vector<std::string> segments;
};
// One context per thread, so files read on different threads cannot mix their paths. The readers
// and rules reach it without having it passed to them.
thread_local ReadContext t_context;

// The value as a designer would recognise it: scalars in full (up to a point), containers by kind.
std::string describe(const nlohmann::json& value)
{
    // Only the kind is given for a container, whose dump could be as long as the file.
    if (value.is_object() || value.is_array()) return value.type_name();
    std::string text = value.dump();
    constexpr std::size_t kLongest = 40;
    // The limit counts bytes of the dump, including a string's quotes: 40 are shown whole, 41 are
    // cut to 40 and "...".
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    return std::string(value.type_name()) + " " + text;
}

} // namespace

// Each exchange installs the new value and hands back the old one, which lets scopes nest.
ReadScope::ReadScope(std::string_view fileName)
    : m_previousFile(std::exchange(t_context.file, std::string(fileName))),
      m_previousSegments(std::exchange(t_context.segments, {}))
{}

// Also runs while a DataError unwinds, so the outer context is intact for whoever catches it. A
// PathSegment made inside the scope must end before it, or its pop would hit the restored list.
ReadScope::~ReadScope()
{
    t_context.file = std::move(m_previousFile);
    t_context.segments = std::move(m_previousSegments);
}

// The key is copied in escaped form: "a/b" is pushed as "/a~1b" and cannot be taken for two
// levels.
PathSegment::PathSegment(std::string_view key)
{
    t_context.segments.push_back("/" + escapeJsonPointerKey(key));
}

PathSegment::PathSegment(std::size_t index)
{
    t_context.segments.push_back("/" + std::to_string(index));
}

// Removes the last entry without checking that it is its own, so segments must end in the reverse
// order of their creation, as local variables do.
PathSegment::~PathSegment()
{
    t_context.segments.pop_back();
}

std::string currentPath()
{
    std::string path;
    for (const std::string& segment : t_context.segments)
        path += segment;
    return path;
}

std::string currentFile()
{
    return t_context.file;
}

void fail(const std::string& rule)
{
    failAt(currentPath(), rule);
}

void failAt(const std::string& path, const std::string& rule)
{
    // The error copies file and path before unwinding starts, while the scope and segments are
    // still in place.
    throw DataError(currentFile(), path.empty() ? "(root)" : path, rule);
}

// Joins the expectation and the value found: for 2.5 read as an int, "must be a whole number,
// found number 2.5".
void failType(const nlohmann::json& value, std::string_view what)
{
    fail("must be " + std::string(what) + ", found " + describe(value));
}

void readValue(const nlohmann::json& value, int& out)
{
    constexpr auto kMin = std::numeric_limits<int>::min();
    constexpr auto kMax = std::numeric_limits<int>::max();
    // The parser stores non-negative whole numbers as unsigned, and is_number_integer accepts
    // those too, so they are handled first. Read as signed, 18446744073709551615 would turn into
    // -1 and pass the range check.
    if (value.is_number_unsigned())
    {
        const auto number = value.get<nlohmann::json::number_unsigned_t>();
        if (number > static_cast<nlohmann::json::number_unsigned_t>(kMax)) fail("whole number out of range");
        out = static_cast<int>(number);
        return;
    }
    // A number written with a fraction or exponent is stored as floating point, so even 12.0 is
    // refused.
    if (!value.is_number_integer()) failType(value, "a whole number");
    const auto number = value.get<nlohmann::json::number_integer_t>();
    if (number < kMin || number > kMax) fail("whole number out of range");
    out = static_cast<int>(number);
}

void readValue(const nlohmann::json& value, float& out)
{
    if (!value.is_number()) failType(value, "a number");
    const double number = value.get<double>();
    // The range is tested before the cast, since casting a double beyond float's range is
    // undefined. 1e39 is refused; whole numbers such as 3 are accepted.
    if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max()))
        fail("number out of range");
    out = static_cast<float>(number);
}

void readValue(const nlohmann::json& value, bool& out)
{
    if (!value.is_boolean()) failType(value, "true or false");
    out = value.get<bool>();
}

void readValue(const nlohmann::json& value, std::string& out)
{
    if (!value.is_string()) failType(value, "a string");
    out = value.get<std::string>();
}

void readValue(const nlohmann::json& value, pm::Color& out)
{
    constexpr std::string_view kForms = "a colour \"#RGB\", \"#RGBA\", \"#RRGGBB\" or \"#RRGGBBAA\"";
    if (!value.is_string()) failType(value, kForms);
    const auto color = pm::parseHtmlColor(value.get_ref<const std::string&>());
    // Text that is no colour gets the same message as a value of another type, with the text
    // itself quoted.
    if (!color) failType(value, kForms);
    out = *color;
}

void readValue(const nlohmann::json& value, pm::Vec2& out)
{
    if (!value.is_array() || value.size() != 2) failType(value, "a position [x, y]");
    {
        // The inner block ends this segment before the one for y begins; otherwise a bad y would
        // be reported under /0/1 instead of /1.
        PathSegment segment(std::size_t{0});
        readValue(value[0], out.x);
    }
    PathSegment segment(std::size_t{1});
    readValue(value[1], out.y);
}

// Keeps a reference to the object, which must outlive the reader. Keys are checked here, before
// any read, so a misspelt field is reported as unknown rather than as missing.
FieldReader::FieldReader(const nlohmann::json& object, std::initializer_list<std::string_view> fields,
                         ObjectKind kind)
    : m_object(object)
{
    checkKeys(fields.begin(), fields.end(), kind);
}

FieldReader::FieldReader(const nlohmann::json& object, const std::vector<std::string_view>& fields,
                         ObjectKind kind)
    : m_object(object)
{
    checkKeys(fields.data(), fields.data() + fields.size(), kind);
}

void FieldReader::checkKeys(const std::string_view* first, const std::string_view* last,
                            ObjectKind kind) const
{
    if (!m_object.is_object()) failType(m_object, "an object");
    for (const auto& [key, value] : m_object.items())
    {
        if (std::find(first, last, key) != last) continue;
        // The designer's note is checked for its type and then dropped. In a nested record "about"
        // is an unknown field like any other.
        if (kind == ObjectKind::FileTop && key == "about")
        {
            if (!value.is_string())
            {
                PathSegment segment(key);
                failType(value, "a string (the file's note for designers)");
            }
            continue;
        }
        std::string expected;
        for (const std::string_view* name = first; name != last; ++name)
            expected += (expected.empty() ? "" : ", ") + std::string(*name);
        PathSegment segment(key);
        fail("unknown field; expected one of: " + expected);
    }
}

// Expects the caller to have pushed the key's segment, so that the error points at the absent
// field. An explicit null counts as present and is left to the typed reader.
const nlohmann::json& FieldReader::field(std::string_view key) const
{
    const auto it = m_object.find(key);
    if (it == m_object.end()) fail("missing field");
    return *it;
}

} // namespace DataJson
