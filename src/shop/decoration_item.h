// A decoration slot of the egg scene: it shows the first item of its priority list that is
// switched on, or hides when none is.
#pragma once

#include <vector>

#include "core/shop_item_struct.h"
#include "platform/scene/component.h"

namespace pm {
class SpriteRenderer;
}

class DecorationItem : public pm::Behaviour<DecorationItem>
{
public:
    pm::Ref<pm::SpriteRenderer> m_SpriteRenderer;
    std::vector<int> m_indexChecks; // catalogue ids, in priority order

    // Takes the sprite renderer on the same object, if it has one (as adding the slot does).
    void Reset();
    // Shows the first listed item whose "ItemEquipped" key reads 1, with its picture from
    // `catalogue`; hides the slot and clears its sprite when none is.
    void Refresh(const std::vector<ShopItemStruct>& catalogue);

    const char* typeName() const override { return "DecorationItem"; }
};
