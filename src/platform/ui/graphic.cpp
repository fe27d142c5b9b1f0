// Graphic alpha through canvas groups.
#include "platform/ui/graphic.h"

#include "platform/ui/canvas_group.h"

namespace pm {

float Graphic::drawAlpha() const
{
    return m_color.a * CanvasGroup::stateAt(gameObject()).alpha;
}

} // namespace pm
