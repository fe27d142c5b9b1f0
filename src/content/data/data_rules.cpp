// The designer-value rules.
#include "content/data/data_rules.h"

#include <algorithm>
#include <iterator>

#include "platform/resources/resource_path.h"

namespace DataRules {

namespace {

// Spelled out as ranges so that the locale plays no part and the bytes of non-ASCII letters are
// refused.
bool isAsciiLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The root of the innermost living PictureFolder on this thread, or null when pictures are not to
// be looked up. It points into that object and does not own the path.
thread_local const std::filesystem::path* t_pictureFolder = nullptr;

// The common case in a few lstat calls: the first of `path`.svg and `path`.png that exists is
// a non-empty regular file, with real folders (no symlinks) on the way from `root`. Anything
// else goes through the full lookup, which resolves links and says what is wrong.
bool plainPicture(const std::filesystem::path& root, const std::string& path)
{
    namespace fs = std::filesystem;
    // With an error code, the file calls report failure through their result instead of throwing,
    // so trouble here just leads to false and the full lookup.
    std::error_code ec;
    const fs::path relative(path);
    fs::path folder = root;
    // Stops before the last part, which is the file name and still lacks its extension: for
    // "Eggs/egg_01" only the folder Eggs is tested.
    for (auto part = relative.begin(); part != relative.end() && std::next(part) != relative.end(); ++part)
    {
        folder /= *part;
        if (fs::symlink_status(folder, ec).type() != fs::file_type::directory) return false;
    }
    for (const char* ext : {".svg", ".png"})
    {
        const fs::path file = folder / (relative.filename().string() + ext);
        const fs::file_type type = fs::symlink_status(file, ec).type();
        // Only a missing .svg moves on to the .png. An .svg that is empty or a link ends the
        // search with false.
        if (type == fs::file_type::not_found) continue;
        // A failed file_size returns the largest value, which would pass the size test, so ec has
        // to be read as well, and after the call.
        return type == fs::file_type::regular && fs::file_size(file, ec) > 0 && !ec;
    }
    return false;
}

// What is wrong with the picture `path` in the folder being checked; "" when it is there.
std::string pictureFault(const std::string& path)
{
    // Without a living PictureFolder there is nothing to look in, and the path's form is the only
    // requirement.
    if (!t_pictureFolder) return "";
    const std::filesystem::path& root = *t_pictureFolder;
    if (plainPicture(root, path)) return "";
    const pm::ResourceLookup found = pm::findResourceFile(root, path, {".svg", ".png"});
    switch (found.result)
    {
    case pm::ResourceLookup::Result::Refused:
        return "names the picture \"" + path + "\", which cannot be used: " + found.reason;
    case pm::ResourceLookup::Result::Missing:
        return "names the picture \"" + path + "\", which is missing: neither " + (root / path).string() +
               ".svg nor .png exists";
    case pm::ResourceLookup::Result::Found:
        break;
    }
    std::error_code ec;
    // file_size sets ec, so it must stay on the left of the ||. A file whose size cannot be read
    // is refused too.
    if (std::filesystem::file_size(found.file, ec) == 0 || ec)
        return "names the picture \"" + path + "\", but " + found.file.string() + " is empty";
    return "";
}

} // namespace

// Saves the folder in force before the body replaces it, so scopes can be nested. The pointer
// refers to m_root inside this object, which is why the object must not be copied.
PictureFolder::PictureFolder(std::filesystem::path root)
    : m_root(std::move(root)), m_previous(t_pictureFolder)
{
    t_pictureFolder = &m_root;
}

// Gives back the outer folder, or null. This needs scopes to end in reverse order of creation, as
// local variables do.
PictureFolder::~PictureFolder()
{
    t_pictureFolder = m_previous;
}

std::string positive(int value)
{
    return value > 0 ? "" : "must be greater than 0, found " + std::to_string(value);
}

std::string notNegative(int value)
{
    return value >= 0 ? "" : "must be 0 or more, found " + std::to_string(value);
}

std::string positiveNumber(float value)
{
    // Not-a-number fails this comparison and is therefore refused like zero.
    return value > 0.0f ? "" : "must be greater than 0";
}

std::string shownText(const std::string& text)
{
    // all_of is true for an empty range, so an empty text counts as blank without a test of its
    // own.
    const bool blank = std::all_of(text.begin(), text.end(),
                                   [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
    return blank ? "must not be empty: the game shows this text" : "";
}

std::string objectName(const std::string& name)
{
    const std::string rule =
        "must be a scene object name: not empty, no '/', no blanks at either end, found \"" + name + "\"";
    // Leaving here on an empty name keeps front() and back() below valid. Blanks inside the name
    // are allowed.
    if (name.empty() || name.find('/') != std::string::npos) return rule;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    return blank(name.front()) || blank(name.back()) ? rule : "";
}

// Since a dot is not an accepted character, "Eggs/egg_01.png" is refused, and so is a ".." part
// that would climb out of the folder.
std::string resourcePath(const std::string& path)
{
    const std::string rule =
        "must be a resource path such as \"Eggs/egg_01\" (letters, digits, '_' and '-' in "
        "parts joined by '/', no extension), found \"" +
        path + "\"";
    if (path.empty() || path.front() == '/' || path.back() == '/') return rule;
    bool previousSlash = false;
    for (const char c : path)
    {
        if (c == '/')
        {
            // Two slashes in a row would make an empty part: "Eggs//egg_01" fails at its second
            // slash.
            if (previousSlash) return rule;
            previousSlash = true;
            continue;
        }
        previousSlash = false;
        if (!isAsciiLetterOrDigit(c) && c != '_' && c != '-') return rule;
    }
    return "";
}

// The form is checked first, so the disk is searched only for well-formed relative paths.
std::string picturePath(const std::string& path)
{
    if (std::string broken = resourcePath(path); !broken.empty()) return broken;
    return pictureFault(path);
}

std::string webAddress(const std::string& address)
{
    const std::string rule =
        "must be a web address starting with https:// or http://, found \"" + address + "\"";
    // Becomes the length of the matched prefix, 8 or 7, and so the index where the host begins.
    std::size_t hostStart = 0;
    if (address.rfind("https://", 0) == 0)
        hostStart = 8;
    else if (address.rfind("http://", 0) == 0)
        hostStart = 7;
    else
        return rule;
    if (address.size() == hostStart || address[hostStart] == '/') return rule;
    const bool hasBlank = std::any_of(address.begin(), address.end(), [](char c) {
        // The cast matters where char is signed: bytes from 0x80 up would be negative and count as
        // blanks.
        return static_cast<unsigned char>(c) <= ' ' || c == 0x7f;
    });
    return hasBlank ? rule : "";
}

std::string hashtag(const std::string& text)
{
    const std::string rule =
        "must be a hashtag such as \"#pellowmere\" (\"#\" then letters, digits or '_'), found \"" + text +
        "\"";
    // A lone "#" is too short, and the size test also keeps front() off an empty text.
    if (text.size() < 2 || text.front() != '#') return rule;
    const bool wordOnly =
        std::all_of(text.begin() + 1, text.end(), [](char c) { return isAsciiLetterOrDigit(c) || c == '_'; });
    return wordOnly ? "" : rule;
}

std::string gameServicesId(const std::string& id)
{
    const bool wellFormed = id.size() == 18 && std::all_of(id.begin(), id.end(), [](char c) {
                                return isAsciiLetterOrDigit(c) || c == '-' || c == '_';
                            });
    return wellFormed ? ""
                      : "must be a game-services id of 18 letters, digits, '-' or '_', found \"" + id + "\"";
}

std::string decimalNumberText(const std::string& text)
{
    const std::string rule =
        "must be a number such as \"1\" or \"2.5\" (it fills \"REACH {0} MILLION\"), found \"" + text + "\"";
    const auto digitsOnly = [](const std::string& part) {
        return !part.empty() && std::all_of(part.begin(), part.end(), isDigit);
    };
    const std::size_t point = text.find('.');
    // Without a point, find gives npos and substr takes the whole text. "2.5" splits into "2" and
    // "5"; ".5" and "1." fail because one part is empty, and "1.2.3" fails because "2.3" still
    // holds a point.
    const bool wholeOk = digitsOnly(text.substr(0, point));
    const bool fractionOk = point == std::string::npos || digitsOnly(text.substr(point + 1));
    return wholeOk && fractionOk ? "" : rule;
}

} // namespace DataRules
