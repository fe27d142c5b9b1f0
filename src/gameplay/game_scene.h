// The game scene's controller: publishes itself, starts the scene-wide managers,
// prepares the shop keys, and hands the gameplay to the current per-mode hook (the egg
// controller). Other parts reach the scene's panels, texts and wallet through `instance`.
#pragma once

#include <string>
#include <vector>

#include "core/leaderboard_data.h"
#include "core/shop_bird.h"
#include "core/shop_item_struct.h"
#include "gameplay/fd_character.h"
#include "gameplay/fd_gamescene_instance.h"
#include "gameplay/game_constants.h"
#include "gameplay/game_scene_char_shop.h"
#include "gameplay/game_scene_links.h"
#include "gameplay/game_state.h"
#include "platform/audio/audio_clip.h"
#include "platform/math/vec.h"
#include "platform/render2d/shader.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_instance.h"
#include "platform/seq/sequence.h"
#include "platform/services/video_ads.h"

namespace pm {
class Text;
class Image;
class GraphicRaycaster;
class RectTransform;
} // namespace pm

class KD_GameScene;
class CustomHeaderObj;
class WelcomeScreenObj;
class ShopPanelScript;
class UnlockPanelScript;
class MinigameController;

class GameScene : public pm::Behaviour<GameScene>, public GameSceneCharShopFields
{
public:
    // The scene's controller while it exists; nullptr once it is destroyed.
    static inline pm::SceneInstance<GameScene> instance;

    // --- designer data: the hooks, templates, panels and labels of the scene ---
    std::vector<pm::Ref<FDGamesceneInstance>> m_listGamesceneInstance; // [0] is the egg controller
    pm::Ref<FDGamesceneInstance> m_scriptGamesceneInstance;
    GAME_STATE m_eState = GAME_STATE::START;
    pm::Ref<pm::GameObject> m_objectWatchVideo;
    pm::Ref<pm::GameObject> m_fallingCoinObj;      // named "FallingCoin"
    pm::Ref<pm::GameObject> m_fallingCoinLikesObj; // named "fallingCoinLikes"
    pm::Ref<pm::GameObject> m_fallingCoinGetPar;   // named "FallingCoinGetPar"
    pm::Ref<pm::GameObject> m_HeartLikeGetPar;     // named "HeartLikeGetPar"
    pm::Ref<pm::Text> m_LevelTxt;
    pm::Ref<pm::Text> m_LikesTxt;
    pm::Ref<CustomHeaderObj> m_CustomHeader;
    pm::Ref<pm::Text> m_newItemUnlockBonusObj;
    pm::Ref<WelcomeScreenObj> m_WelcomeScreenObj;
    pm::Ref<ShopPanelScript> m_shopPanel;
    pm::Ref<UnlockPanelScript> m_unlockPanel;
    pm::Ref<MinigameController> m_MinigameController;
    pm::Ref<pm::GraphicRaycaster> m_MainGraphicRaycaster;
    pm::Ref<pm::GraphicRaycaster> m_TopBarGraphicRaycaster;
    pm::Ref<FDCharacter> m_scriptCharacter;
    bool m_hasNotch = false;
    float m_NotchOffset = 25;
    std::string ScreenshotName = "brevan_screenshot.png";
    std::vector<pm::Shader> m_Shaders;
    pm::Ref<pm::RectTransform> m_ScoreTextParentRect;
    pm::Ref<pm::GameObject> m_objectNoInternet; // the no-internet notice
    pm::AudioClipPtr m_audioButton;             // the button clip of the reward operations

    // --- coin wallet and unlock progress ---
    std::vector<ShopItemStruct> m_shopItems;
    std::vector<int> m_shopUnlockTuning;
    int m_currentCoins = 0;
    int m_unlockedItemsCount = 0;
    int m_toUnlockIndex = 0;
    std::vector<int> m_lockedItemsIndex;
    pm::Ref<pm::Text> m_coinsText;
    pm::Ref<pm::Image> m_coinsPercentageImage;

    // Connection points into later subsystems, set by the scene content.
    GameSceneLinks links;

    // --- operations ---
    void Tovrick_Init();
    void SetupLevel();
    // Play time is passing: no panel open, the egg takes taps, the tutorial is not shown.
    bool isOnGameplayAndPlaying() const;
    // Whether a UI element under an enabled raycaster is at this screen point (pixels).
    bool IsPointerOverUIObject(pm::Vec2 position) const;
    // 0: the shop button, 1: the arcade button; both only while the egg takes taps.
    void GameButtonCallback(int index);
    void CustomHeaderInit(const std::string& text);
    // The colour that "#" + hex parses to (RGB, RGBA, RRGGBB or RRGGBBAA); clear when it does not parse.
    static pm::Color getHexColor(const std::string& hex);
    const pm::Shader* getShader(int index) const;
    pm::GameObject* getScorePanelRect() const;

    // The wallet: adds `_additiveValue` and stores it, or reloads from the store when
    // `_toNormalize`; then refreshes the top bar.
    void UpdateCoins(int _additiveValue, bool _toNormalize);
    // Pops the banner: "BONUS TIME!" or "NEW ITEM AVAILABLE!".
    void newItemBonusUnlockedTxt(bool _isBonus);
    // The next unlock is due: the wallet holds its price and items remain.
    bool unlockDue() const;
    // Starts "UnlockNewItemSequence" unless one runs or the unlock panel is open.
    void startUnlockNewItem();

    std::vector<ShopItemIndexToggler> m_AffectedToggledItems;
    // A copy of the member list of the first equip group that lists `_getIndex` (itself
    // included), or an empty list when no group does.
    std::vector<int> getAffectedIndexes(int _getIndex) const;

    // --- rewards and game services, for UI bindings ---
    // The rewards manager's ShowReward, the level set up again 2 s later, the button clip.
    void ShowReward();
    // A rewarded video straight from the video-ads service, without asking whether it is ready.
    void ShowRewardedVideo();
    // Finished: the level continues at once (ContinueLevel); failed or skipped: it is set up again 1 s later.
    void AdCallbackhanler(pm::ShowResult result);
    // The platform's screens of the high-scores leaderboard and of the achievements.
    void OpenLeaderboard();
    void OpenAchievements();

    // --- score, miss and results (bound to controls; the egg game's own flow calls none) ---
    pm::Ref<pm::Text> m_textMiss; // the pop-up message
    pm::Ref<pm::GameObject> m_objectMiss;
    std::vector<pm::Color> m_listMessageColors; // by message type: 0 miss, 2 success or reward
    pm::Ref<pm::Text> m_textScore, m_textScoreShadow;
    pm::Ref<pm::Text> m_textLevel;      // the caption above the score
    pm::Ref<pm::Text> m_textHitResults; // the purse against the price, on the results screen
    pm::Ref<pm::Text> m_textTries2;     // the tries counter
    pm::Color m_colorTextCorrect, m_colorTextMiss, m_colorTextSuccess;
    pm::AudioClipPtr m_audioDie, m_audioReward, m_SndLevelFinishedApplause;
    pm::Ref<pm::GameObject> m_objectReadyUnlock;
    std::vector<pm::Ref<pm::GameObject>> m_listButtons; // [0] is shown on continue
    pm::Ref<pm::GameObject> m_objectTarget, m_objectTutorial, m_objectTopBar, m_objectEarned;
    pm::Ref<pm::GameObject> m_objectModeSelect;
    pm::Ref<pm::GameObject> m_objectScoreUI, m_objectBestScoreUI,
        m_objectMainUI; // shown on closing the mode select
    // The shop's purse text, the trails, the shop's root, the main interface's roots, the prices and the
    // catalogue are the character shop's fields (GameSceneCharShopFields).

    void ShowMessage(const std::string& text, int type);
    void LevelMode_ShowSuccess();
    // A miss: the score turns the miss colour, an exclamation pops, the camera shakes, the
    // tries are counted and stored, and 2 s later the results screen follows. Nothing in RESULTS.
    void Die();
    // Adds points to the score; nothing in RESULTS.
    void Score(int points);
    // Stores, saves and posts the score when it beats the stored best; nothing otherwise.
    void trySetHighScore();
    int GetBestScore() const;
    void ShowResultsScreen();
    void ContinueLevel();
    void Play();
    void ShowModeSelect();
    void CloseModeSelect();
    void ChangeMode(int) {}
    void ChangeMode() {}
    void Resume();
    void ResetCamera();
    void setScoreText(int value);
    int GetCurrentMode() const { return m_currentMode; }
    int GetMode() const { return m_currentMode; }
    int currentScore() const { return m_currentScore; }
    void currentScore(int value) { m_currentScore = value; }
    int GetScore() const { return m_currentScore; }
    int GetLevel() const { return m_currentLevel; }
    int currentHits() const { return m_currentHits; }
    int currentAttempts() const { return m_currentAttempts; }
    // The best-score row of the current mode (the game manager's leaderboard row), or nullptr.
    const LeaderboardData* currentLeaderboard() const;
    // --- the social buttons, for UI bindings ---
    // The maker's pages through the open-URL service; each but RateUs plays the button clip,
    // RateUs and MoreGames report their analytics hook.
    void FollowUs();
    void LikeUs();
    void RateUs();
    void MoreGames();
    // The share button: its analytics hook, then the follow manager's share when the storage
    // permission is granted. Without it the permission is asked for; allowed, the press is
    // repeated; refused, nothing happens.
    void SharePhoto();
    // A share of its own: the same capture and wait, handed to AndroidShare.
    void ShareScreenshotWithText(const std::string& text);
    pm::Sequence ScreenshotWriteCheck();
    void ShareScreenshotRoutine();
    // A send intent with the file as a plain "file://" address, the text, and the hashtag as
    // the chooser's title (no subject, no read permission granted).
    void AndroidShare(const std::string& text, const std::string& path, const std::string& url,
                      const std::string& hashtag);

    // --- the character shop (game_scene_char_shop.cpp) ---
    int GetCurrentShopPrice() const;
    int GetCurrentCoins() const { return m_currentHits; }
    int GetCurrentSelectedBird() const { return m_currentBird; }
    const ShopBird* GetCurrentShopBird() const;
    int GetCurrentCoinAdd() const { return m_currentCoinAdd; }
    int currentPurchaseCount() const { return m_currentPurchaseCount; }
    // Credits the purse; above 5 the bar grows over 0.6 s with sounds, else at once.
    void AddCoins(int index, bool playSound);
    // Debits the purse and counts a purchase.
    void SpendCoins(int index);
    void ResetCoins();
    void PurchaseItem();
    void BuyBird(int count);
    // Item `count` of the second line, for 250 when the purse holds it and it is not owned.
    void BuyBall(int count);
    void ConfirmBirdPurchase(int count);
    void ConfirmCasinoPurchase(int count);
    // Selects an owned character; a locked one changes nothing but the log.
    void UseBird(int count);
    // Opens the shop scene: browse mode (true) or gift-box mode (false).
    void ShowShop(bool p_isUnlock);
    // The gift-box mode with the box thrown in.
    void ShowUnlock();
    // The unlock popup for a random character not owned.
    void UnlockNewItem();
    // Gives the camera back to the egg screen as it was before the shop scene took it.
    void leaveShopView();
    // Owned means "birdbought" + id reads more than 0.
    static bool isBirdOwned(int id);

    // The egg controller (hook 0), or nullptr.
    KD_GameScene* eggController() const;

    const char* typeName() const override { return "GameScene"; }

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void refreshCoinsDisplay();
    void SetupBird();
    void confirmPurchase(int count, bool pay);
    std::string purseText() const;
    float purseRatio() const;
    void setBarColour(pm::Color c);
    void cameraToShop(float size, pm::Vec3 position);
    pm::Sequence UnlockNewItemSequence();

    void popMessage();
    void missFollowUp();

    int m_currentMode = 0;
    int m_currentScore = 0;
    int m_currentLevel = 0;
    int m_currentAttempts = 0;
    std::string m_stringSuffix;
    std::string m_screenshotText;
    std::string m_screenshotPath;
};
