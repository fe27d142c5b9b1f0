// A game button's tag label: a coloured pill with a short text ("NEW", "SOON").
#pragma once

#include "platform/scene/component.h"

namespace pm {
class Image;
class Text;
} // namespace pm

class PlexaBtnTag : public pm::Behaviour<PlexaBtnTag>
{
public:
    pm::Ref<pm::Image> m_ImageComponent; // the label's background
    pm::Ref<pm::Text> m_TextComponent;

    // Shows row `index` of the arcade's tag table; an index outside the table changes nothing.
    void Initialize(int index);

    const char* typeName() const override { return "PlexaBtnTag"; }
};
