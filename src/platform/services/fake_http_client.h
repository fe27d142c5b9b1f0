// The HTTP client of tests and the headless driver: no network. Each URL answers from a
// table (a status and body, optionally after a delay, or never: a hanging page); an URL
// not in the table, or any URL while offline, fails to connect. Time is what poll() is
// given (the engine's fixed step headless), so time-outs are exact and repeatable. Every
// request is recorded with how it ended.
#pragma once

#include <string>
#include <vector>

#include "platform/services/http_client.h"

namespace pm {

class FakeHttpClient final : public HttpClient
{
public:
    struct Answer
    {
        int status = 200;
        std::string body;
        double delaySeconds = 0; // the answer comes this long after the request
        bool hang = false;       // no answer ever: the request ends at its time-out
    };

    enum class State
    {
        Pending,
        Answered, // its callback ran (with whatever error the response holds)
        Cancelled,
    };
    struct Record
    {
        HttpRequestId id;
        std::string url;
        bool blocking;
        State state;
        HttpResponse response; // once answered
    };

    // What `url` answers from now on; an URL ending in '*' answers every URL it begins.
    void setAnswer(std::string url, Answer answer);
    void clearAnswer(const std::string& url);
    void setOffline(bool offline) { m_offline = offline; }
    bool offline() const { return m_offline; }

    HttpRequestId get(HttpRequest request, HttpCallback done) override;
    void cancel(HttpRequestId id) override;
    // Cancels every request in flight, as closing the desktop client does: the driver calls it
    // when the game closes, so no callback outlives the objects it would reach.
    void cancelAll();
    HttpResponse getBlocking(const HttpRequest& request) override;
    void poll(double elapsedSeconds) override;
    size_t pending() const override;

    const std::vector<Record>& log() const { return m_log; }

private:
    struct Entry
    {
        std::string url;
        Answer answer;
    };
    struct InFlight
    {
        HttpRequestId id;
        HttpRequest request;
        HttpCallback done;
        double age = 0;
        bool fresh = true; // started since the last poll: it sees its first poll next frame
    };

    // The response `request` gets, and whether (and after how long) it comes at all.
    const Answer* answerFor(const std::string& url) const;
    HttpResponse respond(const HttpRequest& request, const Answer* answer) const;
    Record* record(HttpRequestId id);

    std::vector<Entry> m_answers;
    std::vector<InFlight> m_inFlight;
    std::vector<Record> m_log;
    HttpRequestId m_nextId = 1;
    bool m_offline = false;
};

} // namespace pm
