// Fits the arcade panel's layout to the screen's width: the featured picture is half the
// list's width high (plus an offset), and the grid's cells are half the list wide and
// half as high as wide, plus room for a name below the icon.
#pragma once

#include "platform/scene/component.h"

namespace pm {
class GridLayoutGroup;
class LayoutElement;
class RectTransform;
} // namespace pm

class ZPlexaConstraints : public pm::Behaviour<ZPlexaConstraints>
{
public:
    pm::Ref<pm::RectTransform> m_GamesListMainRect; // its width drives the layout
    pm::Ref<pm::LayoutElement> m_FeaturedImageLayoutElement;
    float m_ReferenceFeaturedGameOffset = 0; // added to the featured picture's height
    pm::Ref<pm::GridLayoutGroup> m_GamesGridLayoutGroup;
    float m_RefGridElementHeight = 0; // a cell's height beyond its icon

    // Sets the featured picture's preferred height and the grid's cell size from the list's width.
    void FixConstraints();

    const char* typeName() const override { return "ZPlexaConstraints"; }

protected:
    void start() override;
    void lateUpdate() override;
};
