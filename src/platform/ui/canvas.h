// The root of a UI tree. A root canvas covers the screen and defines canvas space (canvas
// units, origin lower-left); its scaler maps a reference resolution to the real screen.
// Canvases draw, and take hits, by sorting order; a nested canvas is an ordinary rectangle
// of its root's space that may sort on its own (overrideSorting).
// The root canvas covers the engine's viewport (the letterboxed part of the screen) and
// drives its rect transform: size = viewport / scaleFactor, centred on the viewport with
// scale = scaleFactor, so world positions below it are screen pixels (origin lower-left).
#pragma once

#include "platform/ui/ui_component.h"

namespace pm {

enum class CanvasScaleMode
{
    ConstantPixelSize,
    ScaleWithScreenSize
};

// Screen pixels per canvas unit when scaling with screen size: match 0 fits the width,
// 1 the height, values between blend the two logarithmically.
float scaleWithScreenSize(Vec2 screen, Vec2 referenceResolution, float matchWidthOrHeight);

class Canvas : public Behaviour<Canvas, UiComponent>
{
public:
    static constexpr Vec2 kDefaultReferenceResolution{1080, 1920};

    Canvas() : Behaviour(UiRole::Canvas) {}

    // Higher orders draw on top and are hit first.
    int sortingOrder() const { return m_sortingOrder; }
    void setSortingOrder(int order) { m_sortingOrder = order; }
    // A nested canvas uses its own sorting order only with this set; otherwise its root's.
    bool overrideSorting() const { return m_overrideSorting; }
    void setOverrideSorting(bool on) { m_overrideSorting = on; }
    int effectiveSortingOrder() const;

    CanvasScaleMode scaleMode() const { return m_scaleMode; }
    void setScaleMode(CanvasScaleMode mode);
    Vec2 referenceResolution() const { return m_referenceResolution; }
    void setReferenceResolution(Vec2 resolution);
    // 0 = match width, 1 = match height; clamped to 0..1.
    float matchWidthOrHeight() const { return m_match; }
    void setMatchWidthOrHeight(float match);
    // Screen pixels per canvas unit in ConstantPixelSize mode.
    float constantScaleFactor() const { return m_constantScale; }
    void setConstantScaleFactor(float scale);

    // Screen pixels per canvas unit for the engine's screen now (the root's, for a nested canvas).
    float scaleFactor() const;
    // The root canvas's size in canvas units.
    Vec2 size() const;
    bool isRootCanvas() const;
    const Canvas& rootCanvas() const;

    // Screen pixels (origin top-left, as touches give them) to canvas space and back.
    Vec2 screenToCanvasPoint(Vec2 screen) const;
    Vec2 canvasToScreenPoint(Vec2 canvasPoint) const;

    // Fits a root canvas's rect transform to the screen; cheap when nothing changed. Runs every
    // frame and before hit tests, so a screen resize is picked up without a call.
    void refreshSize();

protected:
    void awake() override;
    void update() override { refreshSize(); }

private:
    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
    CanvasScaleMode m_scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 m_referenceResolution = kDefaultReferenceResolution;
    float m_match = 0;
    float m_constantScale = 1;
};

} // namespace pm
