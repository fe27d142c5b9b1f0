// The send intent and its chooser, handed to the Android bridge.
#include "social/z_native_share.h"

#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/services/android_bridge.h"

// Three static layers lead to one intent: Share wraps its single path in a list and fixes the
// chooser title, ShareMultiple passes its arguments on in another order, and ShareAndroid builds
// the intent and starts it. The result of that start travels back unchanged through all three.
// Since Share's list always has one element, an empty `url` always leads to the file branch from
// there.
bool ZNativeShare::Share(const std::string& body, const std::string& filePath, const std::string& url,
                         const std::string& subject, const std::string& mimeType, bool chooser,
                         const std::string& chooserText)
{
    (void)chooserText; // every share's chooser has the one title
    pm::Log::info("ZShare");
    return ShareMultiple(body, {filePath}, url, subject, mimeType, chooser, kChooserTitle);
}

bool ZNativeShare::ShareMultiple(const std::string& body, const std::vector<std::string>& filePaths,
                                 const std::string& url, const std::string& subject,
                                 const std::string& mimeType, bool chooser, const std::string& chooserText)
{
    pm::Log::info("ShareMultiple");
    return ShareAndroid(body, subject, url, filePaths, mimeType, chooser, chooserText);
}

bool ZNativeShare::ShareAndroid(const std::string& body, const std::string& subject, const std::string& url,
                                const std::vector<std::string>& filePaths, const std::string& mimeType,
                                bool chooser, const std::string& chooserText)
{
    pm::Log::info("ShareAndroid");
    // A static method has no component to ask for its engine, so the current one is used.
    pm::AndroidBridge& bridge = pm::androidBridge(pm::Engine::current());

    pm::AndroidIntent intent;
    intent.action = pm::AndroidIntent::kActionSend;
    intent.type = mimeType;
    // Subject and text are added even when empty, so a receiver may find an empty string under
    // either key.
    intent.extras.emplace_back(pm::AndroidIntent::kExtraSubject, subject);
    intent.extras.emplace_back(pm::AndroidIntent::kExtraText, body);
    // An address takes precedence: when `url` is given, the file paths are ignored.
    if (!url.empty())
        intent.extras.emplace_back(pm::AndroidIntent::kExtraStream, url);
    else if (!filePaths.empty())
    {
        // Only the first file goes: the send action carries one stream.
        intent.extras.emplace_back(pm::AndroidIntent::kExtraStream,
                                   bridge.fileProviderUri(filePaths.front()));
        // The provider's address is private to this app by default, and without this flag the
        // receiving app could not read the picture.
        intent.flags |= pm::AndroidIntent::kFlagGrantReadUriPermission;
    }

    // The intent is moved into the chooser, so it must not be read after this statement.
    const bool started = chooser ? bridge.startActivity(pm::createChooser(std::move(intent), chooserText))
                                 : bridge.startActivity(intent);
    if (!started) pm::Log::warning("Sharing: the platform started no activity");
    return started;
}
