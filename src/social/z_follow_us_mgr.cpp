// The follow manager's links and its screenshot share.
#include "social/z_follow_us_mgr.h"

#include "core/pref_keys.h"
#include "core/z_game_mgr.h"
#include "platform/log/log.h"
#include "platform/services/data_folder.h"
#include "platform/services/screen_capture.h"
#include "social/social_links.h"
#include "social/z_native_share.h"

namespace {

// The page methods each read their address from the game manager's configuration and do nothing
// while no game manager exists. Sharing takes several steps: the text and path are stored, the
// capture is requested, and a sequence polls the data folder until the file exists, then passes
// the stored values to the share bridge.
const ZGameMgrConfig* config()
{
    return ZGameMgr::instance;
}

} // namespace

void ZFollowUsMgr::start()
{
    isFollowUs = social::createAndRead(PrefKeys::followus.text);
}

void ZFollowUsMgr::MoreGames()
{
    if (const ZGameMgrConfig* c = config())
        social::openPage(engine(), c->MOREGAMES_URL_ANDROID, "more games");
}

void ZFollowUsMgr::LikeUs()
{
    if (const ZGameMgrConfig* c = config()) social::openPage(engine(), c->LIKEUS_URL_ANDROID, "like us");
}

void ZFollowUsMgr::FollowTwitch()
{
    if (const ZGameMgrConfig* c = config())
        social::openPage(engine(), c->FOLLOWTWITCH_URL_ANDROID, "the stream channel");
}

void ZFollowUsMgr::Subscribe()
{
    if (const ZGameMgrConfig* c = config()) social::openPage(engine(), c->SUBSCRIBE_URL_ANDROID, "subscribe");
}

void ZFollowUsMgr::FollowUs()
{
    if (const ZGameMgrConfig* c = config()) social::openPage(engine(), c->FOLLOWUS_URL_ANDROID, "follow us");
}

void ZFollowUsMgr::Share()
{
    ShareScreenshotWithText("");
}

void ZFollowUsMgr::ShareScreenshotWithText(const std::string& text)
{
    // The share happens later, from the sequence, so the text is copied into a member instead of
    // relying on the caller's string. A second call before then replaces both stored values.
    m_screenshotText = text;
    // The path is built from the same folder and name that the write check tests, so the file
    // found is the file shared.
    m_screenshotPath = pm::dataFolder(engine()).path().string() + "/" + ScreenshotName;
    pm::screenCapture(engine()).capture(ScreenshotName);
    startSequence(kWriteCheck, ScreenshotWriteCheck());
}

pm::Sequence ZFollowUsMgr::ScreenshotWriteCheck()
{
    // The data folder answers for plain names only, so a designer's name with a separator
    // never passes (the capture refused it too).
    while (!pm::dataFolder(engine()).fileExists(ScreenshotName))
        co_await pm::Wait::seconds(kWriteCheckInterval);
    ShareScreenshotRoutine();
}

void ZFollowUsMgr::ShareScreenshotRoutine()
{
    pm::Log::info("ShareScreenshotRoutine");
    // Without a game manager the share still goes out, with an empty subject.
    const std::string hashtag = config() ? config()->GAME_HASHTAG : std::string();
    ZNativeShare::Share(m_screenshotText, m_screenshotPath, "", hashtag, "image/png", true,
                        "Select sharing app");
    // When the check itself made this call it is at its last step anyway. The stop matters when
    // this method is called directly while the check is still polling.
    stopSequence(kWriteCheck);
}
