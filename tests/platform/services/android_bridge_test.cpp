// The Android bridge: store addresses and application ids; on the desktop, install
// detection through desktop entries in the XDG application folders and launching their
// programs without a shell; and the recording fake.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/services/android_bridge.h"
#include "platform/services/android_bridge_desktop.h"
#include "platform/services/desktop_entry.h"
#include "platform/services/fake_android_bridge.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

// Runs the bridge's free functions over tables of ids, Exec lines and entry texts, then drives the
// desktop bridge against a temporary folder tree, and last the recording fake. The fixture gives
// the bridge two folders under m_root and two callbacks that record into m_opened and m_spawned
// instead of opening or starting anything. A bridge test therefore writes entries, asks for an
// intent, starts it and reads those vectors back. Only the SpawnDetached test starts a real
// program.
TEST(AndroidBridgeAddresses, StoreAddressesEscapeTheIdAndReadItBack)
{
    EXPECT_EQ(storeDetailsPage("com.maker.kite"),
              "https://play.google.com/store/apps/details?id=com.maker.kite");
    EXPECT_EQ(marketDetailsUri("com.maker.kite"), "market://details?id=com.maker.kite");
    // Whatever an id holds, it stays one query value.
    EXPECT_EQ(storeDetailsPage("a&b=c d"), "https://play.google.com/store/apps/details?id=a%26b%3Dc%20d");
    // A bare '#' would begin the URI's fragment and cut the id to "x", so it has to travel as %23.
    EXPECT_EQ(marketDetailsUri("x#y"), "market://details?id=x%23y");
    // The last id holds a percent sign of its own; unless that is escaped too, reading the address
    // back would take it for the start of an escape.
    for (const char* id : {"com.maker.kite", "a&b=c d", "x#y%z"})
        EXPECT_EQ(marketDetailsId(marketDetailsUri(id)), id);
    // An id parameter is not enough: an address of another kind gives the empty string.
    EXPECT_EQ(marketDetailsId("https://example.com/?id=x"), "");
    // Reading stops at the '&', so parameters that follow do not become part of the id.
    EXPECT_EQ(marketDetailsId("market://details?id=com.a.b&hl=en"), "com.a.b");
}

TEST(AndroidBridgeAddresses, ApplicationIdsAreReverseDomainNames)
{
    struct Case
    {
        const char* id;
        bool valid;
    };
    // The rows fix the rule: at least two parts between dots, none empty, each beginning with a
    // letter, with digits, '_' and '-' accepted further in. Slashes and spaces are refused, which
    // matters because the desktop bridge turns an id into a file name.
    const Case cases[] = {
        {"com.maker.kite", true},
        {"org.x_y.Game2", true},
        {"a.b", true},
        {"com.my-maker.kite", true},
        {"kite", false},
        {"com..kite", false},
        {".com.kite", false},
        {"com.kite.", false},
        {"com.2kite", false},
        {"../etc/x", false},
        {"com/kite.x", false},
        {"com.kite x", false},
        {"", false},
        {"com.-kite", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isApplicationId(c.id), c.valid) << c.id;
}

TEST(DesktopEntry, ExecLinesSplitAsTheDesktopEntryRulesQuoteThem)
{
    struct Case
    {
        const char* exec;
        std::vector<std::string> argv; // empty: refused
    };
    // Field codes for files or addresses (%f, %U) vanish, %c becomes the entry's name and %% a
    // percent sign; an unknown code, an open quote or a blank line refuses the whole line. A code
    // is filled in after splitting, so --name=%c stays one argument although "Kite Keeper" has a
    // space.
    const Case cases[] = {
        {"kite", {"kite"}},
        {"/opt/kite/run --fullscreen", {"/opt/kite/run", "--fullscreen"}},
        {"kite %U", {"kite"}},
        {"kite %f --x", {"kite", "--x"}},
        {R"("/opt/my games/kite" "a \"quoted\" word")", {"/opt/my games/kite", R"(a "quoted" word)"}},
        {"kite --name=%c", {"kite", "--name=Kite Keeper"}},
        {"kite 100%%", {"kite", "100%"}},
        // Shell syntax is only text: nothing here runs a shell.
        {"kite ; rm -rf ~ && echo $HOME", {"kite", ";", "rm", "-rf", "~", "&&", "echo", "$HOME"}},
        {"kite %z", {}},
        {"\"kite", {}},
        {"   ", {}},
    };
    for (const Case& c : cases)
    {
        const auto argv = splitExecLine(c.exec, "Kite Keeper", "/x/kite.desktop");
        // An empty list can stand for a refusal because a line that splits has at least its
        // program in it.
        if (c.argv.empty())
            EXPECT_FALSE(argv.has_value()) << c.exec;
        else
        {
            // Stops the test here on a refusal, since the next line dereferences the optional.
            ASSERT_TRUE(argv.has_value()) << c.exec;
            EXPECT_EQ(*argv, c.argv) << c.exec;
        }
    }
}

TEST(DesktopEntry, OnlyVisibleApplicationsWithAProgramCount)
{
    struct Case
    {
        const char* text;
        bool launchable;
    };
    // Spaces around '=' and a leading comment are accepted. Keys count only in their own group:
    // the row with an action has its Exec there, so the main entry has no program. TryExec must
    // name a program that exists; a bare name is looked for on the PATH, so the last row needs a
    // machine with sh.
    const Case cases[] = {
        {"[Desktop Entry]\nType=Application\nName=Kite\nExec=kite\n", true},
        {"# made by hand\n[Desktop Entry]\nType = Application\nExec=kite\n", true},
        {"[Desktop Entry]\nType=Link\nURL=https://x\nExec=kite\n", false},
        {"[Desktop Entry]\nType=Application\nExec=kite\nHidden=true\n", false},
        {"[Desktop Entry]\nType=Application\n", false},
        {"[Desktop Action New]\nExec=kite\n[Desktop Entry]\nType=Application\n", false},
        {"[Desktop Entry]\nType=Application\nExec=kite\nTryExec=/nonexistent/kite\n", false},
        {"[Desktop Entry]\nType=Application\nExec=kite\nTryExec=sh\n", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseDesktopEntry(c.text, "/x/kite.desktop").has_value(), c.launchable) << c.text;
}

// Owns the folder tree and the records of one test. A bridge made by bridge() holds callbacks that
// point back at the fixture, so it must not outlive it; the tests keep theirs as a local.
class DesktopBridgeTest : public ::testing::Test
{
protected:
    DesktopBridgeTest()
    {
        // The process id and the test's name keep apart tests that run at the same time in
        // separate processes.
        m_root =
            fs::temp_directory_path() / ("pm_bridge_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left, so that no stale
        // entry is found.
        fs::remove_all(m_root);
        fs::create_directories(m_root / "home");
        fs::create_directories(m_root / "system");
    }
    ~DesktopBridgeTest() override { fs::remove_all(m_root); }

    // Writes the group header and the type itself, so a body gives only the remaining keys.
    // Opening the file truncates it: a second call for the same id replaces the entry. The stream
    // is a temporary, closed at the end of the statement, so the text is on disk before a bridge
    // looks.
    void entry(const std::string& folder, const std::string& id, const std::string& body)
    {
        std::ofstream(m_root / folder / (id + ".desktop")) << "[Desktop Entry]\nType=Application\n" << body;
    }
    DesktopAndroidBridge bridge()
    {
        // The order of the folders is the order of the search, home first. Both callbacks return
        // true, so startActivity sees the opening or the start succeed.
        return DesktopAndroidBridge(
            "com.pellowmere.game", {m_root / "home", m_root / "system"},
            [this](const std::string& url) {
                m_opened.push_back(url);
                return true;
            },
            [this](const std::vector<std::string>& argv) {
                m_spawned.push_back(argv);
                return true;
            });
    }

    fs::path m_root;
    std::vector<std::string> m_opened;
    std::vector<std::vector<std::string>> m_spawned;
};

TEST_F(DesktopBridgeTest, AGameIsInstalledWhenAnApplicationFolderHasItsEntry)
{
    entry("system", "com.maker.kite", "Exec=kite-keeper --play\n");
    DesktopAndroidBridge b = bridge();
    const auto intent = b.getLaunchIntentForPackage("com.maker.kite");
    ASSERT_TRUE(intent.has_value());
    EXPECT_EQ(intent->package, "com.maker.kite");
    EXPECT_FALSE(b.getLaunchIntentForPackage("com.maker.moth").has_value());
    // An id that is not one never names a file, inside the folders or out of them.
    std::ofstream(m_root / "x.desktop") << "[Desktop Entry]\nType=Application\nExec=x\n";
    // The file just written is a launchable entry beside the two folders, and either id joined to
    // the home folder's path would lead to it: home and ../x make m_root/x. The refusal must
    // therefore come from the id, not from a missing file.
    EXPECT_FALSE(b.getLaunchIntentForPackage("../x").has_value());
    EXPECT_FALSE(b.getLaunchIntentForPackage("home/../../x").has_value());
}

TEST_F(DesktopBridgeTest, ThePlayersOwnFolderWinsOverTheSystemsAndCanHideAnEntry)
{
    entry("system", "com.maker.kite", "Exec=system-kite\n");
    entry("home", "com.maker.kite", "Exec=my-kite\n");
    DesktopAndroidBridge b = bridge();
    // An assertion rather than an expectation, because back() on an empty m_spawned would be
    // undefined.
    ASSERT_TRUE(b.startActivity(*b.getLaunchIntentForPackage("com.maker.kite")));
    EXPECT_EQ(m_spawned.back(), (std::vector<std::string>{"my-kite"}));
    // The same bridge sees the rewritten file, so a look-up reads the folders afresh. The hidden
    // entry also ends the search: the system's entry is still there but is not fallen back on.
    entry("home", "com.maker.kite", "Exec=my-kite\nHidden=true\n");
    EXPECT_FALSE(b.getLaunchIntentForPackage("com.maker.kite").has_value());
}

TEST_F(DesktopBridgeTest, LaunchingStartsTheEntrysProgramWithItsArgumentsAndNoShell)
{
    // Quotes may open in the middle of an argument: --level="1; reboot" is one argument, and its
    // semicolon stays text. The quoted program path keeps its space in the same way.
    entry("home", "com.maker.kite", "Name=Kite\nExec=\"/opt/kite keeper/run\" --level=\"1; reboot\" %U\n");
    DesktopAndroidBridge b = bridge();
    const auto intent = b.getLaunchIntentForPackage("com.maker.kite");
    ASSERT_TRUE(intent.has_value());
    EXPECT_TRUE(b.startActivity(*intent));
    ASSERT_EQ(m_spawned.size(), 1u);
    EXPECT_EQ(m_spawned[0], (std::vector<std::string>{"/opt/kite keeper/run", "--level=1; reboot"}));
    // The entry gone since the look-up: nothing starts.
    fs::remove(m_root / "home" / "com.maker.kite.desktop");
    // An intent is no promise that the game is still there: starting it looks for the entry again,
    // and the count below stays at 1.
    EXPECT_FALSE(b.startActivity(*intent));
    EXPECT_EQ(m_spawned.size(), 1u);
}

TEST_F(DesktopBridgeTest, StoreAddressesOpenTheStoresWebPage)
{
    DesktopAndroidBridge b = bridge();
    EXPECT_EQ(b.storeAddress(marketDetailsUri("com.maker.kite")), storeDetailsPage("com.maker.kite"));
    AndroidIntent view;
    view.action = AndroidIntent::kActionView;
    view.data = marketDetailsUri("com.maker.kite");
    // A view intent goes to the opening callback, with the market address already turned into the
    // web page.
    EXPECT_TRUE(b.startActivity(view));
    EXPECT_EQ(m_opened, (std::vector<std::string>{storeDetailsPage("com.maker.kite")}));
    EXPECT_FALSE(b.displayNotch().has_value());
}

TEST_F(DesktopBridgeTest, ASharedFileIsShownWhereThereIsNoShareSheet)
{
    DesktopAndroidBridge b = bridge();
    // The file is never created; the address is made from the path alone.
    const std::string uri = b.fileProviderUri(m_root / "my shot.png");
    // rfind from position 0 can match only at the start, so this tests a prefix. The third slash
    // begins the absolute path, after an empty host.
    EXPECT_EQ(uri.rfind("file:///", 0), 0u) << uri;
    EXPECT_NE(uri.find("/my%20shot.png"), std::string::npos) << uri;
    AndroidIntent send;
    send.action = AndroidIntent::kActionSend;
    send.type = "image/png";
    send.extras.emplace_back(AndroidIntent::kExtraStream, uri);
    // With no presenter set, the bridge takes the stream's address out of the wrapped intent and
    // opens that.
    EXPECT_TRUE(b.startActivity(createChooser(send, "Share")));
    EXPECT_EQ(m_opened, (std::vector<std::string>{uri}));
    EXPECT_FALSE(b.startActivity(send)); // a bare send intent has nobody to go to
}

TEST_F(DesktopBridgeTest, TheGamesOwnShareSheetTakesChoosersOnceItIsSet)
{
    DesktopAndroidBridge b = bridge();
    std::vector<AndroidIntent> shown;
    // The presenter receives the chooser itself, not the send intent inside it, so the title can
    // be read from it below.
    b.setSharePresenter([&shown](const AndroidIntent& chooser) { shown.push_back(chooser); });
    AndroidIntent send;
    send.action = AndroidIntent::kActionSend;
    send.extras.emplace_back(AndroidIntent::kExtraStream, b.fileProviderUri(m_root / "shot.png"));
    EXPECT_TRUE(b.startActivity(createChooser(send, "Select sharing app")));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].extra(AndroidIntent::kExtraTitle), "Select sharing app");
    EXPECT_TRUE(m_opened.empty()) << "the file was opened as well as shown in the sheet";
}

TEST(SpawnDetached, StartsAProgramFoundOnThePathAndReportsOneThatIsNot)
{
    EXPECT_TRUE(spawnDetached({"true"}));
    // A start that fails has to be reported to the caller, so a true result means more than that a
    // process was made.
    EXPECT_FALSE(spawnDetached({"/nonexistent/program"}));
    EXPECT_FALSE(spawnDetached({}));
}

TEST(FakeAndroidBridge, RecordsLaunchesAndFailsOnRequest)
{
    FakeAndroidBridge b("com.pellowmere.game");
    EXPECT_FALSE(b.getLaunchIntentForPackage("com.maker.kite").has_value());
    b.setInstalled("com.maker.kite", true);
    const auto intent = b.getLaunchIntentForPackage("com.maker.kite");
    ASSERT_TRUE(intent.has_value());
    EXPECT_TRUE(b.startActivity(*intent));
    EXPECT_EQ(b.launches(), (std::vector<std::string>{"com.maker.kite"}));
    // A failing look-up hides the game although it is still set as installed. The intent fetched
    // earlier stays usable for the start below.
    b.setLookupFails(true);
    EXPECT_FALSE(b.getLaunchIntentForPackage("com.maker.kite").has_value());
    b.setStartFails(true);
    EXPECT_FALSE(b.startActivity(*intent));
    // started() counts both attempts, the failed one included, while launches() keeps only the one
    // that succeeded.
    EXPECT_EQ(b.started().size(), 2u);
    EXPECT_EQ(b.launches().size(), 1u);
    // Without the store app a store address is the store's web page, as on a desktop.
    EXPECT_EQ(b.storeAddress(marketDetailsUri("com.maker.kite")), storeDetailsPage("com.maker.kite"));
    b.setStoreApp(true);
    EXPECT_EQ(b.storeAddress(marketDetailsUri("com.maker.kite")), marketDetailsUri("com.maker.kite"));
}

} // namespace
} // namespace pm
