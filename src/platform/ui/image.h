// A sprite drawn in its rectangle: whole, nine-sliced or partly filled (for timers and bars).
#pragma once

#include "platform/render2d/sprite.h"
#include "platform/ui/graphic.h"

namespace pm {

enum class ImageType
{
    Simple,
    Sliced,
    Filled
};
enum class FillMethod
{
    Horizontal,
    Vertical,
    Radial90,
    Radial180,
    Radial360
};

// Border of a nine-sliced sprite in sprite pixels (the sprite type carries none of its own).
struct SliceBorder
{
    float left = 0, bottom = 0, right = 0, top = 0;
};

class Image : public Behaviour<Image, Graphic>
{
public:
    // Canvas units per sprite world unit, for setNativeSize.
    static constexpr float kReferencePixelsPerUnit = 100;

    // Nothing drawn but the colour when empty (a plain panel or a touch blocker).
    const SpritePtr& sprite() const { return m_sprite; }
    void setSprite(SpritePtr sprite) { m_sprite = std::move(sprite); }
    // How the sprite fills the rectangle; Sliced uses sliceBorder, Filled the fill settings.
    ImageType type() const { return m_type; }
    void setType(ImageType type) { m_type = type; }
    const SliceBorder& sliceBorder() const { return m_border; }
    void setSliceBorder(SliceBorder border) { m_border = border; }

    // Direction of a Filled image's reveal: along an axis, or sweeping round a corner, edge or centre.
    FillMethod fillMethod() const { return m_fillMethod; }
    void setFillMethod(FillMethod method) { m_fillMethod = method; }
    // Where filling starts: Horizontal 0 left / 1 right; Vertical 0 bottom / 1 top;
    // radial 0..3 = bottom, right, top, left (Radial90: the corners bottom-left, top-left,
    // top-right, bottom-right).
    int fillOrigin() const { return m_fillOrigin; }
    void setFillOrigin(int origin) { m_fillOrigin = origin; }
    // Filled part, 0..1 (clamped).
    float fillAmount() const { return m_fillAmount; }
    void setFillAmount(float amount);
    // Sweep direction of the radial methods.
    bool fillClockwise() const { return m_fillClockwise; }
    void setFillClockwise(bool on) { m_fillClockwise = on; }
    // Draw the sprite at its aspect ratio, fitted inside the rectangle.
    bool preserveAspect() const { return m_preserveAspect; }
    void setPreserveAspect(bool on) { m_preserveAspect = on; }

    // Sizes the rectangle to the sprite: world size times kReferencePixelsPerUnit.
    void setNativeSize();

private:
    SpritePtr m_sprite;
    ImageType m_type = ImageType::Simple;
    SliceBorder m_border;
    FillMethod m_fillMethod = FillMethod::Radial360;
    int m_fillOrigin = 0;
    float m_fillAmount = 1;
    bool m_fillClockwise = true;
    bool m_preserveAspect = false;
};

} // namespace pm
