// libcurl requests on a worker thread, answers handed to the main thread by poll().
#include "platform/services/http_client_curl.h"

#include <curl/curl.h>

#include <exception>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/log/log.h"

namespace pm {

namespace {

// Runs HTTP GETs without blocking the main thread. get() files the callback and queues a Transfer;
// run(), on the worker, starts it on the curl multi handle, and finish() turns its result into an
// HttpResponse. That response waits in `finished` until poll() runs the callback on the main
// thread. The queues between the two threads are guarded by `mutex`, and each change made by the
// main thread is followed by a wakeup. getBlocking() shares the setup and result code but performs
// its transfer on the calling thread.
std::once_flag g_curlInit;

// One transfer: the request, and what has arrived of its body.
struct Transfer
{
    // Stays 0 for getBlocking(), whose transfer is never looked up; get() hands out ids from 1.
    HttpRequestId id = 0;
    HttpRequest request;
    CURL* easy = nullptr;
    std::string body;
    bool cut = false; // the body reached maxBodyBytes and the rest was not read
};

// Gathers the body up to maxBodyBytes, where 0 means no limit. With a limit of 10 and 8 bytes
// held, a chunk of 5 adds 2, sets `cut` and stops the transfer; a chunk of 2 fits exactly and
// leaves `cut` false.
size_t writeBody(char* data, size_t size, size_t count, void* user)
{
    auto& t = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    const size_t limit = t.request.maxBodyBytes;
    if (limit == 0 || t.body.size() + bytes <= limit)
    {
        t.body.append(data, bytes);
        return bytes;
    }
    t.body.append(data, limit - t.body.size());
    t.cut = true;
    // libcurl takes a count other than `bytes` as a write error; finish() tells this one from a
    // real failure by `cut`.
    return 0; // ends the transfer: what was wanted has arrived
}

// Zero, negative and NaN all fail the `> 0` test and become 1, because libcurl reads a timeout of
// 0 differently from a very short one. 2.5 seconds gives 2500, and anything above a day is held at
// 86400000, which fits a 32-bit long.
long milliseconds(double seconds)
{
    if (!(seconds > 0)) return 1;
    return seconds > 86400 ? 86400000L : static_cast<long>(seconds * 1000.0 + 0.5);
}

// A fresh easy handle set up for `t`; nullptr when curl cannot make one.
CURL* makeEasy(Transfer& t)
{
    CURL* easy = curl_easy_init();
    if (!easy) return nullptr;
    curl_easy_setopt(easy, CURLOPT_URL, t.request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // Keeps libcurl from using signals for timeouts, which matters because transfers run off the
    // main thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds(t.request.timeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(t.request.timeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed, so their targets are held to the same two protocols as the first
    // URL.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Pellowmere");
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
    // curl keeps this raw pointer, so the Transfer must stay at one address until the handle is
    // cleaned up. Moving its unique_ptr between containers does not move the Transfer itself.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
    return easy;
}

// Must run before the easy handle is cleaned up, since the status is read from it. Any HTTP status
// counts as an answer, so a 404 arrives with its body and no error; a failed transfer gives a
// message and an error kind but neither status nor partial body.
HttpResponse finish(Transfer& t, CURLcode code)
{
    HttpResponse r;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    // A body stopped at its limit is a success with a shortened body.
    if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && t.cut))
    {
        r.status = static_cast<int>(status);
        r.body = std::move(t.body);
        return r;
    }
    r.message = curl_easy_strerror(code);
    switch (code)
    {
    case CURLE_OPERATION_TIMEDOUT:
        r.error = HttpError::TimedOut;
        break;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        r.error = HttpError::BadUrl;
        break;
    default:
        r.error = HttpError::Connection;
        break;
    }
    return r;
}

HttpResponse badUrl()
{
    HttpResponse r;
    r.error = HttpError::BadUrl;
    r.message = "not an http or https URL";
    return r;
}

} // namespace

struct CurlHttpClient::Impl
{
    struct Finished
    {
        HttpRequestId id;
        HttpResponse response;
    };

    // Driven by the worker alone while it runs; the main thread only wakes it.
    CURLM* multi = nullptr;
    std::thread worker;

    // Shared with the worker, under `mutex`.
    std::mutex mutex;
    std::vector<std::unique_ptr<Transfer>> toStart;
    std::vector<HttpRequestId> toCancel;
    std::vector<Finished> finished;
    bool stop = false;

    // Main thread only.
    std::unordered_map<HttpRequestId, HttpCallback> callbacks;
    HttpRequestId nextId = 1;

    // Worker only.
    std::unordered_map<HttpRequestId, std::unique_ptr<Transfer>> active;

    void run();
    // Does nothing for an id that is not active, so a cancel that comes after the transfer ended
    // is harmless. The handle leaves the multi before its cleanup, and the Transfer goes last
    // because the handle points into it.
    void drop(HttpRequestId id)
    {
        const auto it = active.find(id);
        if (it == active.end()) return;
        curl_multi_remove_handle(multi, it->second->easy);
        curl_easy_cleanup(it->second->easy);
        active.erase(it);
    }
};

void CurlHttpClient::Impl::run()
{
    for (;;)
    {
        std::vector<std::unique_ptr<Transfer>> starting;
        std::vector<HttpRequestId> cancelling;
        {
            // Both lists are taken under one lock: a cancel follows its get(), so the request it
            // names is in this batch or was started earlier.
            std::lock_guard lock(mutex);
            if (stop) break;
            starting.swap(toStart);
            cancelling.swap(toCancel);
        }
        // Starts first, so a request cancelled before the worker saw it is dropped here too.
        for (auto& t : starting)
        {
            t->easy = makeEasy(*t);
            if (!t->easy || curl_multi_add_handle(multi, t->easy) != CURLM_OK)
            {
                // A request that cannot start still gets an answer, so its callback is not left
                // waiting.
                HttpResponse r;
                r.error = HttpError::Connection;
                r.message = "the request could not be started";
                if (t->easy) curl_easy_cleanup(t->easy);
                std::lock_guard lock(mutex);
                finished.push_back({t->id, std::move(r)});
                continue;
            }
            // Copied before the move empties `t`.
            const HttpRequestId id = t->id;
            active.emplace(id, std::move(t));
        }
        for (HttpRequestId id : cancelling)
            drop(id);

        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued))
        {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            if (!t) continue;
            // The result and the id are taken out first, because drop() frees the Transfer and
            // invalidates `msg`.
            HttpResponse r = finish(*t, msg->data.result);
            const HttpRequestId id = t->id;
            {
                std::lock_guard lock(mutex);
                finished.push_back({id, std::move(r)});
            }
            drop(id);
        }
        // Sleeps until a socket is ready, a transfer's timer is due, or the main thread wakes it.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Closing: whatever is still in flight is cancelled.
    while (!active.empty())
        drop(active.begin()->first);
}

// The multi handle has to exist before the thread starts, as run() uses it at once. The thread
// holds a plain Impl pointer, valid because the destructor joins before Impl is freed.
CurlHttpClient::CurlHttpClient() : m_impl(std::make_unique<Impl>())
{
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_impl->multi = curl_multi_init();
    m_impl->worker = std::thread([impl = m_impl.get()] { impl->run(); });
}

// The wakeup ends a poll that could otherwise sleep for up to a second. Joining comes before the
// multi's cleanup because the worker removes its remaining transfers from it on the way out.
// Callbacks not yet run by poll() are dropped.
CurlHttpClient::~CurlHttpClient()
{
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->stop = true;
    }
    curl_multi_wakeup(m_impl->multi);
    m_impl->worker.join();
    curl_multi_cleanup(m_impl->multi);
}

// A URL that is not http or https is answered through `finished` as well, so the callback never
// runs inside get() and the caller has the id first.
HttpRequestId CurlHttpClient::get(HttpRequest request, HttpCallback done)
{
    const HttpRequestId id = m_impl->nextId++;
    m_impl->callbacks.emplace(id, std::move(done));
    {
        std::lock_guard lock(m_impl->mutex);
        if (!isHttpUrl(request.url))
            m_impl->finished.push_back({id, badUrl()});
        else
        {
            auto t = std::make_unique<Transfer>();
            t->id = id;
            t->request = std::move(request);
            m_impl->toStart.push_back(std::move(t));
        }
    }
    curl_multi_wakeup(m_impl->multi);
    return id;
}

// Erasing the callback is what guarantees silence, even when the answer is already queued; the
// message to the worker just ends the transfer early. An unknown or already answered id returns at
// once.
void CurlHttpClient::cancel(HttpRequestId id)
{
    if (m_impl->callbacks.erase(id) == 0) return;
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->toCancel.push_back(id);
    }
    curl_multi_wakeup(m_impl->multi);
}

// Uses neither the multi handle nor the queues, so the Transfer can live on the stack for the
// length of the call.
HttpResponse CurlHttpClient::getBlocking(const HttpRequest& request)
{
    if (!isHttpUrl(request.url)) return badUrl();
    Transfer t;
    t.request = request;
    t.easy = makeEasy(t);
    if (!t.easy)
    {
        HttpResponse r;
        r.error = HttpError::Connection;
        r.message = "the request could not be started";
        return r;
    }
    const CURLcode code = curl_easy_perform(t.easy);
    HttpResponse r = finish(t, code);
    curl_easy_cleanup(t.easy);
    return r;
}

void CurlHttpClient::poll(double /*elapsedSeconds*/)
{
    std::vector<Impl::Finished> arrived;
    {
        std::lock_guard lock(m_impl->mutex);
        if (m_impl->finished.empty()) return;
        // Swapped out so that callbacks run without the lock; one that calls get() or cancel()
        // would otherwise deadlock. Answers that arrive meanwhile wait for the next poll().
        arrived.swap(m_impl->finished);
    }
    for (Impl::Finished& f : arrived)
    {
        // A request cancelled after its answer arrived has no callback left.
        const auto it = m_impl->callbacks.find(f.id);
        if (it == m_impl->callbacks.end()) continue;
        // Taken out of the map before the call, so pending() no longer counts it and the callback
        // may add or erase entries.
        HttpCallback done = std::move(it->second);
        m_impl->callbacks.erase(it);
        try
        {
            if (done) done(f.response);
        }
        catch (const std::exception& e)
        {
            Log::error(std::string("An HTTP answer's callback threw: ") + e.what());
        }
    }
}

// Counts requests whose callback has not been started or cancelled, including those already
// answered but not yet polled.
size_t CurlHttpClient::pending() const
{
    return m_impl->callbacks.size();
}

} // namespace pm
