// The egg scene's scenery: the trophy shelf fills with one trophy per completed egg, and the
// decoration slots (shop content, reached through the scene controller's links) show what
// is switched on.
#include "gameplay/game_scene.h"
#include "gameplay/kd_game_scene.h"
#include "gameplay/scene_refs.h"

void KD_GameScene::RefreshDecorations()
{
    const int level = m_currentLevel;
    const int eggs = static_cast<int>(m_EggSprites.size());
    if (level <= eggs)
    {
        for (const pm::Ref<pm::GameObject>& trophy : m_trophyDecorations)
            scene_refs::setActive(trophy, false);
        for (int i = 0; i <= level - 2 && static_cast<size_t>(i) < m_trophyDecorations.size(); ++i)
            scene_refs::setActive(m_trophyDecorations[static_cast<size_t>(i)], true);
        scene_refs::setActive(m_trophyTable, level > 1);
    }
    else
    {
        scene_refs::setActive(m_trophyTable, true);
        for (const pm::Ref<pm::GameObject>& trophy : m_trophyDecorations)
            scene_refs::setActive(trophy, true);
    }
    if (GameScene* scene = GameScene::instance; scene && scene->links.refreshDecorationItems)
        scene->links.refreshDecorationItems();
}
