// Runs a parsed script against the real game on the headless backend and answers the
// query commands with one JSON line each on `out`; notes go to `err`.
#pragma once

#include <nlohmann/json.hpp>

#include <iosfwd>

#include "app/driver/script.h"
#include "platform/math/vec.h"

class GameApp;

namespace pm::driver {

class Runner
{
public:
    Runner(GameApp& app, std::ostream& out, std::ostream& err) : m_app(app), m_out(out), m_err(err) {}

    // Runs every command; returns the process exit status (0, or 1 when the game cannot start again).
    int run(const Script& script);

    // Frames a drag moves over, after the frame its finger goes down in.
    static constexpr int kDragSteps = 10;

private:
    void touchAt(Vec2 screen);
    void drag(Vec2 from, Vec2 to);
    // network and answer: what the fakes report and answer from now on.
    void steer(const Command& c);
    void steerPermission(const Command& c);
    // What the services query answers: the fakes' records, null with the real services.
    nlohmann::json services();
    bool screenPointOf(const std::string& path, bool uiOnly, Vec2& out, int line);

    GameApp& m_app;
    std::ostream& m_out;
    std::ostream& m_err;
    int m_nextFinger = 1;
};

} // namespace pm::driver
