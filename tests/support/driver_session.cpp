/*
 * Boots a game on a temporary data folder and plays it through driver scripts, whose output lines
 * come back as parsed JSON. The object and preference queries are scripts too, passed through
 * run() to the same live game, so asking also adds to m_notes when the driver writes on standard
 * error. The welcome helpers build on those queries and must run before a test that needs play
 * time. A script that does not parse is reported and answered with an empty list, on which get()
 * and prefs() then throw from at(0).
 */
#include "support/driver_session.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "app/driver/runner.h"
#include "app/driver/script.h"
#include "content/game_operations.h"
#include "core/pref_keys.h"
#include "platform/prefs/prefs.h"
#include "support/consent_steps.h"

namespace pm::test {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// Digit grouping is read once per process; pin it to English before anything formats a number.
const bool kEnglishGrouping = (setenv("LC_ALL", "C", 1), true);

constexpr const char* kWelcome = "TutorialCanvas/WelcomeScreen";
constexpr const char* kConsent = "ConsentCanvas/ConsentScreen";
} // namespace

// An unset or empty PM_ASSETS falls back to the relative folder "assets", which depends on the
// working directory.
fs::path shippedAssetsDir()
{
    const char* dir = std::getenv("PM_ASSETS");
    return dir && *dir ? fs::path(dir) : fs::path("assets");
}

DriverSession::DriverSession(SessionOptions options) : m_options(std::move(options))
{
    (void)kEnglishGrouping;
    // The process id keeps parallel test programs apart and the serial keeps sessions of one
    // process apart: pm_x_77_0, then pm_x_77_1.
    static int serial = 0;
    m_dir = fs::temp_directory_path() /
            ("pm_" + m_options.name + "_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    // Process ids come round again, so a folder left by an earlier run could otherwise hand this
    // game old preferences.
    fs::remove_all(m_dir);
    AppOptions app;
    if (m_options.folderMissing)
        app.dataDir = m_dir / "data";
    else
    {
        fs::create_directories(m_dir);
        app.dataDir = m_dir;
    }
    app.assetsDir = shippedAssetsDir();
    if (m_options.seed) app.seed = *m_options.seed;
    m_app = std::make_unique<GameApp>(app);
    std::string error;
    if (!m_app->boot(error)) ADD_FAILURE() << "the game did not start: " << error;
}

DriverSession::~DriverSession()
{
    // The game goes before its folder, so nothing it still does while closing finds the folder
    // gone or makes it again.
    m_app.reset();
    fs::remove_all(m_dir);
}

std::vector<json> DriverSession::run(const std::string& script)
{
    const driver::ParseResult parsed = driver::parseScript(script, &gameOperations());
    if (parsed.error)
    {
        ADD_FAILURE() << "script line " << parsed.error->line << ": " << parsed.error->message;
        return {};
    }
    std::ostringstream out, err;
    driver::Runner runner(*m_app, out, err);
    // A failing run is recorded but does not stop here; the answers printed up to that point are
    // still parsed and returned.
    EXPECT_EQ(runner.run(parsed.script), 0) << err.str();
    if (m_options.notesFail)
    {
        EXPECT_EQ(err.str(), "");
    }
    m_notes += err.str();
    std::vector<json> answers;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) answers.push_back(json::parse(line));
    return answers;
}

json DriverSession::get(const std::string& path)
{
    return run("get " + path + "\n").at(0).at("object");
}

json DriverSession::prefs()
{
    return run("prefs\n").at(0).at("prefs");
}

json DriverSession::component(const json& object, const std::string& type)
{
    for (const json& c : object.at("components"))
        if (c.at("type") == type) return c;
    return json::object();
}

std::string DriverSession::textOf(const std::string& path)
{
    const json text = component(get(path), "Text");
    if (!text.contains("text")) ADD_FAILURE() << path << " shows no text";
    return text.value("text", "");
}

bool DriverSession::activeOf(const std::string& path)
{
    const json object = get(path);
    return !object.is_null() && object.at("active").get<bool>();
}

std::string DriverSession::repeat(const std::string& lines, int times)
{
    std::string s;
    for (int i = 0; i < times; ++i)
        s += lines;
    return s;
}

void DriverSession::acceptConsent()
{
    // The frames let the screen come up before it is asked for.
    run("frames 2\n");
    if (!activeOf(kConsent)) return;
    run(consent_steps::kAccept);
    EXPECT_FALSE(activeOf(kConsent)) << "the consent screen did not close";
}

void DriverSession::pageThroughWelcome()
{
    acceptConsent();
    run("frames 5\nwait 1.5\n");
    // The screen is checked before each press, and the limit of 20 pages ends the loop when it
    // never closes.
    for (int page = 0; page < 20 && activeOf(kWelcome); ++page)
        run(std::string("press ") + kWelcome + "/Card/Button\nwait 0.7\n");
    EXPECT_FALSE(activeOf(kWelcome)) << "the welcome tutorial did not close";
}

void DriverSession::skipWelcome()
{
    // The preferences are written under the running game; the restart makes it start from them.
    consent_steps::seedLaterStart();
    run("restart\nframes 5\n");
}

} // namespace pm::test
