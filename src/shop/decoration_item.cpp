// A decoration slot's refresh from the equip keys.
#include "shop/decoration_item.h"

#include "core/pref_keys.h"
#include "platform/prefs/prefs.h"
#include "platform/render2d/sprite_renderer.h"
#include "platform/scene/game_object.h"

void DecorationItem::Reset()
{
    if (pm::SpriteRenderer* r = gameObject().getComponent<pm::SpriteRenderer>()) m_SpriteRenderer = *r;
}

void DecorationItem::Refresh(const std::vector<ShopItemStruct>& catalogue)
{
    // 0 is a valid id, so -1 stands for none. With the list 7, 3, 9 and both 3 and 9 switched on,
    // 3 wins.
    int found = -1;
    for (int id : m_indexChecks)
        if (pm::Prefs::GetInt(PrefKeys::ItemEquipped.at(id), 0) == 1)
        {
            found = id;
            break;
        }
    gameObject().setActive(found >= 0);
    // Stays empty for an id outside the catalogue too: the slot is then active but its sprite is
    // cleared.
    pm::SpritePtr picture;
    if (found >= 0 && static_cast<size_t>(found) < catalogue.size())
        picture = catalogue[static_cast<size_t>(found)].m_unlockedSprite;
    if (pm::SpriteRenderer* r = m_SpriteRenderer.get()) r->setSprite(picture);
}
