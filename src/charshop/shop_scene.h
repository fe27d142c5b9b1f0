// The character shop's scene: one button per character with its portrait and lock state,
// the selected one's rarity, the browse list that slides up, and the gift-box unlock that
// spins the box by the character coming up, swells, shakes, bursts and hands the new
// character over selected.
#pragma once

#include <vector>

#include "charshop/z_shop_button.h"
#include "platform/audio/audio_clip.h"
#include "platform/math/vec.h"
#include "platform/render2d/sprite.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_instance.h"

namespace pm {
class Text;
class Image;
class ParticleSystem;
class RectTransform;
} // namespace pm

class GameScene;

class ShopScene : public pm::Behaviour<ShopScene>
{
public:
    static inline pm::SceneInstance<ShopScene> instance;

    // --- designer data ---
    pm::Color m_colorBird;      // face of the selected character's button
    pm::Color m_colorNotbought; // face of every other button
    pm::AudioClipPtr m_audioButton, m_audioReward, m_audioCelebrate, m_audioPop, m_audioCharge, m_audioFall;
    pm::Ref<pm::RectTransform> m_objectShopContainer; // the list of character buttons
    pm::Ref<pm::GameObject> m_objectButton;           // browse mode's button
    pm::Ref<pm::GameObject> m_objectButtonUnlock;     // the gift-box unlock button
    pm::Ref<pm::ParticleSystem> m_particleCelebrate;
    std::vector<pm::Ref<ZShopButton>> m_listButtons; // one per character id
    pm::Ref<pm::Text> m_textButtonPrice;
    pm::Ref<pm::Text> m_textRarity;
    pm::Ref<pm::Image> m_imageRarityBadge; // behind the rarity line: rare or epic badge
    pm::SpritePtr m_spriteRare, m_spriteEpic;
    pm::SpritePtr m_spriteLocked, m_spriteUnlocked;
    pm::Ref<pm::Text> m_textName; // the gift-box title
    pm::Ref<pm::GameObject> m_objectFlash;
    pm::Ref<pm::GameObject> m_objectScroll;
    std::vector<pm::SpritePtr> m_portraits; // each character's portrait, by id

    // --- runtime ---
    pm::Vec3 m_NormalShopListPos;
    int currentUnlockedBird = 0; // position reached in the unlock order
    pm::Ref<pm::GameObject> boxObject;
    int unlockCount = 0; // spins left
    float currentTimer = 0;
    float currentTimerUp = 0;
    int currentShopRarity = 0;
    // What the last ceremony did, for the driver and the tests.
    int m_spinsDone = 0;
    int m_extraParticles = 0;
    int m_focusedBird = -1; // the character button the hand-over gave focus to

    void SetupScene(bool p_isUnlock);
    void SelectBird();
    void Back();
    // Pays the next price and runs the gift-box ceremony.
    void UnlockNow();
    // A gift-box ceremony is under way (from the press to the hand-over).
    bool ceremonyRunning() const { return m_ceremony; }
    // Whether the unlock order has a character left to hand out.
    bool hasNextUnlock() const;

    const char* typeName() const override { return "ShopScene"; }

protected:
    void awake() override;
    void onDestroy() override;

private:
    void setRarity(int rarity);
    void showBadge(int rarity);
    void Spin();
    void Swell();
    void HandOver();
    void UnlockNextBird();
    int unlockOrderAt(int position) const;
    // The next position of the order whose character is not owned, or -1.
    int nextUnlockPosition() const;

    float m_boxAngle = 0;
    bool m_ceremony = false;
};
