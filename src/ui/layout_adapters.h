// Small components that fit a layout to the screen it finds: grid cells from a reference
// width, a panel's width capped, the camera's size from a reference resolution, and the
// touch drag threshold from the screen's density. Designers place them and set their
// fields. Each runs at the moment its design says, and again whenever the window changes
// size, so a desktop player resizing the window sees the same fitted layout.
#pragma once

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/ui/event_system.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"

// Remembers the screen size an adapter last fitted to.
class ScreenSizeWatch
{
public:
    // True the first time and whenever the screen's size differs from the last call.
    bool changed(pm::Vec2 screen)
    {
        const bool c = !m_seen || screen != m_last;
        m_seen = true;
        m_last = screen;
        return c;
    }

private:
    bool m_seen = false;
    pm::Vec2 m_last{};
};

// Sizes a grid's cells so that its columns and `m_expectedFixedYElements` rows fill the area,
// each time the object becomes active.
class GridLayoutFix : public pm::Behaviour<GridLayoutFix>
{
public:
    pm::Ref<pm::RectTransform> m_RectBasis; // not read
    pm::Ref<pm::RectTransform> m_RectTransform;
    pm::Ref<pm::GridLayoutGroup> m_GridLayoutGroup;
    int m_expectedFixedYElements = 4;

    void AutoGridFix();
    const char* typeName() const override { return "GridLayoutFix"; }

protected:
    void onEnable() override;
    void update() override;

private:
    ScreenSizeWatch m_screen;
};

// Sizes a grid's cells so that `m_FixedElementCount` of them span the basis width (clamped),
// once on creation; square cells unless a height reference is given.
class UIGridHorizontalRectFix : public pm::Behaviour<UIGridHorizontalRectFix>
{
public:
    pm::Ref<pm::RectTransform> m_RectBasis;
    pm::Ref<pm::RectTransform> m_RectTransform;
    pm::Vec2 m_rectWidthLimit{0, 100000};
    pm::Ref<pm::GridLayoutGroup> m_GridLayoutGroup;
    int m_FixedElementCount = 1;
    float m_HeightReference = 0;

    void GridHorizontalRectFix();
    const char* typeName() const override { return "UIGridHorizontalRectFix"; }

protected:
    void awake() override;
    void update() override;

private:
    ScreenSizeWatch m_screen;
};

// Caps a panel's width at `m_widthLimit`, and at the reference width less the margins.
class UIWidthLimiter : public pm::Behaviour<UIWidthLimiter>
{
public:
    pm::Ref<pm::RectTransform> m_CanvasReference;
    pm::Ref<pm::RectTransform> m_RectTransform;
    float m_widthLimit = 100000;
    float m_Margins = 0;

    void setSizeFix();
    const char* typeName() const override { return "UIWidthLimiter"; }

protected:
    void start() override;
    void update() override;

private:
    ScreenSizeWatch m_screen;
};

// Holds the main camera's orthographic size at the reference resolution's, every frame.
class ResolutionFixView : public pm::Behaviour<ResolutionFixView>
{
public:
    pm::Vec2 m_referenceResolution{1080, 1920};
    float m_aspectDivisor = 1;

    void fixView();
    const char* typeName() const override { return "ResolutionFixView"; }

protected:
    void awake() override { fixView(); }
    void update() override { fixView(); }
};

// Scales the event system's drag threshold with the screen's density: 6 pixels at 235 ppi.
class AdaptingEventSystemDragThreshold : public pm::Behaviour<AdaptingEventSystemDragThreshold>
{
public:
    pm::Ref<pm::EventSystem> m_EventSystem;
    int m_baseThreshold = 6;
    int m_basePPI = 235;

    void adaptThreshold();
    const char* typeName() const override { return "AdaptingEventSystemDragThreshold"; }

protected:
    void start() override;
    void update() override;

private:
    ScreenSizeWatch m_screen;
};
