// What a desktop's share sheet can do with a shared picture and text, since a desktop has no
// system share sheet: show the file, show the folder it is in, put the text on the clipboard.
// The desktop does it through SDL; tests and the driver use the recording fake.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace pm {

class Engine;

class ShareTargets
{
public:
    virtual ~ShareTargets() = default;
    // Shows a "file://" address (a file or a folder) in the system's viewer; false (and a log
    // line) for any other address, or when the system refused it.
    virtual bool openFile(std::string_view fileUri) = 0;
    // Puts `text` on the clipboard; false when the system refused it.
    virtual bool copyText(std::string_view text) = 0;
};

// Whether `uri` is a "file://" address of an absolute path with no space or control
// character (the Android bridge escapes them where it makes the address).
bool isFileUri(std::string_view uri, std::string* why = nullptr);
// The address of the folder a "file://" address is in ("file:///a/b.png" -> "file:///a/"),
// empty when it is not a file address.
std::string folderUriOf(std::string_view fileUri);

// The engine's share targets; the recording fake is installed on first use.
ShareTargets& shareTargets(Engine& engine);
ShareTargets& installShareTargets(Engine& engine, std::shared_ptr<ShareTargets> targets);

} // namespace pm
