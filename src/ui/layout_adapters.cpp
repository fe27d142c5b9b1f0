/*
 * Fits grid cells, a panel's width, the camera and the drag threshold to the screen as it is now.
 * The adapters that keep a screen watch fit once in their opening callback and record the size
 * there, so their first update() does not fit again; after that a differing size triggers a new
 * fit. The camera adapter keeps no watch and recomputes on each call. A fit whose needed
 * references are unset returns without changing anything.
 */
#include "ui/layout_adapters.h"

#include "platform/render2d/camera.h"
#include "platform/scene/engine.h"
#include "platform/ui/layout_rebuilder.h"

void GridLayoutFix::AutoGridFix()
{
    if (!m_RectTransform || !m_GridLayoutGroup) return;
    const pm::Rect r = m_RectTransform->rect();
    const float columns = static_cast<float>(m_GridLayoutGroup->constraintCount());
    const float rows = static_cast<float>(m_expectedFixedYElements);
    const pm::Vec2 spacing = m_GridLayoutGroup->spacing();
    // Equals (width - (columns - 1) * spacing) / columns: 1000 wide with 4 columns and spacing 20
    // gives 250 - 20 + 5 = 235, and 4 * 235 + 3 * 20 is 1000 again.
    m_GridLayoutGroup->setCellSize({r.width / columns - spacing.x + spacing.x / columns,
                                    r.height / rows - spacing.y + spacing.y / rows});
}

void GridLayoutFix::onEnable()
{
    m_screen.changed(engine().screenSize());
    AutoGridFix();
}

void GridLayoutFix::update()
{
    if (m_screen.changed(engine().screenSize())) AutoGridFix();
}

void UIGridHorizontalRectFix::GridHorizontalRectFix()
{
    if (!m_GridLayoutGroup || !m_RectTransform) return;
    float w = m_RectBasis ? m_RectBasis->rect().width : 0.0f;
    // A missing basis counts as width 0 and is raised to the lower limit; the upper limit wins if
    // the two cross.
    w = std::min(std::max(w, m_rectWidthLimit.x), m_rectWidthLimit.y);
    // the padding is halved as a whole number, toward zero
    const int halfPadding = static_cast<int>(m_GridLayoutGroup->padding().left) / 2;
    const float cellWidth = w / static_cast<float>(m_FixedElementCount) - static_cast<float>(halfPadding);
    m_GridLayoutGroup->setCellSize({cellWidth, m_HeightReference > 0 ? m_HeightReference : cellWidth});
    pm::LayoutRebuilder::forceRebuild(*m_RectTransform);
}

void UIGridHorizontalRectFix::awake()
{
    m_screen.changed(engine().screenSize());
    GridHorizontalRectFix();
}

void UIGridHorizontalRectFix::update()
{
    if (m_screen.changed(engine().screenSize())) GridHorizontalRectFix();
}

void UIWidthLimiter::setSizeFix()
{
    if (!m_CanvasReference || !m_RectTransform) return;
    const float width = std::min(m_CanvasReference->rect().width - m_Margins, m_widthLimit);
    m_RectTransform->setSizeWithCurrentAnchors(pm::RectAxis::Horizontal, width);
}

void UIWidthLimiter::start()
{
    m_screen.changed(engine().screenSize());
    setSizeFix();
}

void UIWidthLimiter::update()
{
    if (m_screen.changed(engine().screenSize())) setSizeFix();
}

void ResolutionFixView::fixView()
{
    pm::Camera* camera = pm::Camera::main(engine());
    if (!camera) return;
    const float x = m_referenceResolution.x;
    const float y = m_referenceResolution.y;
    const float aspect = x / y;
    // The width cancels out: 1080 / 0.5625 / 1 is 1920, the reference height over the divisor.
    camera->setOrthographicSize(x / aspect / m_aspectDivisor);
}

void AdaptingEventSystemDragThreshold::adaptThreshold()
{
    if (!m_EventSystem || m_basePPI == 0) return;
    const int dpi = static_cast<int>(engine().screenDpi());
    // Whole-number arithmetic, so the multiplication comes first: at 160 dpi 6 * 160 / 235 is 4,
    // while 160 / 235 alone would be 0.
    m_EventSystem->setPixelDragThreshold(m_baseThreshold * dpi / m_basePPI);
}

void AdaptingEventSystemDragThreshold::start()
{
    m_screen.changed(engine().screenSize());
    adaptThreshold();
}

void AdaptingEventSystemDragThreshold::update()
{
    // a window moved to another display usually changes size too
    if (m_screen.changed(engine().screenSize())) adaptThreshold();
}
