// Cuts the drawing of every world renderer below its object (its own included) to a
// rectangle of the object's local space: a picture frame that what moves inside it never
// leaves. The rectangle stays with the clip's object, not with what it clips.
#pragma once

#include "platform/math/rect.h"
#include "platform/scene/component.h"

namespace pm {

class WorldClipRect : public Behaviour<WorldClipRect>
{
public:
    // Local units of the object (x, y of the lower-left corner, width, height).
    const Rect& rect() const { return m_rect; }
    void setRect(const Rect& r) { m_rect = r; }

    const char* typeName() const override { return "WorldClipRect"; }

private:
    Rect m_rect;
};

} // namespace pm
