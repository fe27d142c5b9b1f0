// Base of the layout groups: they place their active children's rectangles inside their
// own, less padding. A child with a LayoutElement set to ignoreLayout is left where it is.
// Placed children are anchored to the group's top-left corner.
#pragma once

#include <vector>

#include "platform/ui/layout_controller.h"
#include "platform/ui/text_anchor.h"

namespace pm {

class RectTransform;

// Inner margins in canvas units.
struct RectOffset
{
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public LayoutController
{
public:
    RectOffset padding() const { return m_padding; }
    void setPadding(RectOffset p)
    {
        m_padding = p;
        setDirty();
    }
    // Where the block of children sits when it is smaller than the group.
    TextAnchor childAlignment() const { return m_childAlignment; }
    void setChildAlignment(TextAnchor a)
    {
        m_childAlignment = a;
        setDirty();
    }

    // The size the children need, padding included (what a content size fitter reads).
    virtual Vec2 preferredSize() = 0;

    // A child's preferred size: its LayoutElement's where set, a nested group's, else its own.
    static Vec2 preferredSizeOf(RectTransform& child);

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& o)
        : LayoutController(o), m_padding(o.m_padding), m_childAlignment(o.m_childAlignment)
    {}

    // The children taking part, in sibling order; valid until the next call.
    const std::vector<RectTransform*>& layoutChildren();
    // Places `child` with its top-left corner `inset` from the group's top-left corner.
    void place(RectTransform& child, Vec2 inset, Vec2 size);

    void fingerprint(LayoutFingerprint& fp) override;

private:
    RectOffset m_padding;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> m_children; // scratch
};

} // namespace pm
