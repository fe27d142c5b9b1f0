// The coin wallet and the unlock progress of the shop items: coins against the next
// price in the top bar, the new-item banner, the random pick of the next item and its
// hand-over to the unlock panel, which takes the payment; the equip groups' lookup.
#include <algorithm>

#include "core/pref_keys.h"
#include "core/z_audio_mgr.h"
#include "gameplay/game_scene.h"
#include "gameplay/kd_game_scene.h"
#include "gameplay/scene_refs.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using pm::Prefs;

void GameScene::UpdateCoins(int _additiveValue, bool _toNormalize)
{
    if (_toNormalize)
        m_currentCoins = Prefs::GetInt(PrefKeys::currentCoins.text, 0);
    else if (_additiveValue != 0)
    {
        m_currentCoins += _additiveValue;
        Prefs::SetInt(PrefKeys::currentCoins.text, m_currentCoins);
    }
    refreshCoinsDisplay();
}

void GameScene::refreshCoinsDisplay()
{
    const bool allDone = m_unlockedItemsCount >= static_cast<int>(m_shopUnlockTuning.size());
    const int price = allDone ? 0 : m_shopUnlockTuning[static_cast<size_t>(m_unlockedItemsCount)];
    if (pm::Text* t = m_coinsText.get())
        t->setText(allDone ? std::to_string(m_currentCoins)
                           : std::to_string(m_currentCoins) + "/" + std::to_string(price));
    if (pm::Image* bar = m_coinsPercentageImage.get())
        bar->setFillAmount(
            allDone ? 1.0f
                    : std::clamp(static_cast<float>(m_currentCoins) / static_cast<float>(price), 0.0f, 1.0f));
}

void GameScene::newItemBonusUnlockedTxt(bool _isBonus)
{
    scene_refs::playSfx(AudioEnum::snd_spaceyWoosh);
    pm::Text* banner = m_newItemUnlockBonusObj.get();
    if (!banner) return;
    banner->setText(_isBonus ? "BONUS TIME!" : "NEW ITEM AVAILABLE!");
    pm::GameObject& o = banner->gameObject();
    pm::Tween::cancel(o);
    o.setActive(true);
    pm::Transform& t = o.transform();
    const pm::Vec3 s = t.localScale();
    t.setLocalScale({1, 1, s.z});
    // One pulse: up by 0.2 on every axis and back.
    const pm::Vec3 now = t.localScale();
    pm::Tween::scale(t, {now.x + 0.2f, now.y + 0.2f, now.z + 0.2f}, 0.2f)
        .ease(pm::Ease::Cubic, pm::EaseDir::InOut)
        .pingPong()
        .loops(2);
}

bool GameScene::unlockDue() const
{
    return m_unlockedItemsCount < static_cast<int>(m_shopUnlockTuning.size()) &&
           m_currentCoins >= m_shopUnlockTuning[static_cast<size_t>(m_unlockedItemsCount)];
}

void GameScene::startUnlockNewItem()
{
    // One unlock makes exactly one pick, however many like updates reach the trigger.
    if (isSequenceRunning("UnlockNewItemSequence") || scene_refs::isActiveSelf(m_unlockPanel)) return;
    startSequence("UnlockNewItemSequence", UnlockNewItemSequence());
}

pm::Sequence GameScene::UnlockNewItemSequence()
{
    newItemBonusUnlockedTxt(false);
    if (m_lockedItemsIndex.empty())
    {
        // A price table longer than the catalogue: nothing left to pick.
        if (KD_GameScene* egg = eggController()) egg->setCanCrack(true);
        co_return;
    }
    const int pick = engine().random().range(0, static_cast<int>(m_lockedItemsIndex.size()));
    m_toUnlockIndex = m_lockedItemsIndex[static_cast<size_t>(pick)];
    m_lockedItemsIndex.erase(m_lockedItemsIndex.begin() + pick);
    co_await pm::Wait::seconds(3.0f);

    if (pm::Text* banner = m_newItemUnlockBonusObj.get()) banner->gameObject().setActive(false);
    if (links.startUnlockSequence)
    {
        scene_refs::setActive(m_unlockPanel, true);
        links.startUnlockSequence();
        co_return;
    }
    // A scene without an unlock panel cannot take the payment: the pick goes back, unpaid.
    pm::Log::error("GameScene: no unlock panel to open; item " + std::to_string(m_toUnlockIndex) +
                   " stays locked");
    m_lockedItemsIndex.insert(
        std::lower_bound(m_lockedItemsIndex.begin(), m_lockedItemsIndex.end(), m_toUnlockIndex),
        m_toUnlockIndex);
    if (KD_GameScene* egg = eggController()) egg->setCanCrack(true);
}

std::vector<int> GameScene::getAffectedIndexes(int _getIndex) const
{
    for (const ShopItemIndexToggler& group : m_AffectedToggledItems)
        if (std::find(group.m_affectedIndexes.begin(), group.m_affectedIndexes.end(), _getIndex) !=
            group.m_affectedIndexes.end())
            return group.m_affectedIndexes;
    return {};
}
