// HTTP names, the URL check, and the client's place in the engine's services.
#include "platform/services/http_client.h"

#include "platform/scene/engine.h"
#include "platform/services/fake_http_client.h"
#include "platform/services/services_frame.h"

namespace pm {

// Names HTTP errors, checks URLs by their text alone, and keeps the engine's client in its service
// registry. Installing a client also ensures the frame hook, and asking for one when none is there
// installs a fake by the same path.
std::string_view toString(HttpError e)
{
    switch (e)
    {
    case HttpError::None:
        return "none";
    case HttpError::TimedOut:
        return "timed-out";
    case HttpError::Connection:
        return "connection";
    case HttpError::BadUrl:
        return "bad-url";
    case HttpError::Cancelled:
        return "cancelled";
    }
    return "none";
}

bool isHttpUrl(std::string_view url)
{
    // The cast keeps bytes above 0x7f from turning negative where char is signed, which would
    // reject them as control characters.
    for (const char ch : url)
        if (static_cast<unsigned char>(ch) <= 0x20 || ch == 0x7f) return false;
    std::string_view rest;
    if (url.substr(0, 7) == "http://")
        rest = url.substr(7);
    else if (url.substr(0, 8) == "https://")
        rest = url.substr(8);
    else
        return false;
    return !rest.empty() && rest[0] != '/' && rest[0] != '?' && rest[0] != '#';
}

HttpClient& installHttpClient(Engine& engine, std::shared_ptr<HttpClient> client)
{
    HttpClient& installed = engine.services().provide<HttpClient>(std::move(client));
    ensureServicesFrameHook(engine);
    return installed;
}

HttpClient& httpClient(Engine& engine)
{
    if (HttpClient* c = engine.services().find<HttpClient>()) return *c;
    return installHttpClient(engine, std::make_shared<FakeHttpClient>());
}

} // namespace pm
