// The permission plugin's fake (what the player answers, "never ask again" remembered, the
// system settings' grant and withdrawal), the desktop's plugin, and the file addresses the
// desktop's share sheet shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/fake_permissions.h"
#include "platform/services/fake_share_targets.h"
#include "platform/services/permissions_desktop.h"
#include "platform/services/share_targets.h"

namespace {

using pm::FakePermissions;

struct Answers
{
    std::vector<std::string> got;
    pm::PermissionCallbacks callbacks()
    {
        pm::PermissionCallbacks c;
        c.granted = [this](const std::string& p) { got.push_back("granted " + p); };
        c.denied = [this](const std::string& p) { got.push_back("denied " + p); };
        c.deniedAndDontAskAgain = [this](const std::string& p) { got.push_back("never " + p); };
        return c;
    }
};

TEST(FakePermissionsTest, EachAnswerCallsItsOwnCallbackAndOnlyAllowGrants)
{
    const std::string storage(pm::kWriteExternalStorage);
    FakePermissions p;
    Answers a;
    EXPECT_FALSE(p.isGranted(storage));
    p.setAnswer(FakePermissions::Answer::Deny);
    p.request(storage, a.callbacks());
    EXPECT_FALSE(p.isGranted(storage));
    p.setAnswer(FakePermissions::Answer::Allow);
    p.request(storage, a.callbacks());
    EXPECT_TRUE(p.isGranted(storage));
    // Granted: asking again answers at once without a dialog, whatever the player would say.
    p.setAnswer(FakePermissions::Answer::Deny);
    p.request(storage, a.callbacks());
    EXPECT_EQ(a.got,
              (std::vector<std::string>{"denied " + storage, "granted " + storage, "granted " + storage}));
    ASSERT_EQ(p.requests().size(), 3u);
    EXPECT_TRUE(p.requests()[1].asked);
    EXPECT_FALSE(p.requests()[2].asked);
    EXPECT_EQ(p.checks().size(), 3u);
}

TEST(FakePermissionsTest, NeverAskAgainIsRememberedUntilTheSettingsChangeIt)
{
    FakePermissions p;
    Answers a;
    p.setAnswer(FakePermissions::Answer::DenyForever);
    p.request("camera", a.callbacks());
    p.setAnswer(FakePermissions::Answer::Allow);
    p.request("camera", a.callbacks()); // not asked: refused at once
    EXPECT_EQ(a.got, (std::vector<std::string>{"never camera", "never camera"}));
    EXPECT_FALSE(p.requests()[1].asked);

    // Withdrawing in the settings forgets the refusal: the player is asked again.
    p.setGranted("camera", false);
    p.request("camera", a.callbacks());
    EXPECT_EQ(a.got.back(), "granted camera");
    // A callback left unset is simply not called.
    p.setGranted("camera", false);
    p.setAnswer(FakePermissions::Answer::Deny);
    p.request("camera", {});
    EXPECT_EQ(a.got.size(), 3u);
}

TEST(DesktopPermissionsTest, EverythingIsGrantedAndARequestIsAllowedAtOnce)
{
    pm::DesktopPermissions p;
    Answers a;
    EXPECT_TRUE(p.isGranted(pm::kWriteExternalStorage));
    p.request("anything", a.callbacks());
    EXPECT_EQ(a.got, std::vector<std::string>{"granted anything"});
}

TEST(ShareTargetsTest, OnlyAbsoluteFileAddressesWithoutBlanksAreShown)
{
    struct Case
    {
        const char* uri;
        bool ok;
        const char* folder;
    };
    const Case cases[] = {
        {"file:///home/p/shot.png", true, "file:///home/p/"},
        {"file:///shot.png", true, "file:///"},
        {"file:///home/p/my%20shot.png", true, "file:///home/p/"},
        {"file:///home/p/my shot.png", false, ""},
        {"file://relative/shot.png", false, ""},
        {"file://", false, ""},
        {"https://example.com/shot.png", false, ""},
        {"content://com.pellowmere.game.provider/files/shot.png", false, ""},
        {"", false, ""},
    };
    pm::FakeShareTargets fake;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.uri);
        std::string why;
        EXPECT_EQ(pm::isFileUri(c.uri, &why), c.ok) << why;
        EXPECT_EQ(pm::folderUriOf(c.uri), c.folder);
        EXPECT_EQ(fake.openFile(c.uri), c.ok);
    }
    EXPECT_EQ(fake.calls().size(), std::size(cases)); // refused ones recorded too
}

} // namespace
