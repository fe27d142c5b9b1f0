// The game manager's reachability test and connectivity probe.
#include <stdexcept>

#include "core/z_game_mgr.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/services/http_client.h"
#include "platform/services/reachability.h"

namespace {
constexpr double kProbeTimeoutSeconds = 5.0;
constexpr size_t kProbeChars = 80;
} // namespace

void ZGameMgr::CheckInternetReachability()
{
    const pm::NetworkReachability r = pm::reachability(engine()).status();
    isOnline = r == pm::NetworkReachability::ReachableViaCarrierDataNetwork ||
               r == pm::NetworkReachability::ReachableViaLocalAreaNetwork;
}

std::string ZGameMgr::probeAnswer(int status, std::string_view body)
{
    if (!pm::isSuccess(status)) return "";
    // One read into an 80-character buffer; all of the buffer goes into the answer, the
    // unfilled characters as zero characters.
    std::string answer(kProbeChars, '\0');
    body.copy(answer.data(), std::min(body.size(), answer.size()));
    return answer;
}

bool ZGameMgr::probeSaysOnline(const std::string& answer, const std::string& marker)
{
    return !answer.empty() && answer.find(marker) != std::string::npos;
}

std::string ZGameMgr::GetHtmlFromUri(pm::HttpClient& client, const std::string& resource)
{
    // Making the request is outside the guard below: a malformed address reaches the caller.
    if (!pm::isHttpUrl(resource))
        throw std::invalid_argument("GetHtmlFromUri: '" + resource + "' is not an http or https address");
    pm::HttpRequest request;
    request.url = resource;
    request.timeoutSeconds = kProbeTimeoutSeconds;
    request.maxBodyBytes = kProbeChars; // one small read whatever the page's size
    const pm::HttpResponse response = client.getBlocking(request);
    if (response.error != pm::HttpError::None) return ""; // no network, time-out, broken transfer
    return probeAnswer(response.status, response.body);
}

void ZGameMgr::CheckInternet()
{
    if (m_probe.valid()) return;
    pm::HttpClient* client = &pm::httpClient(engine());
    m_probe = std::async(std::launch::async,
                         [client, url = INTERNET_PROBE_URL] { return GetHtmlFromUri(*client, url); });
}

void ZGameMgr::update()
{
    if (!m_probe.valid() || m_probe.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    try
    {
        isOnline = probeSaysOnline(m_probe.get(), INTERNET_PROBE_MARKER);
    }
    catch (const std::exception& e)
    {
        pm::Log::error(std::string("ZGameMgr: the connectivity probe could not start: ") + e.what());
    }
}
