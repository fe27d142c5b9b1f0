// The game scene controller: creation, first frame, level set-up and the shared helpers.
#include "gameplay/game_scene.h"

#include "core/pref_keys.h"
#include "core/z_audio_mgr.h"
#include "core/z_object_mgr.h"
#include "gameplay/kd_game_scene.h"
#include "gameplay/scene_refs.h"
#include "platform/log/log.h"
#include "platform/math/html_color.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

using pm::Prefs;

using scene_refs::setActive;

namespace {
// Links are optional: calling an empty std::function would throw, so an unset one is skipped.
void call(const std::function<void()>& link)
{
    if (link) link();
}
} // namespace

void GameScene::awake()
{
    // Published first, so that whatever the enableManagers link runs can already reach the scene
    // through instance.
    instance = this;
    engine().time().setTargetFrameRate(60);
    if (ZAudioMgr* audio = ZSingleton<ZAudioMgr>::Instance()) audio->setEnabled(true);
    call(links.enableManagers);
}

// The order matters: pools and shop progress are prepared first, then the hook for the current
// mode is chosen, and only then does SetupLevel() call that hook.
void GameScene::start()
{
    Tovrick_Init();
    call(links.login);
    if (m_objectWatchVideo) m_objectWatchVideo->setActive(false);
    // The negative test comes before the cast, which would turn -1 into a huge index. Outside the
    // list, the hook reference keeps the value it had.
    if (m_currentMode >= 0 && static_cast<size_t>(m_currentMode) < m_listGamesceneInstance.size())
        m_scriptGamesceneInstance = m_listGamesceneInstance[static_cast<size_t>(m_currentMode)];
    else
        pm::Log::error("GameScene: no hook for mode " + std::to_string(m_currentMode));
    m_eState = GAME_STATE::START;
    SetupLevel();
}

void GameScene::update()
{
    if (FDGamesceneInstance* hook = m_scriptGamesceneInstance.get()) hook->Gamescene_Update();
}

void GameScene::onDestroy()
{
    // Cleared only when it still points here, so destroying an older controller does not unpublish
    // a newer one.
    if (instance == this) instance = nullptr;
}

// Meant to run once per controller: the unlocked count and the locked list are added to without
// being cleared, so a second run would count every item twice.
void GameScene::Tovrick_Init()
{
    if (ZObjectMgr* pool = ZSingleton<ZObjectMgr>::Instance())
    {
        const std::pair<pm::GameObject*, unsigned> pools[] = {
            {m_fallingCoinObj.get(), 20},
            {m_fallingCoinLikesObj.get(), 10},
            {m_fallingCoinGetPar.get(), 20},
            {m_HeartLikeGetPar.get(), 5},
        };
        // Passing the template object itself selects the overload that copies it and deactivates
        // it. An unset template gets no pool.
        for (const auto& [templ, count] : pools)
            if (templ) pool->AddNewObject(*templ, count);
    }

    setActive(m_CustomHeader, false);
    setActive(m_newItemUnlockBonusObj, false);

    for (int i = 0; i < static_cast<int>(m_shopItems.size()); ++i)
    {
        const std::string unlocked = PrefKeys::ItemUnlocked.at(i);
        // Only the unlocked key is tested, and a missing one resets both keys to 0. Existing
        // progress is left alone.
        if (!Prefs::HasKey(unlocked))
        {
            Prefs::SetInt(unlocked, 0);
            Prefs::SetInt(PrefKeys::ItemEquipped.at(i), 0);
        }
        // Only the value 1 counts as unlocked. Stored values 1, 0, 1 add 2 to the count and put
        // index 1 in the locked list.
        if (Prefs::GetInt(unlocked) == 1)
            ++m_unlockedItemsCount;
        else
            m_lockedItemsIndex.push_back(i);
    }

    if (!Prefs::HasKey(PrefKeys::CatchCoinMinigameMax.text))
        Prefs::SetInt(PrefKeys::CatchCoinMinigameMax.text, PrefKeys::CatchCoinMinigameMax.absent);

    // The true flag asks for a reload of the stored wallet, so the 0 is not an amount to add.
    UpdateCoins(0, true);

    // The presence of the key decides, not its value. It is not written here, so the welcome
    // screen returns on each start until something stores it.
    const bool firstRun = !Prefs::HasKey(PrefKeys::TutorialDone.text);
    setActive(m_WelcomeScreenObj, firstRun);
    if (firstRun) call(links.initiateTutorial);
}

void GameScene::SetupLevel()
{
    // Deactivates the objects of every pool, not just those of the current mode. The hook runs
    // last, so it finds them inactive, the state IDLE and the labels blank.
    if (ZObjectMgr* pool = ZSingleton<ZObjectMgr>::Instance()) pool->ResetAll();
    m_eState = GAME_STATE::IDLE;
    if (m_LevelTxt) m_LevelTxt->setText("");
    if (m_LikesTxt) m_LikesTxt->setText("");
    if (FDGamesceneInstance* hook = m_scriptGamesceneInstance.get()) hook->Gamescene_Setuplevel();
}

// Looks at slot 0 whatever the current mode is. An empty list, an unset slot or a hook of another
// type gives nullptr.
KD_GameScene* GameScene::eggController() const
{
    return m_listGamesceneInstance.empty() ? nullptr
                                           : dynamic_cast<KD_GameScene*>(m_listGamesceneInstance[0].get());
}

bool GameScene::isOnGameplayAndPlaying() const
{
    if (scene_refs::isActiveSelf(m_shopPanel) || scene_refs::isActiveSelf(m_unlockPanel)) return false;
    if (scene_refs::isActiveSelf(m_objectShop)) return false; // the character shop's scene
    // Tests the current hook rather than slot 0, so the answer is false while another kind of hook
    // is running.
    const KD_GameScene* egg = dynamic_cast<const KD_GameScene*>(m_scriptGamesceneInstance.get());
    return egg && egg->canCrack() && !scene_refs::isActiveSelf(m_WelcomeScreenObj);
}

bool GameScene::IsPointerOverUIObject(pm::Vec2 position) const
{
    pm::EventSystem* events = pm::EventSystem::current();
    return events && events->isPointerOverUIObject(position);
}

void GameScene::GameButtonCallback(int index)
{
    const KD_GameScene* egg = eggController();
    const bool canCrack = egg && egg->canCrack();
    switch (index)
    {
    case 0:
        // Leaves before the sound, so a refused press is silent.
        if (!canCrack) return;
        scene_refs::playSfx(AudioEnum::snd_buttonDown);
        setActive(m_shopPanel, true);
        break;
    case 1:
        if (canCrack) call(links.openArcade);
        break;
    default:
        break;
    }
}

void GameScene::CustomHeaderInit(const std::string& text)
{
    setActive(m_CustomHeader, true);
    if (links.setHeaderText) links.setHeaderText(text);
}

pm::Color GameScene::getHexColor(const std::string& hex)
{
    // The caller passes the digits without the hash: "FF0000" is parsed as "#FF0000", which is
    // red.
    return pm::parseHtmlColor("#" + hex).value_or(pm::Color::clear());
}

const pm::Shader* GameScene::getShader(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_Shaders.size()) return nullptr;
    // Points into m_Shaders, so the result must not be kept across a change to that list.
    return &m_Shaders[static_cast<size_t>(index)];
}

pm::GameObject* GameScene::getScorePanelRect() const
{
    return pm::gameObjectOf(m_ScoreTextParentRect);
}
