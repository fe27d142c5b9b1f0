// Links: query values escaped where the link is built, which links may be opened at all, and
// the desktop opener handing the link to the browser launcher as one argument, with no shell
// in between to read its quotes, semicolons or $(...).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/services/fake_url_opener.h"
#include "platform/services/url_escape.h"
#include "platform/services/url_opener.h"
#include "platform/services/url_opener_sdl.h"

namespace {

namespace fs = std::filesystem;

TEST(UrlEscape, QueryValuesCannotEndAParameterOrStartAnother)
{
    struct Case
    {
        const char* value;
        const char* escaped;
    };
    const Case cases[] = {
        {"plain-Name_1.2~", "plain-Name_1.2~"},
        {"two words", "two%20words"},
        {"a&b=c", "a%26b%3Dc"},
        {"#tag?x", "%23tag%3Fx"},
        {"100%", "100%25"},
        {"x/y+z", "x%2Fy%2Bz"},
        {"\"'`$(rm -rf ~);", "%22%27%60%24%28rm%20-rf%20~%29%3B"},
        {"é", "%C3%A9"},
        {"", ""},
        {"\n\t", "%0A%09"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pm::escapeQueryValue(c.value), c.escaped) << c.value;

    EXPECT_EQ(pm::appendQuery("https://game.test/share", "text", "I got 3 & more"),
              "https://game.test/share?text=I%20got%203%20%26%20more");
    EXPECT_EQ(pm::appendQuery("https://game.test/s?a=1", "b c", "2"), "https://game.test/s?a=1&b%20c=2");
    EXPECT_EQ(pm::appendQuery("https://game.test/s?", "a", "1"), "https://game.test/s?a=1");
    EXPECT_EQ(pm::appendQuery("https://game.test/s#top", "a", "#"), "https://game.test/s?a=%23#top");
}

TEST(UrlOpener, OnlyWebAndMailLinksWithoutSpacesAreOpened)
{
    struct Case
    {
        const char* url;
        bool ok;
    };
    const Case cases[] = {
        {"https://game.test/page?x=1", true},
        {"http://game.test", true},
        {"mailto:team@game.test?subject=Hi%20there", true},
        {"https://game.test/a b", false},
        {"https://game.test/\nx", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"game.test/page", false},
        {"https://", false},
        {"https:///path", false},
        {"mailto:", false},
        {"", false},
    };
    pm::FakeUrlOpener fake;
    for (const Case& c : cases)
    {
        std::string why;
        EXPECT_EQ(pm::isOpenableUrl(c.url, &why), c.ok) << c.url;
        EXPECT_EQ(why.empty(), c.ok) << c.url << ": " << why;
        EXPECT_EQ(fake.open(c.url), c.ok) << c.url;
    }
    ASSERT_EQ(fake.opened().size(), std::size(cases));
    EXPECT_EQ(fake.opened()[3].url, "https://game.test/a b");
    EXPECT_FALSE(fake.opened()[3].accepted);
}

// A stand-in for the system's browser launcher, first on PATH: it writes the arguments it
// got, one per line after their count, into a file.
class FakeLauncher
{
public:
    FakeLauncher()
    {
        m_dir = fs::temp_directory_path() / ("pm_launcher_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "bin");
        const fs::path script = m_dir / "bin" / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\n"
                              << "cd '" << m_dir.string() << "'\n"
                              << "printf '%s\\n' \"$#\" \"$@\" > got.tmp && mv got.tmp got\n";
        fs::permissions(script, fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        m_oldPath = path ? path : "";
        ::setenv("PATH", ((m_dir / "bin").string() + ":" + m_oldPath).c_str(), 1);
    }
    ~FakeLauncher()
    {
        ::setenv("PATH", m_oldPath.c_str(), 1);
        fs::remove_all(m_dir);
    }
    // What the launcher got, once it has run (the opener does not wait for it); bounded.
    std::string got()
    {
        for (int i = 0; i < 1000 && !fs::exists(m_dir / "got"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::ifstream in(m_dir / "got");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    const fs::path& dir() const { return m_dir; }

private:
    fs::path m_dir;
    std::string m_oldPath;
};

TEST(UrlOpener, TheDesktopHandsTheLinkOverAsOneArgumentWithNoShell)
{
    FakeLauncher launcher;
    pm::SdlUrlOpener opener;
    // Quotes, a semicolon, a backtick and $(...) are all legal in a link; a shell would run them.
    const std::string url =
        "https://game.test/p?q='x';touch${IFS}pwned1&r=`touch${IFS}pwned2`&s=$(touch${IFS}pwned3)";
    ASSERT_TRUE(pm::isOpenableUrl(url));
    ASSERT_TRUE(opener.open(url));
    EXPECT_EQ(launcher.got(), "1\n" + url + "\n");
    for (const char* f : {"pwned1", "pwned2", "pwned3"})
        EXPECT_FALSE(fs::exists(launcher.dir() / f)) << f;

    // A refused link never reaches the launcher.
    fs::remove(launcher.dir() / "got");
    EXPECT_FALSE(opener.open("file:///etc/passwd"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(launcher.dir() / "got"));
}

} // namespace
