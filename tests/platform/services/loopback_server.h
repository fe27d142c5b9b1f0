// A small HTTP server on 127.0.0.1 for the HTTP client's tests and benchmarks: pages that
// answer 200, 299 and 404, a slow page (answers after 300 ms), a page held until the test
// opens its gate, and a page that hangs until the server closes. Every wait inside it is bounded, so a broken
// test cannot keep it alive.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class LoopbackServer
{
public:
    static constexpr std::chrono::milliseconds kSlowPage{300};

    LoopbackServer()
    {
        m_server.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.status = 200;
            res.set_content("hello from the loopback", "text/plain");
        });
        m_server.Get("/odd", [](const httplib::Request&, httplib::Response& res) {
            res.status = 299;
            res.set_content("odd", "text/plain");
        });
        m_server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        m_server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(kSlowPage);
            res.status = 200;
            res.set_content("slow but sure", "text/plain");
        });
        m_server.Get("/gated", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(m_mutex);
            m_gatedArrived = true;
            m_changed.notify_all();
            m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_gateOpen || m_closing; });
            res.status = 200;
            res.set_content("worth the wait", "text/plain");
        });
        m_server.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(m_mutex);
            m_changed.wait_for(lock, std::chrono::seconds(20), [this] { return m_closing; });
            res.status = 200;
            res.set_content("too late", "text/plain");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        for (int i = 0; i < 500 && !m_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~LoopbackServer()
    {
        {
            std::lock_guard lock(m_mutex);
            m_closing = true;
        }
        m_changed.notify_all();
        m_server.stop();
        m_thread.join();
    }

    std::string url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    bool running() { return m_port > 0 && m_server.is_running(); }

    void openGate()
    {
        {
            std::lock_guard lock(m_mutex);
            m_gateOpen = true;
        }
        m_changed.notify_all();
    }
    // Waits (at most 10 s) until the gated page's request has reached the server.
    bool waitGatedArrived()
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_gatedArrived; });
    }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = -1;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_gateOpen = false;
    bool m_gatedArrived = false;
    bool m_closing = false;
};
