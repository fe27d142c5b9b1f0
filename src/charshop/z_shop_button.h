// One character's button in the shop scene's list; the shop scene dresses it (lock state,
// face colour, portrait). It has no behaviour of its own.
#pragma once

#include "platform/scene/component.h"

namespace pm {
class Text;
class Image;
} // namespace pm

class ZShopButton : public pm::Behaviour<ZShopButton>
{
public:
    pm::Ref<pm::Text> m_textLabel;               // shown while the character is locked
    pm::Ref<pm::Image> m_imageButtonImage;       // the face: tinted, lock or unlock sprite
    pm::Ref<pm::Image> m_imageButtonOverlay;     // the lock overlay, shown while locked
    pm::Ref<pm::Image> m_imageCharacterPortrait; // the portrait

    const char* typeName() const override { return "ZShopButton"; }
};
