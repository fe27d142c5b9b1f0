// The consent gate, the social buttons and sharing in the real game, booted headless and
// played through the driver from an empty data folder: what the player sees and presses, what
// the platform was handed (links, intents, permission requests) and the button clip.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "core/pref_keys.h"
#include "core/z_game_mgr.h"
#include "gameplay/game_scene.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/headless_audio_backend.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/engine.h"
#include "platform/services/fake_android_bridge.h"
#include "platform/services/fake_services.h"
#include "rewards/z_rewards_mgr.h"
#include "social/share_sheet_panel.h"
#include "social/z_native_share.h"
#include "support/driver_session.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Scene paths from the root object down, used both in driver scripts and in lookups, so a renamed
// object in the scene has to be renamed here too.
constexpr const char* kScreen = "ConsentCanvas/ConsentScreen";
constexpr const char* kToggle = "ConsentCanvas/ConsentScreen/Card/AcceptToggle";
constexpr const char* kOk = "ConsentCanvas/ConsentScreen/Card/OkButton";
constexpr const char* kPolicy = "ConsentCanvas/ConsentScreen/Card/PolicyButton";
constexpr const char* kShare = "Canvas/Post/ShareButton";
constexpr const char* kClip = "snd_buttonDown";
constexpr const char* kShot = "brevan_screenshot.png";

// GoogleTest builds a new fixture for each test, so no test sees another's consent, screenshot or
// recorded intents. The helpers read state back through the driver or straight from the running
// app.
class SocialSession : public pm::test::DriverSession
{
protected:
    SocialSession() : DriverSession(pm::test::SessionOptions("social").withoutDataFolder().failOnNotes()) {}

    // Takes a path where the base version takes an object already fetched; this overload hides
    // that one, hence the qualified call. A missing component is recorded with ADD_FAILURE because
    // the fatal ASSERT macros cannot be used in a function that returns a value.
    json component(const std::string& path, const std::string& type)
    {
        const json c = DriverSession::component(get(path), type);
        if (c.empty()) ADD_FAILURE() << path << " has no " << type;
        return c;
    }
    bool okPressable() { return component(kOk, "Button").value("interactable", false); }
    bool ticked() { return component(kToggle, "Toggle").value("isOn", false); }
    bool shown(const std::string& path) { return activeOf(path); }
    // Returns a copy of what the fakes have recorded at this moment. A stored result does not
    // follow later presses, so tests call this again after each action.
    json services() { return run("services\n").at(0).at("services"); }
    json started() { return services().at("android").at("started"); }
    int clips()
    {
        // The cast to a reference throws if the engine runs another audio backend, so a wrong
        // setup cannot pass as a count of zero.
        return dynamic_cast<pm::HeadlessAudioBackend&>(pm::audioBackend(m_app->engine())).playCount(kClip);
    }
    pm::Engine& engine() { return m_app->engine(); }
    // A later start, on the egg screen with nothing over it.
    void laterStart()
    {
        run("frames 2\n");
        skipWelcome();
        ASSERT_NE(GameScene::instance.get(), nullptr);
    }
    std::vector<std::string> openedUrls()
    {
        std::vector<std::string> urls;
        // Kept in a named variable because looping directly over services().at("opened") would
        // leave the loop reading from a temporary already destroyed.
        const json all = services();
        for (const json& o : all.at("opened"))
            urls.push_back(o.at("url"));
        return urls;
    }
    fs::path dataDir() const { return m_dir / "data"; }
};

// Follows one player from the first start, through the consent screen, into the game and over a
// restart. The steps build on each other: the clip counts are all relative to clip0, and the
// restart at the end relies on the consent stored by the OK press.
TEST_F(SocialSession, AFreshInstallWaitsOnTheConsentScreenUntilTheBoxIsTickedAndOkPressed)
{
    run("frames 2\n");
    ASSERT_TRUE(shown(kScreen));
    EXPECT_FALSE(okPressable());
    EXPECT_FALSE(ticked());
    EXPECT_EQ(GameScene::instance.get(), nullptr);
    EXPECT_EQ(engine().time().timeScale(), 0.0f);
    const double before = engine().time().time();
    run("wait 3\n");
    // Exact equality is right for these doubles: with a time scale of 0 nothing is added, however
    // many frames run.
    EXPECT_EQ(engine().time().time(), before) << "game time passed behind the consent screen";

    // Ticking enables OK, unticking disables it again; each change plays the button clip.
    const int clip0 = clips();
    run(std::string("press ") + kToggle + "\nframes 3\n");
    EXPECT_TRUE(ticked());
    EXPECT_TRUE(okPressable());
    EXPECT_EQ(clips(), clip0 + 1);
    run(std::string("press ") + kToggle + "\nframes 3\n");
    EXPECT_FALSE(ticked());
    EXPECT_FALSE(okPressable());
    EXPECT_EQ(clips(), clip0 + 2);

    // A press on the disabled OK does nothing at all.
    run(std::string("press ") + kOk + "\nframes 3\n");
    EXPECT_TRUE(shown(kScreen));
    EXPECT_EQ(clips(), clip0 + 2);
    // Checks that the key is absent, not that it is 0: ticking the box alone must store nothing.
    EXPECT_FALSE(pm::Prefs::HasKey(PrefKeys::PrivacyOk.text));

    // The privacy policy opens its page and leaves the screen, the box and the time as they were.
    run(std::string("press ") + kToggle + "\nframes 3\npress " + kPolicy + "\nframes 3\n");
    EXPECT_EQ(openedUrls(), std::vector<std::string>{"https://www.quendlegames.com/privacy-policy/"});
    EXPECT_TRUE(shown(kScreen));
    EXPECT_TRUE(ticked());
    EXPECT_TRUE(okPressable());
    EXPECT_EQ(engine().time().timeScale(), 0.0f);
    // Two more than before: one for ticking the box again and one for the policy button. The press
    // on the disabled OK added none.
    EXPECT_EQ(clips(), clip0 + 4);

    // OK: the game scene, the consent stored, time running.
    run(std::string("press ") + kOk + "\nframes 3\n");
    ASSERT_NE(GameScene::instance.get(), nullptr);
    EXPECT_EQ(pm::Prefs::GetInt(PrefKeys::PrivacyOk.text), 1);
    EXPECT_EQ(engine().time().timeScale(), 1.0f);
    const double played = engine().time().time();
    run("wait 1\n");
    // The tolerance leaves room for a wait that does not end on exactly one second of game time.
    EXPECT_NEAR(engine().time().time() - played, 1.0, 0.05);

    // After the first frame the follow and rate flags exist with 0.
    const json stored = prefs();
    // The default of -1 tells a missing key from a stored 0, which a default of 0 would hide.
    EXPECT_EQ(stored.value("followus", -1), 0);
    EXPECT_EQ(stored.value("rateus", -1), 0);

    // The next start goes straight to the game scene: no screen, time running from the start.
    run("restart\nframes 2\n");
    ASSERT_NE(GameScene::instance.get(), nullptr);
    // The search includes inactive objects, so null means the screen is not in the scene at all,
    // not merely hidden.
    EXPECT_EQ(engine().findIncludingInactive(kScreen), nullptr);
    EXPECT_EQ(engine().time().timeScale(), 1.0f);
}

// The first press has to write the picture before it can be shared, so the chooser comes some
// frames later; once the file exists, the second press needs no such wait.
TEST_F(SocialSession, TheFirstShareWaitsForTheScreenshotAndALaterOneStartsAtOnce)
{
    laterStart();
    // The precondition for the slow path: with a screenshot already on disk the first press would
    // behave like a later one.
    ASSERT_FALSE(fs::exists(dataDir() / kShot));

    // The storage permission is asked for once and allowed; the press then shares.
    run(std::string("press ") + kShare + "\nframes 2\n");
    const json sharing = services().at("sharing");
    ASSERT_EQ(sharing.at("requests").size(), 1u);
    EXPECT_EQ(sharing.at("requests")[0].at("permission"), "android.permission.WRITE_EXTERNAL_STORAGE");
    EXPECT_EQ(sharing.at("requests")[0].at("answer"), "allow");
    EXPECT_TRUE(started().empty()) << "the chooser started before the file was written";
    // Together with the check before it, this catches the moment between the two steps: two frames
    // after the press the file is written but no intent has started.
    EXPECT_TRUE(fs::exists(dataDir() / kShot));

    run("wait 0.5\n");
    json intents = started();
    ASSERT_EQ(intents.size(), 1u);
    const json& chooser = intents[0];
    EXPECT_EQ(chooser.at("action"), "android.intent.action.CHOOSER");
    EXPECT_EQ(chooser.at("extras").at("android.intent.extra.TITLE"), "Select sharing app");
    // A chooser only wraps the real request: the title sits on the outer intent, while type, text
    // and stream belong to the send intent in its targets.
    const json& send = chooser.at("targets").at(0);
    EXPECT_EQ(send.at("action"), "android.intent.action.SEND");
    EXPECT_EQ(send.at("type"), "image/png");
    EXPECT_EQ(send.at("extras").at("android.intent.extra.SUBJECT"), ZGameMgr::instance->GAME_HASHTAG);
    EXPECT_EQ(send.at("extras").at("android.intent.extra.TEXT"), "");
    // The picture goes out as a content address of the app's file provider. The receiving app has
    // no right of its own to read such an address, so the read grant checked below has to travel
    // with it.
    EXPECT_EQ(send.at("extras").at("android.intent.extra.STREAM"),
              "content://com.pellowmere.game.provider/files/brevan_screenshot.png");
    EXPECT_EQ(send.at("flags"), pm::AndroidIntent::kFlagGrantReadUriPermission);

    // The file is there now: the next press starts the chooser in the frame it lands, and
    // the permission is not asked for again.
    run(std::string("press ") + kShare + "\nframes 2\n");
    intents = started();
    // The record grows over the session, so the second share is entry 1 beside the first, and a
    // total of 2 also rules out a doubled start.
    ASSERT_EQ(intents.size(), 2u);
    EXPECT_EQ(intents[1].at("extras").at("android.intent.extra.TITLE"), "Select sharing app");
    EXPECT_EQ(services().at("sharing").at("requests").size(), 1u);
}

// Covers both kinds of refusal and then the one share path that works without the permission. The
// recorded requests pile up across the three presses, which is why the last check looks at index
// 2.
TEST_F(SocialSession, ARefusedPermissionSharesNothingButTheRewardsShareNeedsNone)
{
    laterStart();
    // The answer is set before the press that triggers the question; the extra second gives a
    // delayed chooser time to show up if the refusal failed to stop it.
    run(std::string("permission deny\npress ") + kShare + "\nframes 2\nwait 1\n");
    EXPECT_TRUE(started().empty());
    EXPECT_FALSE(fs::exists(dataDir() / kShot)) << "a refused share captured the screen";

    // "Never ask again" is remembered: the next press is refused without asking.
    run(std::string("permission never\npress ") + kShare + "\nframes 2\npress " + kShare + "\nframes 2\n");
    const json requests = services().at("sharing").at("requests");
    // One request from the plain refusal, one answered "never", and a third that is recorded with
    // asked false because the remembered answer settled it without a prompt.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2].at("answer"), "never");
    EXPECT_EQ(requests[2].at("asked"), false);
    EXPECT_TRUE(started().empty());

    // The rewards manager's share offer goes straight to the follow manager.
    ASSERT_NE(ZRewardsMgr::instance, nullptr);
    ZRewardsMgr::instance->links.share();
    // Leaves time for a chooser that, like a first share, may start only after its picture is
    // written.
    run("wait 0.6\n");
    ASSERT_EQ(started().size(), 1u);
    EXPECT_EQ(started()[0].at("extras").at("android.intent.extra.TITLE"), "Select sharing app");
}

// Calls the scene's methods through member pointers instead of pressing buttons, so one loop can
// compare the page and the clip count for each.
TEST_F(SocialSession, TheScenesButtonsOpenTheirPagesAndAllButRateUsPlayTheButtonClip)
{
    laterStart();
    GameScene& scene = *GameScene::instance;
    const ZGameMgr& mgr = *ZGameMgr::instance;
    struct Case
    {
        const char* name;
        void (GameScene::*op)();
        std::string url;
        int clips;
    };
    const Case cases[] = {
        {"FollowUs", &GameScene::FollowUs, mgr.FOLLOWUS_URL_ANDROID, 1},
        {"LikeUs", &GameScene::LikeUs, mgr.LIKEUS_URL_ANDROID, 1},
        {"RateUs", &GameScene::RateUs, mgr.RATEUS_URL_ANDROID, 0},
        {"MoreGames", &GameScene::MoreGames, mgr.MOREGAMES_URL_ANDROID, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so the list must hold exactly this case's address and nothing
        // left from the one before.
        m_app->fakes()->urlOpener->clear();
        // The play count keeps rising across cases, so only the difference is compared: 0 for
        // RateUs, 1 for the others.
        const int before = clips();
        (scene.*c.op)();
        run("frames 1\n");
        EXPECT_EQ(openedUrls(), std::vector<std::string>{c.url});
        EXPECT_EQ(clips() - before, c.clips);
    }
}

// The rewards manager opens pages through function objects that have to be filled in by the
// running game. This checks that each one is set and leads to the address its name promises.
TEST_F(SocialSession, TheRewardsSocialOffersReachTheMakersPages)
{
    laterStart();
    const ZGameMgr& mgr = *ZGameMgr::instance;
    ZRewardsLinks& links = ZRewardsMgr::instance->links;
    // Holds pointers to the links, so the loop calls the very objects the rewards manager owns,
    // not copies.
    const std::pair<std::function<void()>*, std::string> cases[] = {
        {&links.moreGames, mgr.MOREGAMES_URL_ANDROID}, {&links.likeUs, mgr.LIKEUS_URL_ANDROID},
        {&links.followUs, mgr.FOLLOWUS_URL_ANDROID},   {&links.followTwitch, mgr.FOLLOWTWITCH_URL_ANDROID},
        {&links.subscribe, mgr.SUBSCRIBE_URL_ANDROID}, {&links.rateUs, mgr.RATEUS_URL_ANDROID},
    };
    std::vector<std::string> expected;
    for (const auto& [link, url] : cases)
    {
        // Calling an empty std::function throws, so an unset link stops here with its address
        // printed.
        ASSERT_TRUE(*link) << url;
        (*link)();
        expected.push_back(url);
    }
    // Nothing is cleared between calls, so this compares the whole sequence: one page for each
    // link, in call order.
    EXPECT_EQ(openedUrls(), expected);
}

// Three direct calls, each starting one intent, are checked by their position in the bridge's
// record: a single file with a chooser, a url given along with two files, and two files without a
// chooser.
TEST_F(SocialSession, TheShareBridgeAttachesOneStreamAndAlwaysTitlesItsChooser)
{
    laterStart();
    pm::FakeAndroidBridge& bridge = *m_app->androidFake();
    // Drops anything recorded during the start, so that indexes 0 to 2 below belong to the three
    // calls.
    bridge.clearRecords();
    const std::string a = (m_dir / "a.png").string(), b = (m_dir / "b.png").string();

    // Another chooser title asked for: "Select sharing app" all the same.
    ASSERT_TRUE(ZNativeShare::Share("hi", a, "", "#tag", "image/png", true, "Pick one"));
    // A url wins over the files; two files: only the first goes, read-granted.
    ASSERT_TRUE(
        ZNativeShare::ShareMultiple("", {a, b}, "https://example.com/x", "#tag", "text/plain", true, "T"));
    // The files are given as b then a, so taking the first is told apart from taking the first by
    // name.
    ASSERT_TRUE(ZNativeShare::ShareMultiple("", {b, a}, "", "#tag", "image/png", false, "T"));
    ASSERT_EQ(bridge.started().size(), 3u);

    const pm::AndroidIntent& first = bridge.started()[0];
    EXPECT_EQ(first.extra(pm::AndroidIntent::kExtraTitle), "Select sharing app");
    EXPECT_EQ(first.targets.at(0).extra(pm::AndroidIntent::kExtraText), "hi");

    const pm::AndroidIntent& byUrl = bridge.started()[1].targets.at(0);
    EXPECT_EQ(byUrl.extra(pm::AndroidIntent::kExtraStream), "https://example.com/x");
    // A web address is no file of the app, so there is no read right to grant and no flag is set.
    EXPECT_EQ(byUrl.flags, 0);

    // Without a chooser the send intent itself starts.
    const pm::AndroidIntent& direct = bridge.started()[2];
    EXPECT_EQ(direct.action, pm::AndroidIntent::kActionSend);
    EXPECT_TRUE(direct.targets.empty());
    EXPECT_EQ(direct.extra(pm::AndroidIntent::kExtraStream), bridge.fileProviderUri(b));
    EXPECT_EQ(direct.flags, pm::AndroidIntent::kFlagGrantReadUriPermission);
    // Reading one value by key would not reveal a second stream, so the extras are counted one by
    // one; each matching key adds 1.
    int streams = 0;
    for (const auto& [key, value] : direct.extras)
        streams += key == pm::AndroidIntent::kExtraStream;
    EXPECT_EQ(streams, 1);
}

// This path differs from the share button's in each field checked: the hashtag is the chooser's
// title instead of the subject, the caller's text is passed on, and the picture goes as a file
// address with no read grant.
TEST_F(SocialSession, TheScenesOwnShareSendsAPlainFileAddressTitledByTheHashtag)
{
    laterStart();
    GameScene::instance->ShareScreenshotWithText("look");
    run("wait 0.6\n");
    const json intents = started();
    ASSERT_EQ(intents.size(), 1u);
    EXPECT_EQ(intents[0].at("extras").at("android.intent.extra.TITLE"), ZGameMgr::instance->GAME_HASHTAG);
    const json& send = intents[0].at("targets").at(0);
    EXPECT_EQ(send.at("extras").at("android.intent.extra.STREAM"),
              "file://" + dataDir().string() + "/" + kShot);
    EXPECT_EQ(send.at("extras").at("android.intent.extra.TEXT"), "look");
    EXPECT_FALSE(send.at("extras").contains("android.intent.extra.SUBJECT"));
    // The record leaves the key out altogether, so the check is for absence and not for a value of
    // 0.
    EXPECT_FALSE(send.contains("flags"));
}

// Feeds the sheet a hand-built intent, so no screenshot or permission is involved; the picture's
// path is only text that the fakes record.
TEST_F(SocialSession, TheDesktopShareSheetShowsThePictureItsFolderAndCopiesTheText)
{
    laterStart();
    // The sheet starts hidden, so a search among active objects alone would not find it.
    pm::GameObject* holder = engine().findIncludingInactive("Canvas/Panels/ShareSheet");
    ASSERT_NE(holder, nullptr);
    auto* sheet = holder->getComponent<ShareSheetPanel>();
    pm::AndroidIntent send;
    send.action = pm::AndroidIntent::kActionSend;
    // The text is left empty on purpose for the copy button, which then has to fall back to the
    // subject.
    send.extras = {
        {std::string(pm::AndroidIntent::kExtraSubject), "#pellowmere"},
        {std::string(pm::AndroidIntent::kExtraText), ""},
        {std::string(pm::AndroidIntent::kExtraStream), "file:///home/p/data/brevan_screenshot.png"}};
    // The sheet is given the wrapped form, so it takes its title from the chooser and the picture
    // and text from the send intent inside.
    sheet->Show(pm::createChooser(send, "Select sharing app"));
    run("frames 1\n");
    ASSERT_TRUE(shown("Canvas/Panels/ShareSheet"));
    EXPECT_EQ(component("Canvas/Panels/ShareSheet/Card/TitleText", "Text").at("text"), "Select sharing app");

    run("press Canvas/Panels/ShareSheet/Card/OpenPictureButton\nframes 3\n"
        "press Canvas/Panels/ShareSheet/Card/OpenFolderButton\nframes 3\n"
        "press Canvas/Panels/ShareSheet/Card/CopyTextButton\nframes 3\n");
    const json targets = services().at("sharing").at("targets");
    // One entry for each button, in the order pressed: picture, folder, copy.
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[0].at("value"), "file:///home/p/data/brevan_screenshot.png");
    EXPECT_EQ(targets[1].at("value"), "file:///home/p/data/");
    EXPECT_EQ(targets[2].at("what"), "copy");
    EXPECT_EQ(targets[2].at("value"), "#pellowmere"); // no text of its own: the hashtag
    EXPECT_EQ(component("Canvas/Panels/ShareSheet/Card/StatusText", "Text").at("text"), "Text copied");

    run("press Canvas/Panels/ShareSheet/Card/CloseButton\nframes 3\n");
    EXPECT_FALSE(shown("Canvas/Panels/ShareSheet"));
}

} // namespace
