// The game scene's social buttons: the maker's pages, the share button and the scene's own
// screenshot share.
#include "core/z_analytics.h"
#include "core/z_audio_mgr.h"
#include "core/z_game_mgr.h"
#include "gameplay/game_scene.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/services/android_bridge.h"
#include "platform/services/data_folder.h"
#include "platform/services/permissions.h"
#include "platform/services/screen_capture.h"
#include "platform/services/url_opener.h"

namespace {

// This one name both starts the wait in ShareScreenshotWithText and stops it in
// ShareScreenshotRoutine, so the two calls must keep sharing it.
constexpr const char* kWriteCheck = "ScreenshotWriteCheck";

void playClip(const pm::AudioClipPtr& clip)
{
    if (!clip) return;
    if (ZAudioMgr* audio = ZSingleton<ZAudioMgr>::Instance()) audio->PlaySFX(clip);
}

ZAnalytics* analytics()
{
    return ZSingleton<ZAnalytics>::Instance();
}

// The game manager's address of that field, opened; nothing without a game manager or address.
void openConfigured(pm::Engine& engine, std::string ZGameMgrConfig::*field)
{
    // The pointer names a ZGameMgrConfig member but is applied to a ZGameMgr, which works only
    // while the manager derives from the config type.
    const ZGameMgr* mgr = ZGameMgr::instance;
    // The null test must stand first, since the second half already reads through mgr.
    if (!mgr || (mgr->*field).empty())
    {
        pm::Log::warning("GameScene: no address is configured for that button");
        return;
    }
    pm::urlOpener(engine).open(mgr->*field);
}

} // namespace

void GameScene::FollowUs()
{
    // A missing address only logs a warning and returns, so the click sound below is heard either
    // way.
    openConfigured(engine(), &ZGameMgrConfig::FOLLOWUS_URL_ANDROID);
    playClip(m_audioButton);
}

void GameScene::LikeUs()
{
    openConfigured(engine(), &ZGameMgrConfig::LIKEUS_URL_ANDROID);
    playClip(m_audioButton);
}

void GameScene::RateUs()
{
    openConfigured(engine(), &ZGameMgrConfig::RATEUS_URL_ANDROID);
    // The event counts presses: it is sent even when no address could be opened.
    if (ZAnalytics* a = analytics()) a->SendRateUsButton();
}

void GameScene::MoreGames()
{
    openConfigured(engine(), &ZGameMgrConfig::MOREGAMES_URL_ANDROID);
    playClip(m_audioButton);
    if (ZAnalytics* a = analytics()) a->SendMoreGamesButton();
}

void GameScene::SharePhoto()
{
    if (ZAnalytics* a = analytics()) a->SendShareButton();
    pm::Permissions& plugin = pm::permissions(engine());
    if (plugin.isGranted(pm::kWriteExternalStorage))
    {
        // An unset link makes the press do nothing; the return below still keeps the permission
        // request from following.
        if (links.share) links.share();
        return;
    }
    pm::PermissionCallbacks callbacks;
    // The answer can arrive after the scene is gone, so the callback holds a Ref and tests it. A
    // grant calls SharePhoto again, which then takes the granted branch.
    callbacks.granted = [ref = pm::Ref<GameScene>(*this)](const std::string&) {
        if (GameScene* self = ref.get()) self->SharePhoto();
    };
    plugin.request(pm::kWriteExternalStorage, std::move(callbacks)); // a refusal does nothing
}

void GameScene::ShareScreenshotWithText(const std::string& text)
{
    // Text and path go into members because the share happens later, in a sequence that takes no
    // arguments. A second call before that share replaces both.
    m_screenshotText = text;
    // The path, the capture and the file check must all use ScreenshotName, or the wait would look
    // for a file that is not the one attached.
    m_screenshotPath = pm::dataFolder(engine()).path().string() + "/" + ScreenshotName;
    pm::screenCapture(engine()).capture(ScreenshotName);
    startSequence(kWriteCheck, ScreenshotWriteCheck());
}

pm::Sequence GameScene::ScreenshotWriteCheck()
{
    // The file's presence is the only sign that the capture is done. The test comes before the
    // first wait and then every half second, so a file written after 0.6 s is noticed at about 1.0
    // s. There is no time limit.
    while (!pm::dataFolder(engine()).fileExists(ScreenshotName))
        co_await pm::Wait::seconds(0.5f);
    ShareScreenshotRoutine();
}

void GameScene::ShareScreenshotRoutine()
{
    const std::string hashtag = ZGameMgr::instance ? ZGameMgr::instance->GAME_HASHTAG : std::string();
    AndroidShare(m_screenshotText, m_screenshotPath, "", hashtag);
    // This runs inside the very sequence it stops, so the stop comes last, after the share has
    // been handed over.
    stopSequence(kWriteCheck);
}

void GameScene::AndroidShare(const std::string& text, const std::string& path, const std::string& url,
                             const std::string& hashtag)
{
    (void)url; // this share always attaches the file
    pm::AndroidIntent intent;
    intent.action = pm::AndroidIntent::kActionSend;
    intent.extras.emplace_back(pm::AndroidIntent::kExtraStream, "file://" + path);
    intent.type = "image/png";
    intent.extras.emplace_back(pm::AndroidIntent::kExtraText, text);
    pm::AndroidBridge& bridge = pm::androidBridge(engine());
    // The hashtag travels with the chooser, not in the text extra. The intent is moved from here
    // and must not be used afterwards.
    if (!bridge.startActivity(pm::createChooser(std::move(intent), hashtag)))
        pm::Log::warning("Sharing: the platform started no activity");
}
