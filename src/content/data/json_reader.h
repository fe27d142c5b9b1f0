// Strict reading of designer JSON into records. A ReadScope names the file being read
// and follows the JSON path; FieldReader checks an object's fields (unknown ones are
// errors, so typos cannot pass) and reads each into a record field with its type
// checked; every failure is a DataError naming file, path and rule.
//
// JSON keys are the record fields in camelCase without their "m_" prefix
// (m_requiredLikes -> "requiredLikes", BGColor -> "bgColor"); the game manager's
// upper-case settings keep their names ("NOTIFICATION_TIME").
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "content/data/json_document.h"
#include "platform/math/vec.h"

namespace DataJson {

// Names the file being read for the errors raised while it lives, and starts its path
// at the document root; the previous file and path come back when it ends.
class ReadScope
{
public:
    explicit ReadScope(std::string_view fileName);
    ~ReadScope();
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

private:
    std::string m_previousFile;
    std::vector<std::string> m_previousSegments;
};

// Descends into one key or array index for as long as it lives.
class PathSegment
{
public:
    explicit PathSegment(std::string_view key);
    explicit PathSegment(std::size_t index);
    ~PathSegment();
    PathSegment(const PathSegment&) = delete;
    PathSegment& operator=(const PathSegment&) = delete;
};

// JSON path of the value being read, "" at the document root.
std::string currentPath();
// Name of the file being read (empty outside a ReadScope).
std::string currentFile();

// Raises the DataError for the value being read.
[[noreturn]] void fail(const std::string& rule);
// Raises the DataError for a value given by its path in the current file.
[[noreturn]] void failAt(const std::string& path, const std::string& rule);

// "/levels/3/requiredLikes" from ("levels", 3, "requiredLikes").
inline void appendPath(std::string&) {}
template <class... Rest> void appendPath(std::string& path, std::string_view key, const Rest&... rest);
template <class... Rest> void appendPath(std::string& path, std::size_t index, const Rest&... rest);
template <class... Rest> void appendPath(std::string& path, int index, const Rest&... rest);

template <class... Rest> void appendPath(std::string& path, std::string_view key, const Rest&... rest)
{
    path += "/" + escapeJsonPointerKey(key);
    appendPath(path, rest...);
}
template <class... Rest> void appendPath(std::string& path, std::size_t index, const Rest&... rest)
{
    path += "/" + std::to_string(index);
    appendPath(path, rest...);
}
template <class... Rest> void appendPath(std::string& path, int index, const Rest&... rest)
{
    path += "/" + std::to_string(index);
    appendPath(path, rest...);
}
template <class... Parts> std::string jsonPath(const Parts&... parts)
{
    std::string path;
    appendPath(path, parts...);
    return path;
}

// Typed reads of one value; the type is checked, never converted.
void readValue(const nlohmann::json& value, int& out);
void readValue(const nlohmann::json& value, float& out);
void readValue(const nlohmann::json& value, bool& out);
void readValue(const nlohmann::json& value, std::string& out);
void readValue(const nlohmann::json& value, pm::Color& out); // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA"
void readValue(const nlohmann::json& value, pm::Vec2& out);  // [x, y]

template <class T> void readValue(const nlohmann::json& value, std::vector<T>& out);

// Records: their own from_json, found by argument-dependent lookup.
template <class T> void readValue(const nlohmann::json& value, T& out)
{
    from_json(value, out);
}

// Raises "must be <what>, found <kind>" for the value being read.
[[noreturn]] void failType(const nlohmann::json& value, std::string_view what);

template <class T> void readValue(const nlohmann::json& value, std::vector<T>& out)
{
    if (!value.is_array()) failType(value, "an array");
    out.clear();
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i)
    {
        PathSegment segment(i);
        T element{};
        readValue(value[i], element);
        out.push_back(std::move(element));
    }
}

// Whether this object is the top of a file, where a designer's "about" note is allowed.
enum class ObjectKind
{
    Record,
    FileTop
};

// Checks one JSON object against its record's fields and reads them.
class FieldReader
{
public:
    // Fails unless `object` is an object whose keys are all in `fields`.
    FieldReader(const nlohmann::json& object, std::initializer_list<std::string_view> fields,
                ObjectKind kind = ObjectKind::Record);
    FieldReader(const nlohmann::json& object, const std::vector<std::string_view>& fields,
                ObjectKind kind = ObjectKind::Record);

    // Reads a required field.
    template <class T> void read(std::string_view key, T& out)
    {
        PathSegment segment(key);
        readValue(field(key), out);
    }

    // Reads a required field and checks it: `rule` returns what is wrong, or "".
    template <class T, class Rule> void read(std::string_view key, T& out, Rule rule)
    {
        PathSegment segment(key);
        readValue(field(key), out);
        if (const std::string broken = rule(out); !broken.empty()) fail(broken);
    }

    // Reads a required array and checks every element with `rule`.
    template <class T, class Rule> void readEach(std::string_view key, std::vector<T>& out, Rule rule)
    {
        PathSegment segment(key);
        readValue(field(key), out);
        for (std::size_t i = 0; i < out.size(); ++i)
        {
            PathSegment element(i);
            if (const std::string broken = rule(out[i]); !broken.empty()) fail(broken);
        }
    }

private:
    void checkKeys(const std::string_view* first, const std::string_view* last, ObjectKind kind) const;
    // The value under `key`; a missing one fails at the key's path.
    const nlohmann::json& field(std::string_view key) const;

    const nlohmann::json& m_object;
};

} // namespace DataJson
