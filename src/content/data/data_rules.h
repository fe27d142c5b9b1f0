// The rules designer values must follow. Each returns what is wrong with the value,
// or an empty string when it is fine, so loaders can hand them to FieldReader::read.
#pragma once

#include <string>

namespace DataRules {

// Whole numbers above 0, whole numbers from 0 up, real numbers above 0.
std::string positive(int value);
std::string notNegative(int value);
std::string positiveNumber(float value);
// A text the player sees: not empty and not only blanks.
std::string shownText(const std::string& text);
// A scene object name: not empty, no '/' (object paths are addresses), no edge blanks.
std::string objectName(const std::string& name);
// A resources-folder path without extension, such as "Eggs/egg_01".
std::string resourcePath(const std::string& path);
// An absolute "https://" or "http://" address.
std::string webAddress(const std::string& address);
// "#" followed by letters, digits or underscores.
std::string hashtag(const std::string& text);
// A game-services identifier: 18 letters, digits, '-' or '_'.
std::string gameServicesId(const std::string& id);
// A decimal number such as "1", "2.5" or "250" (the goal line's "REACH {0} MILLION").
std::string decimalNumberText(const std::string& text);

} // namespace DataRules
