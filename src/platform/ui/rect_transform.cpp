// Anchor maths, rectangle changes that keep children anchored, and canvas-space points.
#include "platform/ui/rect_transform.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_math.h"
#include "platform/ui/ui_type_cache.h"

namespace pm {

using namespace ui_math;

namespace {
const RectTransform* rectParent(const Transform& t)
{
    const Transform* p = t.parent();
    return p ? ui_types::asRect(*p) : nullptr;
}
} // namespace

// [SECTION] anchors, pivot, size

Rect RectTransform::rectFor(Vec2 parentSize) const
{
    const Vec2 size = mul(parentSize, m_anchorMax - m_anchorMin) + m_sizeDelta;
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::parentRect() const
{
    const RectTransform* p = rectParent(*this);
    return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const
{
    return rectFor(parentRect().size());
}

Vec2 RectTransform::anchorReference(const Rect& parent) const
{
    const Vec2 low = minCorner(parent) + mul(parent.size(), m_anchorMin);
    const Vec2 high = minCorner(parent) + mul(parent.size(), m_anchorMax);
    return lerp2(low, high, m_pivot);
}

void RectTransform::setLocalXY(Vec2 p)
{
    const Vec3 lp = localPosition();
    if (lp.x != p.x || lp.y != p.y) setLocalPosition({p.x, p.y, lp.z});
}

Vec2 RectTransform::anchoredPosition() const
{
    return localPosition().xy() - anchorReference(parentRect());
}

void RectTransform::setAnchoredPosition(Vec2 v)
{
    setLocalXY(anchorReference(parentRect()) + v);
}

template <class F> void RectTransform::changeRect(F&& change)
{
    const Rect parent = parentRect();
    const Vec2 anchored = localPosition().xy() - anchorReference(parent);
    const Rect oldRect = rectFor(parent.size());
    change();
    setLocalXY(anchorReference(parent) + anchored);
    if (!(rectFor(parent.size()) == oldRect)) keepChildrenAnchored(oldRect);
}

void RectTransform::keepChildrenAnchored(const Rect& oldRect)
{
    const Rect newRect = rect();
    const GameObject& self = gameObject();
    for (size_t i = 0; i < self.childCount(); ++i)
    {
        RectTransform* child = ui_types::asRect(self.child(i).transform());
        if (!child) continue;
        const Vec2 anchored = child->localPosition().xy() - child->anchorReference(oldRect);
        const Rect childOld = child->rectFor(oldRect.size());
        child->setLocalXY(child->anchorReference(newRect) + anchored);
        if (!(child->rectFor(newRect.size()) == childOld)) child->keepChildrenAnchored(childOld);
    }
}

void RectTransform::setAnchorMin(Vec2 v)
{
    if (v != m_anchorMin) changeRect([&] { m_anchorMin = v; });
}

void RectTransform::setAnchorMax(Vec2 v)
{
    if (v != m_anchorMax) changeRect([&] { m_anchorMax = v; });
}

void RectTransform::setAnchors(Vec2 min, Vec2 max)
{
    if (min == m_anchorMin && max == m_anchorMax) return;
    changeRect([&] {
        m_anchorMin = min;
        m_anchorMax = max;
    });
}

void RectTransform::setPivot(Vec2 v)
{
    if (v != m_pivot) changeRect([&] { m_pivot = v; });
}

void RectTransform::setSizeDelta(Vec2 v)
{
    if (v != m_sizeDelta) changeRect([&] { m_sizeDelta = v; });
}

Vec2 RectTransform::offsetMin() const
{
    return anchoredPosition() - mul(m_sizeDelta, m_pivot);
}

Vec2 RectTransform::offsetMax() const
{
    return anchoredPosition() + mul(m_sizeDelta, Vec2{1, 1} - m_pivot);
}

void RectTransform::setOffsetMin(Vec2 v)
{
    // Moves the lower-left corner only: the size grows by what the corner moved, the pivot follows.
    const Vec2 offset = v - offsetMin();
    const Vec2 anchored = anchoredPosition();
    setSizeDelta(m_sizeDelta - offset);
    setAnchoredPosition(anchored + mul(offset, Vec2{1, 1} - m_pivot));
}

void RectTransform::setOffsetMax(Vec2 v)
{
    const Vec2 offset = v - offsetMax();
    const Vec2 anchored = anchoredPosition();
    setSizeDelta(m_sizeDelta + offset);
    setAnchoredPosition(anchored + mul(offset, m_pivot));
}

void RectTransform::setSizeWithCurrentAnchors(RectAxis axis, float size)
{
    const int a = axis == RectAxis::Horizontal ? 0 : 1;
    const float span = get(parentRect().size(), a) * (get(m_anchorMax, a) - get(m_anchorMin, a));
    Vec2 delta = m_sizeDelta;
    set(delta, a, size - span);
    setSizeDelta(delta);
}

void RectTransform::setInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size)
{
    const int a = (edge == RectEdge::Left || edge == RectEdge::Right) ? 0 : 1;
    const bool fromEnd = edge == RectEdge::Right || edge == RectEdge::Top;
    Vec2 min = m_anchorMin, max = m_anchorMax, delta = m_sizeDelta;
    set(min, a, fromEnd ? 1.0f : 0.0f);
    set(max, a, fromEnd ? 1.0f : 0.0f);
    set(delta, a, size);
    setAnchors(min, max);
    setSizeDelta(delta);
    Vec2 anchored = anchoredPosition();
    const float p = get(m_pivot, a);
    set(anchored, a, fromEnd ? -inset - size * (1 - p) : inset + size * p);
    setAnchoredPosition(anchored);
}

// [SECTION] canvas space

Canvas* RectTransform::rootCanvas() const
{
    Canvas* root = nullptr;
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (Canvas* c = o->getComponent<Canvas>()) root = c;
    return root;
}

Vec2 RectTransform::localToCanvasPoint(Vec2 local) const
{
    const Canvas* root = rootCanvas();
    const GameObject* rootObject = root ? &root->gameObject() : nullptr;
    Vec2 p = local;
    for (const Transform* t = this; t && &t->gameObject() != rootObject; t = t->parent())
        p = toParent(*t, p);
    if (!root) return p;
    return p - minCorner(root->rectTransform().rect());
}

namespace {
std::optional<Vec2> canvasToLocal(const Transform& t, const GameObject* rootObject, Vec2 canvasOrigin,
                                  Vec2 point)
{
    if (&t.gameObject() == rootObject) return point - canvasOrigin;
    const Transform* up = t.parent();
    const std::optional<Vec2> inParent = up ? canvasToLocal(*up, rootObject, canvasOrigin, point) : point;
    return inParent ? fromParent(t, *inParent) : std::nullopt;
}
} // namespace

std::optional<Vec2> RectTransform::canvasToLocalPoint(Vec2 canvasPoint) const
{
    const Canvas* root = rootCanvas();
    if (!root) return canvasToLocal(*this, nullptr, {}, canvasPoint);
    // Canvas space starts at the root's lower-left corner, its local space at its pivot.
    const Vec2 origin = Vec2{0, 0} - minCorner(root->rectTransform().rect());
    return canvasToLocal(*this, &root->gameObject(), origin, canvasPoint);
}

Rect RectTransform::canvasRect() const
{
    const Rect r = rect();
    const Vec2 corners[4] = {
        localToCanvasPoint({r.xMin(), r.yMin()}), localToCanvasPoint({r.xMax(), r.yMin()}),
        localToCanvasPoint({r.xMin(), r.yMax()}), localToCanvasPoint({r.xMax(), r.yMax()})};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners)
    {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

std::optional<Vec2> RectTransform::screenToLocalPoint(Vec2 screen) const
{
    const Canvas* root = rootCanvas();
    if (!root) return std::nullopt;
    return canvasToLocalPoint(root->screenToCanvasPoint(screen));
}

bool RectTransform::containsScreenPoint(Vec2 screen) const
{
    const std::optional<Vec2> local = screenToLocalPoint(screen);
    return local && rect().contains(*local);
}

} // namespace pm
