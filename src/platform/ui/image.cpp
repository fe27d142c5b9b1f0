// Image fill and native size.
#include "platform/ui/image.h"

#include <algorithm>

#include "platform/ui/rect_transform.h"

namespace pm {

void Image::setFillAmount(float amount)
{
    m_fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::setNativeSize()
{
    if (!m_sprite) return;
    RectTransform& rt = rectTransform();
    const Vec2 size = m_sprite->worldSize() * kReferencePixelsPerUnit;
    // Collapses the anchors to one point first, so the size delta is the whole size and not an
    // addition to the anchored span.
    rt.setAnchorMax(rt.anchorMin());
    rt.setSizeDelta(size);
}

} // namespace pm
