// The Android bridge on a desktop: a catalogue game is installed when the XDG application
// folders hold a desktop entry named after its application id; launching starts that entry's
// program directly (posix_spawn, no shell); store addresses become the store's web page.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/services/android_bridge.h"
#include "platform/services/desktop_entry.h"

namespace pm {

class Engine;

// Starts `argv` as a detached process; false when it could not be started.
bool spawnDetached(const std::vector<std::string>& argv);

class DesktopAndroidBridge : public AndroidBridge
{
public:
    using Spawn = std::function<bool(const std::vector<std::string>&)>;
    using OpenUrl = std::function<bool(const std::string&)>;

    // `dirs`: where desktop entries are looked for (xdgApplicationDirs() for a player).
    // `openUrl` shows view intents' addresses and shared files; unset, they start nothing.
    DesktopAndroidBridge(std::string packageName, std::vector<std::filesystem::path> dirs,
                         OpenUrl openUrl = {}, Spawn spawn = spawnDetached);

    void setOpenUrl(OpenUrl openUrl) { m_openUrl = std::move(openUrl); }

    std::string packageName() const override { return m_packageName; }
    std::optional<AndroidIntent> getLaunchIntentForPackage(std::string_view packageName) override;
    bool startActivity(const AndroidIntent& intent) override;
    std::string fileProviderUri(const std::filesystem::path& file) const override;
    std::string storeAddress(std::string_view marketUri) const override;
    std::optional<float> displayNotch() const override { return std::nullopt; }
    // Choosers are shown by it; unset, the shared file is opened through `openUrl`.
    void setSharePresenter(SharePresenter presenter) override { m_sharePresenter = std::move(presenter); }

private:
    std::string m_packageName;
    std::vector<std::filesystem::path> m_dirs;
    OpenUrl m_openUrl;
    Spawn m_spawn;
    SharePresenter m_sharePresenter;
};

// The desktop bridge for the running game `packageName`, looking in the XDG application
// folders and showing addresses through the engine's URL opener.
void installDesktopAndroidBridge(Engine& engine, std::string packageName);

} // namespace pm
