// The real game booted headless on a data folder of its own and driven by driver scripts,
// as the sessions of tests/app and tests/arcade play it.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/game_app.h"

namespace pm::test {

// The shipped resources folder the tests run on (PM_ASSETS, set by the test build).
std::filesystem::path shippedAssetsDir();

struct SessionOptions
{
    // `name` names the data folder under the temporary folder; each session gets one of its own.
    explicit SessionOptions(std::string folderName) : name(std::move(folderName)) {}
    SessionOptions& withSeed(std::uint64_t value)
    {
        seed = value;
        return *this;
    }
    // The data folder is not made before the game starts, as on a fresh install.
    SessionOptions& withoutDataFolder()
    {
        folderMissing = true;
        return *this;
    }
    // Anything the driver writes on standard error fails the test where it was written.
    SessionOptions& failOnNotes()
    {
        notesFail = true;
        return *this;
    }

    std::string name;
    std::optional<std::uint64_t> seed;
    bool folderMissing = false;
    bool notesFail = false;
};

class DriverSession : public ::testing::Test
{
protected:
    explicit DriverSession(SessionOptions options);
    ~DriverSession() override;

    // Runs a driver script; the JSON lines it answered. What the driver wrote on standard
    // error is kept in m_notes.
    std::vector<nlohmann::json> run(const std::string& script);

    nlohmann::json get(const std::string& path);
    nlohmann::json prefs();
    // The first component of that type on a described object; an empty object when it has none.
    static nlohmann::json component(const nlohmann::json& object, const std::string& type);
    std::string textOf(const std::string& path);
    // Whether the object at `path` is there and active.
    bool activeOf(const std::string& path);
    static std::string repeat(const std::string& lines, int times);

    // The consent screen a fresh install opens on, passed through its box and OK; nothing when
    // it is not shown.
    void acceptConsent();
    // The first start as a player meets it: the consent screen, then the welcome tutorial paged
    // through with its own button until it closes.
    void pageThroughWelcome();
    // A second launch, with the consent given and the welcome tutorial (which stops play time)
    // done.
    void skipWelcome();

    std::filesystem::path m_dir; // the session's own folder; the data folder is m_dir or below it
    std::unique_ptr<GameApp> m_app;
    std::string m_notes; // what the driver wrote on standard error

private:
    SessionOptions m_options;
};

} // namespace pm::test
