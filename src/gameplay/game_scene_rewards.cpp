// The game scene's reward and game-services operations, bound to buttons of its screens.
#include "core/z_audio_mgr.h"
#include "gameplay/game_scene.h"
#include "platform/scene/engine.h"
#include "platform/tween/tween.h"

namespace {

void call(const std::function<void()>& link)
{
    if (link) link();
}

void playClip(const pm::AudioClipPtr& clip)
{
    if (!clip) return;
    if (ZAudioMgr* audio = ZSingleton<ZAudioMgr>::Instance()) audio->PlaySFX(clip);
}

constexpr const char* kPlacement = "rewardedVideo";

} // namespace

void GameScene::ShowReward()
{
    // Scheduled whether or not a reward is shown, so the level is set up again two seconds later
    // even when the link is unconnected.
    pm::Tween::delayedCall(gameObject(), 2.0f, [this] { SetupLevel(); });
    call(links.showReward);
    playClip(m_audioButton);
}

void GameScene::ShowRewardedVideo()
{
    if (pm::VideoAds* ads = pm::videoAds(engine()))
    {
        pm::ShowOptions options;
        // The result can arrive after the scene has gone, so the callback holds a reference and
        // does nothing once it is empty.
        options.resultCallback = [ref = pm::Ref<GameScene>(*this)](pm::ShowResult result) {
            if (GameScene* self = ref.get()) self->AdCallbackhanler(result);
        };
        ads->Show(kPlacement, std::move(options));
    }
    // Hidden even when there is no ad service, so one press uses up the offer.
    if (m_objectWatchVideo) m_objectWatchVideo->setActive(false);
    playClip(m_audioButton);
}

// A video watched to the end continues the run with its score; any other result sets up the level
// after one second.
void GameScene::AdCallbackhanler(pm::ShowResult result)
{
    // Nothing is paid on this path.
    if (result == pm::ShowResult::Finished)
        ContinueLevel();
    else
        pm::Tween::delayedCall(gameObject(), 1.0f, [this] { SetupLevel(); });
}

void GameScene::OpenLeaderboard()
{
    call(links.openLeaderboard);
}

void GameScene::OpenAchievements()
{
    call(links.openAchievements);
}
