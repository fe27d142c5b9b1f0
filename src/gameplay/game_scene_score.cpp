// The scene template's score-and-miss operations: a popped message, a miss with its results
// screen, the score, the best score, continuing after a video, play and the mode select.
// The egg game's own flow calls none of them; controls bind them by name.
#include <array>
#include <string>

#include "core/pref_keys.h"
#include "core/z_analytics.h"
#include "core/z_audio_mgr.h"
#include "core/z_camera_mgr.h"
#include "core/z_game_mgr.h"
#include "core/z_object_mgr.h"
#include "gameplay/game_scene.h"
#include "gameplay/scene_refs.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/render2d/camera.h"
#include "platform/render2d/trail_renderer.h"
#include "platform/scene/engine.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"

using pm::Prefs;
using scene_refs::objectOf;
using scene_refs::setActive;

namespace {

// Die draws from these using the array's own size, so adding or removing a word needs only the 14
// changed to match.
constexpr std::array<const char*, 14> kMissExclamations = {
    "Miss!",    "Woops!", "Oh no!", "No!",  "Argh!",   "Nooo!", "Ow!",
    "Too Bad!", "D'oh!",  "Ouch!",  "Aww!", "Almost!", "Bam!",  "Pow!",
};

void playClip(const pm::AudioClipPtr& clip)
{
    if (!clip) return;
    if (ZAudioMgr* audio = ZSingleton<ZAudioMgr>::Instance()) audio->PlaySFX(clip);
}

void setText(const pm::Ref<pm::Text>& label, const std::string& text)
{
    if (pm::Text* t = label.get()) t->setText(text);
}

void setColour(const pm::Ref<pm::Text>& label, pm::Color colour)
{
    if (pm::Text* t = label.get()) t->setColor(colour);
}

// Swells once by 0.2 and comes back: two ping-pong legs of 0.2 s, ease-in-out cubic.
void pop(pm::Transform& t)
{
    // The target is worked out from the scale at the moment of the call, so popping something
    // still swollen would swell it further. popMessage therefore resets the scale first.
    pm::Tween::scale(t, t.localScale() + pm::Vec3{0.2f, 0.2f, 0.2f}, 0.2f)
        .loops(2)
        .pingPong()
        .ease(pm::Ease::Cubic, pm::EaseDir::InOut);
}

void setTrailTime(const pm::Ref<pm::GameObject>& holder, float seconds)
{
    if (pm::GameObject* o = holder.get())
        if (auto* trail = o->getComponent<pm::TrailRenderer>()) trail->setTime(seconds);
}

void clearTrail(const pm::Ref<pm::GameObject>& holder)
{
    if (pm::GameObject* o = holder.get())
        if (auto* trail = o->getComponent<pm::TrailRenderer>()) trail->clear();
}

ZAnalytics* analytics()
{
    return ZSingleton<ZAnalytics>::Instance();
}

} // namespace

// Restarts the swell from a fixed scale of 0.5, so the message goes to 0.7 and back however often
// it is called. The earlier tween is cancelled first, or it would keep writing its own scale over
// the reset.
void GameScene::popMessage()
{
    pm::GameObject* message = objectOf(m_textMiss);
    if (!message) return;
    pm::Tween::cancel(*message);
    message->transform().setLocalScale({0.5f, 0.5f, 1});
    pop(message->transform());
}

// The type picks the message colour by position in the colour list; a type outside the list leaves
// the previous colour in place.
void GameScene::ShowMessage(const std::string& text, int type)
{
    setActive(m_textMiss, true);
    setText(m_textMiss, text);
    popMessage();
    if (type >= 0 && static_cast<size_t>(type) < m_listMessageColors.size())
        setColour(m_textMiss, m_listMessageColors[static_cast<size_t>(type)]);
    // The label is held by reference, so the delayed call does no harm if it has been destroyed in
    // the meantime.
    pm::Tween::delayedCall(gameObject(), 1.5f,
                           [ref = pm::Ref<pm::Text>(m_textMiss)] { setActive(ref, false); });
    // Type 2 is the success colour that LevelMode_ShowSuccess also uses, and here it brings the
    // reward sound with it.
    if (type == 2) playClip(m_audioReward);
}

// Uses the same label as a miss but sets no timer, so the message stays until something else hides
// it, as ContinueLevel does with its parent object.
void GameScene::LevelMode_ShowSuccess()
{
    setActive(m_objectMiss, true);
    setText(m_textMiss, "Success!");
    popMessage();
    if (m_listMessageColors.size() > 2) setColour(m_textMiss, m_listMessageColors[2]);
    playClip(m_SndLevelFinishedApplause);
}

// Starts a chain of timed steps: the miss is shown and recorded now, missFollowUp runs one second
// later, and ShowResultsScreen one second after that.
void GameScene::Die()
{
    // A second miss during the results would count another attempt and start a second chain, so it
    // is ignored.
    if (m_eState == GAME_STATE::RESULTS) return;
    const std::string mode = "mode" + std::to_string(m_currentMode);

    setColour(m_textScore, m_colorTextMiss);
    setActive(m_objectMiss, true);
    setActive(m_objectWatchVideo, false);
    if (ZAnalytics* a = analytics()) a->SendLevelFail(mode, m_currentLevel, m_currentScore);

    const int pick = engine().random().range(0, static_cast<int>(kMissExclamations.size()));
    setText(m_textMiss, kMissExclamations[static_cast<size_t>(pick)]);
    popMessage();
    if (!m_listMessageColors.empty()) setColour(m_textMiss, m_listMessageColors[0]);

    if (FDGamesceneInstance* hook = m_scriptGamesceneInstance.get()) hook->Gamescene_Die();
    setScoreText(m_currentScore);
    if (ZCameraMgr* camera = ZCameraMgr::instance) camera->DoShake();
    if (m_audioDie)
        if (ZAudioMgr* audio = ZSingleton<ZAudioMgr>::Instance())
            audio->PlaySFX(m_audioDie, engine().random().range(0.8f, 1.2f));

    // From here on Score and Die both return at once, until another operation moves the state on.
    m_eState = GAME_STATE::RESULTS;
    Prefs::SetInt(PrefKeys::Hit.text, m_currentHits);
    setText(m_textHitResults,
            std::to_string(m_currentHits) + "/" + std::to_string(GetCurrentShopPrice()) + m_stringSuffix);
    trySetHighScore();
    if (ZAnalytics* a = analytics())
        a->SendEarnCoinsEvent(mode, static_cast<float>(m_currentLevel - m_currentScore));

    // Two counts are kept: one over all modes and one under a key of the current mode. The text
    // shows the second, so a stored 4 becomes "TRIES 5".
    ++m_currentAttempts;
    Prefs::SetInt(PrefKeys::attempts.text, m_currentAttempts);
    const std::string modeAttempts = PrefKeys::Attempts.at(m_currentMode);
    const int tries = Prefs::GetInt(modeAttempts) + 1;
    Prefs::SetInt(modeAttempts, tries);
    setColour(m_textTries2, m_colorTextCorrect);
    setText(m_textTries2, "TRIES " + std::to_string(tries));

    // The trails are shortened to 0.2 s here and wiped in missFollowUp a second later.
    setTrailTime(m_objectCharTrail1, 0.2f);
    setTrailTime(m_objectCharTrail2, 0.2f);
    pm::Tween::delayedCall(gameObject(), 1.0f, [this] { missFollowUp(); });
}

void GameScene::missFollowUp()
{
    if (pm::GameObject* score = objectOf(m_textScore))
    {
        pm::Transform& t = score->transform();
        // The move is relative to where the score stands, while the scale that follows is a fixed
        // value.
        pm::Tween::moveLocal(t, t.localPosition() + pm::Vec3{35, -9, 0}, 0.1f);
        pm::Tween::scale(t, {1.25f, 1.25f, 0}, 0.1f);
    }
    playClip(m_audioButton);
    clearTrail(m_objectCharTrail1);
    clearTrail(m_objectCharTrail2);
    pm::Tween::delayedCall(gameObject(), 1.0f, [this] { ShowResultsScreen(); });
}

// Null when there is no game manager or the mode has no row. The callers handle that themselves:
// trySetHighScore logs it and GetBestScore answers 0.
const LeaderboardData* GameScene::currentLeaderboard() const
{
    const ZGameMgr* mgr = ZGameMgr::instance;
    if (!mgr || m_currentMode < 0 || static_cast<size_t>(m_currentMode) >= mgr->m_listLeaderboard.size())
        return nullptr;
    return &mgr->m_listLeaderboard[static_cast<size_t>(m_currentMode)];
}

void GameScene::trySetHighScore()
{
    const LeaderboardData* row = currentLeaderboard();
    if (!row)
    {
        pm::Log::error("GameScene: no leaderboard row for mode " + std::to_string(m_currentMode) +
                       "; the best score is not kept");
        return;
    }
    // Equalling the best is not a new best: with 10 stored, a score of 10 returns here and 11 goes
    // on. An unset entry reads as 0, so a first score of 0 is not stored either.
    if (Prefs::GetInt(row->saveName) >= m_currentScore) return;
    pm::Log::warning("New High Score!");
    Prefs::SetInt(row->saveName, m_currentScore);
    Prefs::Save();
    m_currentLevel = m_currentScore;
    // Posts the value just stored, to the leaderboard named in the row of the current mode.
    if (links.postScoreTo) links.postScoreTo(Prefs::GetInt(row->saveName), row->leaderboardAndroid);
}

int GameScene::GetBestScore() const
{
    const LeaderboardData* row = currentLeaderboard();
    return row ? Prefs::GetInt(row->saveName) : 0;
}

// Takes the first of three ways on: offer an unlock when the purse covers the price, show a reward
// when one is ready, or set up the level at once.
void GameScene::ShowResultsScreen()
{
    // A price list that has run out offers no unlock: the purse is never "enough" for nothing.
    const bool priced =
        m_currentPurchaseCount >= 0 && static_cast<size_t>(m_currentPurchaseCount) < m_listPrices.size();
    // The stored purchase count must also be below the number of characters less one: with 20
    // characters the offer is made up to a stored count of 18.
    if (priced && m_currentHits >= GetCurrentShopPrice() &&
        Prefs::GetInt(PrefKeys::currentPurchaseCount.text) < static_cast<int>(m_listShopBirds.size()) - 1)
    {
        playClip(m_audioReward);
        setActive(m_objectReadyUnlock, true);
        if (pm::GameObject* badge = m_objectReadyUnlock.get()) pop(badge->transform());
        // This way does not call SetupLevel; after the badge has shown for two seconds, the unlock
        // link takes over.
        pm::Tween::delayedCall(gameObject(), 2.0f, [this] {
            if (links.showUnlock) links.showUnlock();
        });
        return;
    }
    // Score sets m_currentLevel to the score, so after scoring this asks for 4 points or more. The
    // link is tested before it is called, because calling an empty one throws.
    if (m_currentLevel > 3 && links.willShowRewardSuccess && links.willShowRewardSuccess())
    {
        if (links.showRewardSuccess) links.showRewardSuccess();
        playClip(m_audioReward);
        pm::Tween::delayedCall(gameObject(), 2.5f, [this] { SetupLevel(); });
        return;
    }
    SetupLevel();
}

// The hook runs before the points are added, so it still sees the old score. m_currentLevel then
// follows the new total: 7 plus 2 leaves both at 9.
void GameScene::Score(int points)
{
    if (m_eState == GAME_STATE::RESULTS) return;
    if (FDGamesceneInstance* hook = m_scriptGamesceneInstance.get()) hook->Gamescene_Score();
    m_currentScore += points;
    setScoreText(m_currentScore);
    m_currentLevel = m_currentScore;
}

// Picks the run up again after a miss. The score is kept and shown rather than cleared, which is
// what sets this apart from starting a fresh level.
void GameScene::ContinueLevel()
{
    if (ZObjectMgr* pool = ZSingleton<ZObjectMgr>::Instance()) pool->ResetAll();
    if (!m_listButtons.empty()) setActive(m_listButtons[0], true);
    setText(m_textLevel, "Continue");
    setText(m_textScore, std::to_string(m_currentScore));
    setColour(m_textLevel, m_colorTextSuccess);
    setColour(m_textScore, m_colorTextSuccess);
    setActive(m_objectMiss, false);
    setActive(m_textHitResults, true);
    setActive(m_objectTarget, false);
    setActive(m_objectTutorial, true);
    playClip(m_audioButton);
    if (ZAnalytics* a = analytics()) a->SendSkipComplete();
    // Leaving RESULTS is what lets Score and Die take effect again.
    m_eState = GAME_STATE::START;
}

void GameScene::Play()
{
    m_eState = GAME_STATE::IDLE;
    setColour(m_textScore, m_colorTextCorrect);
    playClip(m_audioButton);
    setActive(m_objectTopBar, false);
    setActive(m_objectEarned, false);
    setActive(m_objectNoInternet, false);
}

void GameScene::ShowModeSelect()
{
    // The character shop is closed first, so the two screens are not up together.
    if (scene_refs::isActiveSelf(m_objectShop)) setActive(m_objectShop, false);
    setActive(m_objectModeSelect, true);
    m_eState = GAME_STATE::START;
    playClip(m_audioButton);
}

void GameScene::CloseModeSelect()
{
    // The screen goes away too: left up, its dim would hold every touch of the game.
    setActive(m_objectModeSelect, false);
    m_eState = GAME_STATE::IDLE;
    // These are the three roots that ShowShop hides. The mode select may have been opened from the
    // shop, so they are switched back on here.
    setActive(m_rootUIScore, true);
    setActive(m_rootUIBestScore, true);
    setActive(m_rootMain, true);
    // With the character shop the roots are the egg screen it hides; the score screens come too.
    for (const pm::Ref<pm::GameObject>* screen : {&m_objectScoreUI, &m_objectBestScoreUI, &m_objectMainUI})
        setActive(*screen, true);
    SetupLevel();
    playClip(m_audioButton);
}

void GameScene::Resume()
{
    if (ZGameMgr* mgr = ZGameMgr::instance) mgr->Resume();
    playClip(m_audioButton);
}

void GameScene::ResetCamera()
{
    ZCameraMgr* shake = ZCameraMgr::instance;
    if (!shake) return;
    pm::GameObject& holder = shake->gameObject();
    if (auto* camera = holder.getComponent<pm::Camera>()) camera->setOrthographicSize(140);
    // A camera tween still running would overwrite the position set below, so it is stopped first.
    pm::Tween::cancel(holder);
    // The camera stands 42 to the left of the character, at a fixed height and depth: a character
    // at x 100 puts it at 58. Without a character it goes to -42.
    const float x = m_scriptCharacter ? m_scriptCharacter->transform().position().x : 0.0f;
    holder.transform().setPosition({x - 42, 36.78f, -254});
}

// Writes the score and its shadow together so that the two never show different numbers.
void GameScene::setScoreText(int value)
{
    const std::string text = std::to_string(value);
    setText(m_textScore, text);
    setText(m_textScoreShadow, text);
}
