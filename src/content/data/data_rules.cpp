// The designer-value rules.
#include "content/data/data_rules.h"

#include <algorithm>

namespace DataRules {

namespace {

bool isAsciiLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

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
    return value > 0.0f ? "" : "must be greater than 0";
}

std::string shownText(const std::string& text)
{
    const bool blank = std::all_of(text.begin(), text.end(),
                                   [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
    return blank ? "must not be empty: the game shows this text" : "";
}

std::string objectName(const std::string& name)
{
    const std::string rule =
        "must be a scene object name: not empty, no '/', no blanks at either end, found \"" + name + "\"";
    if (name.empty() || name.find('/') != std::string::npos) return rule;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    return blank(name.front()) || blank(name.back()) ? rule : "";
}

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
            if (previousSlash) return rule;
            previousSlash = true;
            continue;
        }
        previousSlash = false;
        if (!isAsciiLetterOrDigit(c) && c != '_' && c != '-') return rule;
    }
    return "";
}

std::string webAddress(const std::string& address)
{
    const std::string rule =
        "must be a web address starting with https:// or http://, found \"" + address + "\"";
    std::size_t hostStart = 0;
    if (address.rfind("https://", 0) == 0)
        hostStart = 8;
    else if (address.rfind("http://", 0) == 0)
        hostStart = 7;
    else
        return rule;
    if (address.size() == hostStart || address[hostStart] == '/') return rule;
    const bool hasBlank = std::any_of(address.begin(), address.end(), [](char c) {
        return static_cast<unsigned char>(c) <= ' ' || c == 0x7f;
    });
    return hasBlank ? rule : "";
}

std::string hashtag(const std::string& text)
{
    const std::string rule =
        "must be a hashtag such as \"#pellowmere\" (\"#\" then letters, digits or '_'), found \"" + text +
        "\"";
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
    const bool wholeOk = digitsOnly(text.substr(0, point));
    const bool fractionOk = point == std::string::npos || digitsOnly(text.substr(point + 1));
    return wholeOk && fractionOk ? "" : rule;
}

} // namespace DataRules
