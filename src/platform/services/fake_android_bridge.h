// A recording Android bridge for tests and the headless driver: the installed applications
// are a set the test fills, every started activity is logged, and look-ups or launches can
// be made to fail. The notch is whatever the test reports.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/services/android_bridge.h"

namespace pm {

class FakeAndroidBridge : public AndroidBridge
{
public:
    explicit FakeAndroidBridge(std::string packageName) : m_packageName(std::move(packageName)) {}

    // --- steering ---
    void setInstalled(const std::string& packageName, bool installed);
    bool isInstalled(const std::string& packageName) const { return m_installed.count(packageName) > 0; }
    const std::set<std::string>& installed() const { return m_installed; }
    // The package manager's look-up fails (as an exception would on a device).
    void setLookupFails(bool fails) { m_lookupFails = fails; }
    // startActivity reports failure.
    void setStartFails(bool fails) { m_startFails = fails; }
    void setDisplayNotch(std::optional<float> height) { m_notch = height; }
    // A device with the store app takes "market:" addresses itself; without it (the
    // default, as on a desktop) they become the store's web page.
    void setStoreApp(bool present) { m_storeApp = present; }

    // --- records ---
    // Every intent given to startActivity, in order, the failed ones too.
    const std::vector<AndroidIntent>& started() const { return m_started; }
    // The application ids of the launch intents that started.
    const std::vector<std::string>& launches() const { return m_launches; }
    int lookups() const { return m_lookups; }
    void clearRecords();

    std::string packageName() const override { return m_packageName; }
    std::optional<AndroidIntent> getLaunchIntentForPackage(std::string_view packageName) override;
    bool startActivity(const AndroidIntent& intent) override;
    std::string fileProviderUri(const std::filesystem::path& file) const override;
    std::string storeAddress(std::string_view marketUri) const override;
    std::optional<float> displayNotch() const override { return m_notch; }

private:
    std::string m_packageName;
    std::set<std::string> m_installed;
    bool m_lookupFails = false;
    bool m_startFails = false;
    bool m_storeApp = false;
    std::optional<float> m_notch;
    std::vector<AndroidIntent> m_started;
    std::vector<std::string> m_launches;
    int m_lookups = 0;
};

} // namespace pm
