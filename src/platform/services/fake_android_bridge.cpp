// The recording Android bridge.
#include "platform/services/fake_android_bridge.h"

#include "platform/services/url_escape.h"

namespace pm {

// Look-ups answer from the set of package names edited here, and the intent a successful look-up
// returns can go straight to startActivity, which logs it. Clearing the records leaves that set
// and the failure switches as they were.
void FakeAndroidBridge::setInstalled(const std::string& packageName, bool installed)
{
    if (installed)
        m_installed.insert(packageName);
    else
        m_installed.erase(packageName);
}

void FakeAndroidBridge::clearRecords()
{
    m_started.clear();
    m_launches.clear();
    m_lookups = 0;
}

std::optional<AndroidIntent> FakeAndroidBridge::getLaunchIntentForPackage(std::string_view packageName)
{
    ++m_lookups;
    // A forced failure and an absent package both give nullopt, after the look-up was counted.
    if (m_lookupFails || !m_installed.count(std::string(packageName))) return std::nullopt;
    AndroidIntent intent;
    intent.action = AndroidIntent::kActionMain;
    intent.package = std::string(packageName);
    return intent;
}

bool FakeAndroidBridge::startActivity(const AndroidIntent& intent)
{
    m_started.push_back(intent);
    if (m_startFails) return false;
    if (intent.action == AndroidIntent::kActionMain) m_launches.push_back(intent.package);
    return true;
}

std::string FakeAndroidBridge::fileProviderUri(const std::filesystem::path& file) const
{
    // Only the last path component is used, so a/x.png and b/x.png get the same address.
    return "content://" + m_packageName + ".provider/files/" + escapeQueryValue(file.filename().string());
}

std::string FakeAndroidBridge::storeAddress(std::string_view marketUri) const
{
    if (m_storeApp) return std::string(marketUri);
    const std::string id = marketDetailsId(marketUri);
    // An address that yields no id comes back unchanged.
    return id.empty() ? std::string(marketUri) : storeDetailsPage(id);
}

} // namespace pm
