// The desktop's HTTP client on libcurl: one worker thread runs every request of the client
// (a curl multi handle); answers wait in a queue until the main thread's poll() runs their
// callbacks. Closing the client cancels what is in flight and joins the worker.
#pragma once

#include <memory>

#include "platform/services/http_client.h"

namespace pm {

class CurlHttpClient final : public HttpClient
{
public:
    CurlHttpClient();
    ~CurlHttpClient() override;

    HttpRequestId get(HttpRequest request, HttpCallback done) override;
    void cancel(HttpRequestId id) override;
    HttpResponse getBlocking(const HttpRequest& request) override;
    void poll(double elapsedSeconds) override;
    size_t pending() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace pm
