// The rules designer values must follow. Each returns what is wrong with the value,
// or an empty string when it is fine, so loaders can hand them to FieldReader::read.
#pragma once

#include <filesystem>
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
// A resources-folder path without extension, such as "Prefabs/Characters/pip".
std::string resourcePath(const std::string& path);
// A resource path that names a picture. While a PictureFolder lives, the picture must also be
// in that folder.
std::string picturePath(const std::string& path);

// For as long as it lives (on this thread), picturePath also requires a non-empty .svg or .png
// for the path in the resources folder `root`, reached without leaving it.
class PictureFolder
{
public:
    explicit PictureFolder(std::filesystem::path root);
    ~PictureFolder();
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;

private:
    std::filesystem::path m_root;
    const std::filesystem::path* m_previous;
};
// An absolute "https://" or "http://" address.
std::string webAddress(const std::string& address);
// "#" followed by letters, digits or underscores.
std::string hashtag(const std::string& text);
// A game-services identifier: 18 letters, digits, '-' or '_'.
std::string gameServicesId(const std::string& id);
// A decimal number such as "1", "2.5" or "250" (the goal line's "REACH {0} MILLION").
std::string decimalNumberText(const std::string& text);

} // namespace DataRules
