// The character shop's side of the scene controller: its catalogue, its own purse (apart
// from the coin wallet), the price list by purchase number, the rig the selected character
// wears, and the calls into the shop scene and the unlock popup that the content connects.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/shop_bird.h"
#include "platform/audio/audio_clip.h"
#include "platform/math/vec.h"
#include "platform/scene/game_object.h"

namespace pm {
class Text;
class Light2D;
} // namespace pm

// Calls from the scene controller into the character shop's components (charshop/) and the
// game services, connected by the scene content; an unconnected call does nothing.
struct CharShopLinks
{
    std::function<void(bool)> setupScene;                    // ShopScene::SetupScene(p_isUnlock)
    std::function<void()> selectBird;                        // ShopScene::SelectBird()
    std::function<void(int, int)> showUnlockPopup;           // ZUnlockManager::ShowUnlock(id, price)
    std::function<void(const std::string&)> postAchievement; // game services: unlock an achievement
    // The back key while the shop scene or the popup shows; true when it was theirs.
    std::function<bool()> backKey;
};

// The fields of the character shop, in the order the scene controller declares them.
struct GameSceneCharShopFields
{
    // Roots of the main interface, hidden while the shop shows.
    pm::Ref<pm::GameObject> m_rootUIScore, m_rootUIBestScore, m_rootMain;
    std::vector<ShopBird> m_listShopBirds;                       // the catalogue; an id is an index
    std::vector<pm::Ref<pm::GameObject>> m_listCharacterObjects; // each character's model, by id
    pm::Ref<pm::GameObject> m_objectFullBar;                // purse bar: x scale = purse / price, at most 1
    pm::AudioClipPtr m_audioCoin;                           // purse change
    pm::Ref<pm::Text> m_textHit, m_textHit2;                // "purse/price"
    pm::Ref<pm::Text> m_textMeshCoin, m_textMeshCoinShadow; // last amount, "+6"
    std::vector<int> m_listPrices;                          // price of each purchase, by purchase number
    int m_currentHits = 0;                                  // the purse (runtime)
    int m_currentBird = 0;                                  // selected character id (runtime)
    int m_currentPurchaseCount = 0;                         // purchases made (runtime)
    int m_currentCoinAdd = 0;                               // nothing sets it
    pm::Ref<pm::Light2D> m_MainDirectionalLight;
    pm::Ref<pm::GameObject> m_objectShop; // root of the shop scene
    pm::Color m_colorFullBarYellow, m_colorFullBarGain, m_colorFullBarFull;
    pm::AudioClipPtr m_audioAddCoinGain, m_audioAddCoinFull;        // a large credit starts / lands
    pm::Color m_colorCOinYellow;                                    // bar after spending
    pm::Ref<pm::Text> m_textName;                                   // selected character's name
    pm::Ref<pm::GameObject> m_objectCharTrail1, m_objectCharTrail2; // the rig's trails
    pm::Ref<pm::GameObject> m_objectCharParticle;                   // the rig's emitter

    // --- the unlock ceremonies ---
    std::vector<int> m_listItemsToUnlock;          // popup candidates (runtime)
    pm::Ref<pm::GameObject> m_objectChangeModeBtn; // hidden while the popup runs
    pm::AudioClipPtr m_audioThrow;                 // gift box thrown in
    std::vector<int> m_listToRandomUnlock;         // gift-box order, read from position 1 on
    pm::Ref<pm::GameObject> m_objectBox;           // the gift box
    std::string m_achievementFifteenCharacters;    // game-services id of fifteen characters owned

    // The egg screen's camera, kept while the shop scene has it (runtime).
    struct CameraPose
    {
        bool held = false;
        float size = 0;
        pm::Vec3 position;
    } m_eggCamera;

    CharShopLinks charShopLinks;
};
