// Install detection through desktop entries and launching without a shell.
#include "platform/services/android_bridge_desktop.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/services/url_escape.h"
#include "platform/services/url_opener.h"

extern char** environ;

namespace pm {

bool spawnDetached(const std::vector<std::string>& argv)
{
    if (argv.empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Its own process group: the game's terminal signals are not the launched game's.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    pid_t pid = 0;
    const int rc = argv.front().find('/') == std::string::npos
                       ? posix_spawnp(&pid, args[0], nullptr, &attr, args.data(), environ)
                       : posix_spawn(&pid, args[0], nullptr, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) return false;
    // Nobody waits for the launched game; this collects it when it ends.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return true;
}

DesktopAndroidBridge::DesktopAndroidBridge(std::string packageName, std::vector<std::filesystem::path> dirs,
                                           OpenUrl openUrl, Spawn spawn)
    : m_packageName(std::move(packageName)), m_dirs(std::move(dirs)), m_openUrl(std::move(openUrl)),
      m_spawn(std::move(spawn))
{}

std::optional<AndroidIntent> DesktopAndroidBridge::getLaunchIntentForPackage(std::string_view packageName)
{
    // Only a well-formed id names a file: nothing in it can leave the application folders.
    if (!isApplicationId(packageName)) return std::nullopt;
    if (!findDesktopEntry(m_dirs, packageName)) return std::nullopt;
    AndroidIntent intent;
    intent.action = AndroidIntent::kActionMain;
    intent.package = std::string(packageName);
    return intent;
}

bool DesktopAndroidBridge::startActivity(const AndroidIntent& intent)
{
    if (intent.action == AndroidIntent::kActionMain)
    {
        // Looked up again: the entry may have gone since the intent was made.
        const auto entry =
            isApplicationId(intent.package) ? findDesktopEntry(m_dirs, intent.package) : std::nullopt;
        if (!entry) return false;
        if (m_spawn(entry->argv)) return true;
        Log::warning("could not start " + entry->argv.front() + " from " + entry->file.string());
        return false;
    }
    if (intent.action == AndroidIntent::kActionView) return m_openUrl && m_openUrl(storeAddress(intent.data));
    if (intent.action == AndroidIntent::kActionChooser && !intent.targets.empty())
    {
        // No share sheet on a desktop: the game's own sheet when it has one, else the shared
        // file is shown, or else the shared text's address.
        if (m_sharePresenter)
        {
            m_sharePresenter(intent);
            return true;
        }
        const AndroidIntent& send = intent.targets.front();
        const std::string stream = send.extra(AndroidIntent::kExtraStream);
        const std::string shown = stream.empty() ? send.extra(AndroidIntent::kExtraText) : stream;
        return !shown.empty() && m_openUrl && m_openUrl(shown);
    }
    return false;
}

std::string DesktopAndroidBridge::fileProviderUri(const std::filesystem::path& file) const
{
    std::string uri = "file://";
    for (const auto& part : std::filesystem::absolute(file).lexically_normal())
    {
        if (part == "/") continue;
        uri += '/';
        uri += escapeQueryValue(part.string());
    }
    return uri;
}

std::string DesktopAndroidBridge::storeAddress(std::string_view marketUri) const
{
    const std::string id = marketDetailsId(marketUri);
    return id.empty() ? std::string(marketUri) : storeDetailsPage(id);
}

void installDesktopAndroidBridge(Engine& engine, std::string packageName)
{
    // Looked up at each use, so the opener installed at that moment shows the address.
    auto open = [&engine](const std::string& url) { return urlOpener(engine).open(url); };
    installAndroidBridge(engine, std::make_shared<DesktopAndroidBridge>(
                                     std::move(packageName), xdgApplicationDirs(), std::move(open)));
}

} // namespace pm
