// The unlock panel: the reward moment of an unlock. A gift box drops in with the price, the
// player's press pays for the picked item (unlocked and equipped at once, the price out of
// the wallet), then the box shakes, shrinks, grows and bursts behind the white flash, the
// item shows with confetti and sun rays, and after five seconds the shop opens with it ON.
#pragma once

#include "core/shop_item_struct.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/seq/sequence.h"

namespace pm {
class Image;
class Text;
} // namespace pm

class GameScene;

class UnlockPanelScript : public pm::Behaviour<UnlockPanelScript>
{
public:
    // --- designer data ---
    pm::Ref<pm::Text> m_UnlockText; // "Unlock new\nitem!", then "Unlocked\n<name>!"
    pm::Ref<pm::Text> m_AmountTxt;  // the price of this unlock
    pm::Ref<pm::Image> m_unlockedItemImage;
    pm::Ref<pm::GameObject> m_UnlockConfetti;
    pm::Ref<pm::GameObject> m_giftBoxObj;
    pm::Ref<pm::GameObject> m_sunRays;
    pm::Ref<pm::GameObject> m_unlockBtn; // its button calls ButtonCallback(0)

    // Starts the panel's flow for the scene controller's picked item.
    void startUnlockSequence() { startSequence("UnlockSequence", UnlockSequence()); }
    // 0 is the press that pays; other indexes, and a press before the offer, do nothing.
    void ButtonCallback(int _getIndex);
    // The scene controller the panel pays through; set by the scene content.
    void setScene(GameScene& scene);

    bool canUnlock() const { return m_canUnlock; }
    bool giftBoxRotating() const { return m_giftBoxRotate; }
    float rotationRandom() const { return m_rotationRandom; }
    int currentUnlockIndex() const { return m_currentUnlockIndex; }

    const char* typeName() const override { return "UnlockPanelScript"; }

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    pm::Sequence UnlockSequence();
    void TweenTopText();
    GameScene* scene() const;

    bool m_canUnlock = false;
    pm::Vec2 m_NormalGiftBoxPos;
    bool m_isInit = false;
    bool m_giftBoxRotate = false;
    float m_rotationRandom = 8;
    int m_currentUnlockIndex = 0;
    pm::Ref<GameScene> m_scene;
};
