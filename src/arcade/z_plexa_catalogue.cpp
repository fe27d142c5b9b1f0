// The arcade's catalogue: the records and buttons made from it, install detection, the store
// check of every game not installed, tag changes, and the launch of a game or its listing.
#include <optional>

#include "arcade/plexa_btn.h"
#include "arcade/z_plexa.h"
#include "platform/log/log.h"
#include "platform/services/android_bridge.h"
#include "platform/services/http_client.h"
#include "platform/services/url_escape.h"
#include "platform/services/url_opener.h"
#include "platform/ui/graphic_raycaster.h"

namespace {
constexpr int kFeaturedTag = 0;
constexpr int kUnavailableTag = 3;
constexpr int kCheckedTag = -1;
constexpr int kNotFound = 404;
} // namespace

pm::AndroidBridge& ZPlexa::bridge() const
{
    return pm::androidBridge(engine());
}

void ZPlexa::InitGamesList()
{
    if (pm::GameObject* t = TemplateBtn.get()) t->setActive(false);
    const std::string self = bridge().packageName();
    for (const PlexaCatalogueEntry& entry : m_GamesJsonData)
    {
        if (entry.bundleId == self) continue;
        const bool installed = IsAppInstalled(entry.bundleId);
        auto record = std::make_shared<PlexaData>(entry.bundleId, entry.gameName, installed, entry.tag);
        m_totalAppsInstalled += installed ? 1 : 0;
        if (entry.tag == kFeaturedTag)
            currentFeatured = std::move(record); // a later featured entry replaces an earlier one
        else
            TarnGameList.push_back(std::move(record));
    }

    pm::GameObject* tmpl = TemplateBtn.get();
    pm::GameObject* list = GameListCanvas.get();
    if (tmpl && list)
        for (const auto& record : TarnGameList)
        {
            pm::GameObject& copy = engine().instantiate(*tmpl, &list->transform(), false);
            copy.setName(record->GameName);
            copy.setActive(true);
            PlexaBtn* button = copy.getComponent<PlexaBtn>();
            if (button) button->Initialize(record);
            TarnGameListBtn.emplace_back(button);
        }

    for (size_t i = 0; i < TarnGameListBtn.size(); ++i)
    {
        if (PlexaBtn* button = TarnGameListBtn[i].get()) button->Initialize(TarnGameList[i]);
        if (!TarnGameList[i]->isInstalled)
            startSequence(CheckIfAppExistsInAppstore(TarnGameList[i]->BundleId, static_cast<int>(i)));
    }
}

void ZPlexa::RefreshInstalledGames()
{
    pm::Log::info("Refresh!");
    if (currentFeatured) currentFeatured->isInstalled = IsAppInstalled(currentFeatured->BundleId);
    for (const auto& record : TarnGameList)
        record->isInstalled = IsAppInstalled(record->BundleId);
    for (const pm::Ref<PlexaBtn>& button : TarnGameListBtn)
        if (PlexaBtn* b = button.get()) b->RefreshGameButtonData();
}

bool ZPlexa::IsAppInstalled(const std::string& packageName)
{
    return bridge().getLaunchIntentForPackage(packageName).has_value();
}

namespace {
// Cancels a store request that is still out when its check ends early (the check's owner
// deactivated or destroyed): its answer then never arrives.
struct PendingRequest
{
    pm::HttpClient& client;
    pm::HttpRequestId id = 0;
    bool answered = false;
    ~PendingRequest()
    {
        if (!answered) client.cancel(id);
    }
};
} // namespace

pm::Sequence ZPlexa::CheckIfAppExistsInAppstore(std::string packageName, int index)
{
    const std::string url = pm::appendQuery(m_storeDetailsPage, "id", packageName);
    pm::HttpClient& http = pm::httpClient(engine());
    // The answer lands in the sequence's frame; the guard cancels the request if the
    // sequence ends before it, so a late answer writes nowhere.
    int code = 0;
    PendingRequest request{http};
    pm::HttpRequest get;
    get.url = url;
    get.timeoutSeconds = m_storeCheckTimeout;
    get.maxBodyBytes = 1; // only the response code is read
    request.id = http.get(std::move(get), [&request, &code](const pm::HttpResponse& response) {
        request.answered = true;
        code = response.status; // 0 when no answer came: no network, a time-out
    });
    co_await pm::Wait::until([&request] { return request.answered; });

    pm::Log::info("response: " + std::to_string(code) + "_" + url + "_" + std::to_string(index));
    ChangeGameValue(index, code == kNotFound ? kUnavailableTag : kCheckedTag, packageName);
}

void ZPlexa::ChangeGameValue(int index, int newTag, const std::string& /*packageName*/)
{
    if (index < 0 || static_cast<size_t>(index) >= TarnGameList.size()) return;
    TarnGameList[static_cast<size_t>(index)]->Tag = newTag;
    if (static_cast<size_t>(index) < TarnGameListBtn.size())
        if (PlexaBtn* button = TarnGameListBtn[static_cast<size_t>(index)].get())
            button->Initialize(TarnGameList[static_cast<size_t>(index)]);
}

void ZPlexa::LoadApp(const std::string& packageName)
{
    if (!m_isInteractable) return;
    // A failing look-up, start or store page is ignored: the panel closes all the same.
    pm::AndroidBridge& android = bridge();
    if (const auto intent = android.getLaunchIntentForPackage(packageName))
    {
        if (!android.startActivity(*intent)) pm::Log::warning("could not start " + packageName);
    }
    else if (!pm::urlOpener(engine()).open(android.storeAddress(pm::marketDetailsUri(packageName))))
        pm::Log::warning("could not open the store listing of " + packageName);
    if (pm::GraphicRaycaster* r = m_GraphicRaycaster.get()) r->setEnabled(false);
    setPanelEnabled(false);
}
