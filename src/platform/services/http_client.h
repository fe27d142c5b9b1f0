// HTTP GET with a status, a body and a time-out. Asynchronous by default: the request runs
// away from the frame and its answer is handed to the main thread at the end of a frame
// (the engine polls the client), so a frame never waits on the network. A blocking form
// serves callers that must wait (at most its time-out). Desktop: libcurl; tests and the
// driver: a fake answering from a table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace pm {

class Engine;

struct HttpRequest
{
    std::string url;
    double timeoutSeconds = 10; // the whole request, connecting included
    size_t maxBodyBytes = 0;    // the body is cut after this many bytes; 0 keeps it all
};

enum class HttpError
{
    None,       // an answer came: see the status
    TimedOut,   // no full answer within the time-out
    Connection, // no connection (no network, refused, unknown host, a broken transfer)
    BadUrl,     // not an http or https URL
    Cancelled,  // cancelled, or the client closed (shutdown) before the answer
};

std::string_view toString(HttpError e);

struct HttpResponse
{
    int status = 0; // the HTTP status; 0 when no answer came
    std::string body;
    HttpError error = HttpError::None;
    std::string message; // why, when error is not None
};

// Success as the game counts it: a status from 200 to 298.
constexpr bool isSuccess(int status)
{
    return status >= 200 && status <= 298;
}
inline bool isSuccess(const HttpResponse& r)
{
    return r.error == HttpError::None && isSuccess(r.status);
}

using HttpRequestId = uint64_t;
using HttpCallback = std::function<void(const HttpResponse&)>;

class HttpClient
{
public:
    virtual ~HttpClient() = default;

    // Starts a GET; `done` runs once on the main thread, during a later poll(), unless the
    // request is cancelled first. Never blocks.
    virtual HttpRequestId get(HttpRequest request, HttpCallback done) = 0;
    // Drops a request: its callback never runs. Unknown or finished ids are ignored.
    virtual void cancel(HttpRequestId id) = 0;
    // Waits for the answer, at most the request's time-out, on the calling thread.
    virtual HttpResponse getBlocking(const HttpRequest& request) = 0;
    // Runs the callbacks of the answers that arrived; `elapsedSeconds` is the real time since
    // the last poll. The engine calls it at the end of every frame.
    virtual void poll(double elapsedSeconds) = 0;
    // Requests started and neither answered (callback run) nor cancelled.
    virtual size_t pending() const = 0;
};

// The engine's HTTP client; the fake is installed on first use. Either way the engine polls
// it at the end of every frame.
HttpClient& httpClient(Engine& engine);
HttpClient& installHttpClient(Engine& engine, std::shared_ptr<HttpClient> client);

// Whether `url` is an http or https URL the client will try (the scheme, a host, no spaces).
bool isHttpUrl(std::string_view url);

} // namespace pm
