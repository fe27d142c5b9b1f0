// The egg scene's scenery: the decoration slots that wear what the shop switched on (on the
// egg, beside it, or behind it as a backdrop) and the trophy shelf under the egg, with one
// trophy per completed egg. The egg controller refreshes them at every level set-up and
// whenever the shop panel closes.
#include "content/data/game_data.h"
#include "content/scenes/installers.h"
#include "content/scenes/scene_parts.h"
#include "gameplay/game_scene.h"
#include "gameplay/kd_game_scene.h"
#include "shop/decoration_item.h"

namespace content {

namespace {

// Sorting orders among the egg's: the backdrop under the sun rays (5), what is worn over
// the face (12), what stands beside the egg over that, and the shelf in front of the floor.
constexpr int kBehindOrder = 2;
constexpr int kOnOrder = 13;
constexpr int kBesideOrder = 14;
constexpr int kShelfOrder = 16;
constexpr int kTrophyOrder = 17;

pm::Vec3 at(pm::Vec2 p)
{
    return {p.x, p.y, 0};
}

} // namespace

void installDecorations(GameSceneSkeleton& s)
{
    pm::Engine& e = s.e;
    KD_GameScene& kd = s.egg;
    const DecorationLayout& layout = s.data.decorations;
    pm::Transform* eggMain = kd.m_eggMainParentTransform.get();
    pm::Transform* egg = kd.m_eggTransform.get();
    // What stays put while the egg slides away after hatching: the backdrop and the shelf.
    pm::GameObject& scenery = e.createObject("EggScenery", &s.world);
    if (eggMain) scenery.transform().setPosition(eggMain->position());

    for (const DecorationSlotStruct& slot : layout.m_DecorationItems)
    {
        pm::Transform* parent = &scenery.transform();
        int order = kBehindOrder;
        if (slot.m_layer == DecorationLayer::On)
        {
            parent = egg ? egg : eggMain;
            order = kOnOrder;
        }
        else if (slot.m_layer == DecorationLayer::Beside)
        {
            parent = eggMain;
            order = kBesideOrder;
        }
        pm::SpriteRenderer& r = worldSprite(e, slot.m_name, parent, at(slot.m_position), "", order);
        r.transform().setLocalScale({slot.m_scale, slot.m_scale, 1});
        auto& item = r.gameObject().addComponent<DecorationItem>();
        item.Reset();
        item.m_indexChecks = slot.m_indexChecks;
        r.gameObject().setActive(false);
        kd.m_DecorationItems.emplace_back(item);
    }

    const DecorationPropStruct& shelf = layout.m_trophyTable;
    pm::SpriteRenderer& table = worldSprite(e, "TrophyTable", &scenery.transform(), at(shelf.m_position),
                                            shelf.m_sprite, kShelfOrder);
    table.transform().setLocalScale({shelf.m_scale, shelf.m_scale, 1});
    table.gameObject().setActive(false);
    kd.m_trophyTable = table.gameObject();
    int n = 0;
    for (const DecorationPropStruct& trophy : layout.m_trophyDecorations)
    {
        pm::SpriteRenderer& t = worldSprite(e, "Trophy" + std::to_string(++n), &scenery.transform(),
                                            at(trophy.m_position), trophy.m_sprite, kTrophyOrder);
        t.transform().setLocalScale({trophy.m_scale, trophy.m_scale, 1});
        t.gameObject().setActive(false);
        kd.m_trophyDecorations.emplace_back(t.gameObject());
    }

    s.scene.links.refreshDecorationItems = [eggRef = pm::Ref<KD_GameScene>(kd),
                                            scene = pm::Ref<GameScene>(s.scene)] {
        GameScene* sc = scene.get();
        KD_GameScene* k = eggRef.get();
        if (!sc || !k) return;
        for (const pm::Ref<DecorationItem>& slot : k->m_DecorationItems)
            if (DecorationItem* d = slot.get()) d->Refresh(sc->m_shopItems);
    };
}

} // namespace content
