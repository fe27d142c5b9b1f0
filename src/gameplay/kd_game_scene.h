// The egg controller: the game scene's one per-mode hook. Every tap is a like; the likes
// total crosses each level's goal, which hatches the egg; every like also fills the fever
// bar, whose full bar leads into the minigame. canCrack is the screen's gate: while it is
// false the egg ignores taps, the bar does not drain and the back key does not quit.
#pragma once

#include <string>
#include <vector>

#include "core/pref_keys.h"
#include "gameplay/fd_gamescene_instance.h"
#include "gameplay/level_struct.h"
#include "platform/math/vec.h"
#include "platform/render2d/sprite.h"
#include "platform/seq/sequence.h"

namespace pm {
class Image;
class ParticleSystem;
class RectTransform;
class SpriteMask;
class SpriteRenderer;
class Text;
class Transform;
} // namespace pm

class DecorationItem;

class KD_GameScene : public pm::Behaviour<KD_GameScene, FDGamesceneInstance>
{
public:
    static constexpr std::string_view m_eggLikesPref = PrefKeys::EggLikes.text;
    static constexpr std::string_view m_currentLevelPref = PrefKeys::CurrentLevel.text;
    static constexpr float kFeverPerTap = 0.015f;

    // --- designer data ---
    pm::Ref<pm::ParticleSystem> m_HeartsParticle;
    pm::Ref<pm::ParticleSystem> m_EggDebrisParticle;
    pm::Ref<pm::ParticleSystem> m_HeartsBkgParticle;
    pm::Ref<pm::GameObject> m_tutorialObject;
    pm::Ref<pm::GameObject> m_whiteScreen;
    pm::Ref<pm::Image> m_HeartImage;
    pm::Ref<pm::Image> m_feverBar;
    std::vector<pm::SpritePtr> m_HeartLikeSprites; // empty, filled
    pm::Ref<pm::RectTransform> m_heartRectTransform;
    pm::Ref<pm::Image> m_LikesPercentageFill;
    pm::Ref<pm::Text> m_LikesTxt;   // the "liked by" line
    pm::Ref<pm::Text> m_reachToTxt; // the goal line, and the cheer line of a hatching
    pm::Ref<pm::SpriteRenderer> m_EggSpriteRenderer;
    pm::Ref<pm::SpriteRenderer> m_faceSpriteRenderer;
    pm::Ref<pm::SpriteRenderer> m_EggCrackSpriteRenderer;
    pm::Ref<pm::SpriteMask> m_EggPartialCrackSprite;
    pm::Ref<pm::Transform> m_sunRayEffect;
    pm::Ref<pm::Transform> m_eggTransform;
    pm::Ref<pm::Transform> m_eggMainParentTransform;
    pm::SpritePtr m_insideEggSprite;
    std::vector<LevelStruct> m_Levels;
    std::vector<pm::SpritePtr> m_crackedPartialEggSprites;    // entries 0, 1 and 3 are shown
    std::vector<pm::SpritePtr> m_EggSprites;                  // one egg picture per level
    std::vector<pm::SpritePtr> m_faceSprites;                 // normal, cracked
    pm::Ref<pm::GameObject> m_trophyTable;                    // the shelf
    std::vector<pm::Ref<pm::GameObject>> m_trophyDecorations; // one per completed egg, in order
    std::vector<pm::Ref<DecorationItem>> m_DecorationItems;   // the slots (refreshed through links)

    bool canCrack() const { return m_canCrack; }
    void setCanCrack(bool value) { m_canCrack = value; }
    int currentLikes() const { return m_currentLikes; }
    int currentLevel() const { return m_currentLevel; }
    bool isCracking() const { return m_isCracking; }

    void Gamescene_Update() override;
    void Gamescene_Setuplevel() override;
    // -1 is one tap; any other value is a likes reward.
    void UpdateLikes(int addValue);
    // The heart shower that follows a likes reward: `amount` heart pulses (with heart
    // particles, without the egg's wobble) 0.02 to 0.05 s apart; it stops at the first pulse
    // due while the egg takes no taps. A likes reward through UpdateLikes starts one of 50.
    void startHeartShower(int amount);
    // Shows the completed eggs' trophies and, in the decoration slots, what is switched on.
    void RefreshDecorations();

    const char* typeName() const override { return "KD_GameScene"; }

private:
    int getEggIndex(int index) const;
    int requiredLikesCount() const;
    bool ifNotLevelMax() const;
    int lastLevel() const { return static_cast<int>(m_EggSprites.size()); }
    pm::SpritePtr setCrackPartialSprite();
    void TapMechanic();
    void CheckIfTouchesAnObject(pm::Vec2 position);
    void refreshLevelTxt();
    void refreshLikesTxt();
    void EmitEffect(bool fromRewards);
    void drainFever();
    void handleBackKey();

    pm::Sequence EggSuccessSequence();
    pm::Sequence ToMinigameSequence();
    pm::Sequence spewHeartsFromWatchAdSequence(int amount);
    pm::Sequence PostToLeaderboardsSequence();
    pm::Sequence RewardsSequence();
    pm::Sequence fallingCoinLikesSequence();

    int m_currentLikes = 0;
    int m_currentLevel = 1;
    bool m_canCrack = false;
    bool m_isCracking = false;
    bool m_isInit = false;
    std::string m_lineBuffer; // the post's lines are built here, so that a like allocates nothing
};
