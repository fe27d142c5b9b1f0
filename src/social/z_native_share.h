// The share bridge: builds the platform's send intent around a text, a subject and a picture
// and starts it through a chooser. A static class; it keeps nothing.
#pragma once

#include <string>
#include <vector>

class ZNativeShare
{
public:
    // The only chooser title a share shows.
    static constexpr const char* kChooserTitle = "Select sharing app";

    // One file; the chooser is always titled "Select sharing app", whatever `chooserText` says.
    static bool Share(const std::string& body, const std::string& filePath, const std::string& url,
                      const std::string& subject, const std::string& mimeType, bool chooser,
                      const std::string& chooserText);
    static bool ShareMultiple(const std::string& body, const std::vector<std::string>& filePaths,
                              const std::string& url, const std::string& subject, const std::string& mimeType,
                              bool chooser, const std::string& chooserText);
    // Send action with type, subject and text; attaches the parsed `url` when it is not empty,
    // else the first path through the file provider with read permission granted, else
    // nothing. False when the platform started nothing.
    static bool ShareAndroid(const std::string& body, const std::string& subject, const std::string& url,
                             const std::vector<std::string>& filePaths, const std::string& mimeType,
                             bool chooser, const std::string& chooserText);
};
