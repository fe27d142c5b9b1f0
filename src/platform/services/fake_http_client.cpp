// The fake HTTP client: table answers, delays and hangs on the poll's clock.
#include "platform/services/fake_http_client.h"

#include <algorithm>
#include <exception>

#include "platform/log/log.h"

namespace pm {

void FakeHttpClient::setAnswer(std::string url, Answer answer)
{
    clearAnswer(url);
    m_answers.push_back({std::move(url), std::move(answer)});
}

void FakeHttpClient::clearAnswer(const std::string& url)
{
    std::erase_if(m_answers, [&](const Entry& e) { return e.url == url; });
}

const FakeHttpClient::Answer* FakeHttpClient::answerFor(const std::string& url) const
{
    // An exact entry wins over a prefix; the longest prefix over shorter ones.
    const Answer* best = nullptr;
    size_t bestLength = 0;
    for (const Entry& e : m_answers)
    {
        if (e.url == url) return &e.answer;
        if (!e.url.empty() && e.url.back() == '*')
        {
            const std::string_view prefix(e.url.data(), e.url.size() - 1);
            if (url.compare(0, prefix.size(), prefix) == 0 && prefix.size() >= bestLength)
            {
                best = &e.answer;
                bestLength = prefix.size();
            }
        }
    }
    return best;
}

HttpResponse FakeHttpClient::respond(const HttpRequest& request, const Answer* answer) const
{
    HttpResponse r;
    if (!isHttpUrl(request.url))
    {
        r.error = HttpError::BadUrl;
        r.message = "not an http or https URL";
    }
    else if (m_offline)
    {
        r.error = HttpError::Connection;
        r.message = "the network is off";
    }
    else if (!answer)
    {
        r.error = HttpError::Connection;
        r.message = "nothing answers at this URL";
    }
    else if (answer->hang || answer->delaySeconds > request.timeoutSeconds)
    {
        r.error = HttpError::TimedOut;
        r.message = "no answer within the time-out";
    }
    else
    {
        r.status = answer->status;
        r.body = answer->body;
        if (request.maxBodyBytes > 0 && r.body.size() > request.maxBodyBytes)
            r.body.resize(request.maxBodyBytes);
    }
    return r;
}

FakeHttpClient::Record* FakeHttpClient::record(HttpRequestId id)
{
    // Recent requests are the ones asked about: search from the end.
    for (auto it = m_log.rbegin(); it != m_log.rend(); ++it)
        if (it->id == id) return &*it;
    return nullptr;
}

HttpRequestId FakeHttpClient::get(HttpRequest request, HttpCallback done)
{
    const HttpRequestId id = m_nextId++;
    m_log.push_back({id, request.url, false, State::Pending, {}});
    m_inFlight.push_back({id, std::move(request), std::move(done)});
    return id;
}

void FakeHttpClient::cancel(HttpRequestId id)
{
    Record* r = record(id);
    if (!r || r->blocking || r->state != State::Pending) return;
    r->state = State::Cancelled; // also stops one already due in this poll
    std::erase_if(m_inFlight, [&](const InFlight& f) { return f.id == id; });
}

void FakeHttpClient::cancelAll()
{
    // Pending records include any already due in a poll that is running its callbacks.
    for (Record& r : m_log)
        if (r.state == State::Pending) r.state = State::Cancelled;
    m_inFlight.clear();
}

HttpResponse FakeHttpClient::getBlocking(const HttpRequest& request)
{
    // A hang or a delay beyond the time-out reads as the time-out at once: the fake never sleeps.
    HttpResponse r = respond(request, answerFor(request.url));
    m_log.push_back({m_nextId++, request.url, true, State::Answered, r});
    return r;
}

void FakeHttpClient::poll(double elapsedSeconds)
{
    // A callback may start or cancel requests: take the ones due first, then run them.
    std::vector<InFlight> due;
    for (auto it = m_inFlight.begin(); it != m_inFlight.end();)
    {
        // A request sees its first poll in the frame after it was made: no answer is instant.
        if (it->fresh)
        {
            it->fresh = false;
            ++it;
            continue;
        }
        it->age += elapsedSeconds;
        const Answer* answer =
            isHttpUrl(it->request.url) && !m_offline ? answerFor(it->request.url) : nullptr;
        const double wait = !answer        ? 0
                            : answer->hang ? it->request.timeoutSeconds
                                           : std::min(answer->delaySeconds, it->request.timeoutSeconds);
        if (it->age + 1e-9 >= wait)
        {
            due.push_back(std::move(*it));
            it = m_inFlight.erase(it);
        }
        else
            ++it;
    }
    for (InFlight& f : due)
    {
        Record* r = record(f.id);
        if (r && r->state == State::Cancelled) continue; // an earlier callback cancelled it
        const HttpResponse response = respond(f.request, answerFor(f.request.url));
        if (r)
        {
            r->state = State::Answered;
            r->response = response;
        }
        try
        {
            if (f.done) f.done(response);
        }
        catch (const std::exception& e)
        {
            Log::error("An HTTP answer's callback for '" + f.request.url + "' threw: " + e.what());
        }
    }
}

size_t FakeHttpClient::pending() const
{
    return m_inFlight.size();
}

} // namespace pm
