// Canvas scaling, screen to canvas conversion and the root canvas's driven rectangle.
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/engine.h"
#include "platform/ui/rect_transform.h"

namespace pm {

// Blending the logarithms makes the mix geometric. A 2160x1920 screen with a 1080x1920 reference
// has logs 1 and 0, so match 0 gives 2, match 1 gives 1 and match 0.5 gives about 1.41.
float scaleWithScreenSize(Vec2 screen, Vec2 reference, float match)
{
    // The logarithms need positive ratios; an empty screen or reference falls back to a scale of
    // 1.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    return std::exp2(logWidth + (logHeight - logWidth) * std::clamp(match, 0.0f, 1.0f));
}

bool Canvas::isRootCanvas() const
{
    const GameObject* up = gameObject().parent();
    // The search starts at the parent, since this object's own canvas would otherwise be found.
    return !up || !up->getComponentInParent<Canvas>();
}

const Canvas& Canvas::rootCanvas() const
{
    // The walk goes on to the top instead of stopping at the first canvas, so the last one found
    // is the outermost.
    const Canvas* root = this;
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (const Canvas* c = o->getComponent<Canvas>()) root = c;
    return *root;
}

int Canvas::effectiveSortingOrder() const
{
    // The order comes from the nearest canvas above that overrides, or else the root: under a root
    // with 0 and an overriding canvas with 5, a plain inner canvas gets 5. Passing this test also
    // means that a canvas exists above.
    if (m_overrideSorting || isRootCanvas()) return m_sortingOrder;
    const GameObject* up = gameObject().parent();
    return up->getComponentInParent<Canvas>()->effectiveSortingOrder();
}

float Canvas::scaleFactor() const
{
    const Canvas& root = rootCanvas();
    // Mode, constant, reference and match are all read from the root, so those set on a nested
    // canvas have no effect.
    if (root.m_scaleMode == CanvasScaleMode::ConstantPixelSize) return root.m_constantScale;
    return scaleWithScreenSize(engine().viewport().size(), root.m_referenceResolution, root.m_match);
}

Vec2 Canvas::size() const
{
    return engine().viewport().size() / scaleFactor();
}

Vec2 Canvas::screenToCanvasPoint(Vec2 screen) const
{
    const float s = scaleFactor();
    const Rect v = engine().viewport();
    // y is measured up from the viewport's bottom edge. With a viewport at (0, 100) of 1080x1920
    // and a scale of 2, screen point (540, 1060) becomes (270, 480).
    return {(screen.x - v.x) / s, (v.yMax() - screen.y) / s};
}

Vec2 Canvas::canvasToScreenPoint(Vec2 p) const
{
    const float s = scaleFactor();
    const Rect v = engine().viewport();
    return {v.x + p.x * s, v.yMax() - p.y * s};
}

void Canvas::setScaleMode(CanvasScaleMode mode)
{
    m_scaleMode = mode;
    refreshSize();
}

void Canvas::setReferenceResolution(Vec2 resolution)
{
    m_referenceResolution = resolution;
    refreshSize();
}

void Canvas::setMatchWidthOrHeight(float match)
{
    m_match = std::clamp(match, 0.0f, 1.0f);
    refreshSize();
}

void Canvas::setConstantScaleFactor(float scale)
{
    // Zero, negative and NaN scales become 1, as size() and the point conversion divide by the
    // scale.
    m_constantScale = scale > 0 ? scale : 1.0f;
    refreshSize();
}

void Canvas::awake()
{
    UiComponent::awake();
    refreshSize();
}

void Canvas::refreshSize()
{
    if (!isRootCanvas()) return;
    RectTransform& rt = rectTransform();
    // The full screen height is needed to flip y: on a screen 2400 high, a viewport at y 240 with
    // height 1920 has its centre at 2400 - 240 - 960 = 1200.
    const Vec2 screen = engine().screenSize();
    const Rect v = engine().viewport();
    const float s = scaleFactor();
    // Anchors that meet make the size exactly sizeDelta, whatever the parent.
    rt.setAnchors({0, 0}, {0, 0});
    rt.setPivot({0.5f, 0.5f});
    rt.setSizeDelta(v.size() / s);
    const float z = rt.localPosition().z;
    // World positions are screen pixels from the lower-left corner; the viewport's x, y is from the top-left.
    const Vec3 centre{v.x + v.width * 0.5f, screen.y - v.y - v.height * 0.5f, z};
    // update() comes here each frame, so position and scale are written only when they differ.
    if (rt.localPosition() != centre) rt.setLocalPosition(centre);
    if (rt.localScale() != Vec3{s, s, s}) rt.setLocalScale({s, s, s});
}

} // namespace pm
