// The arcade panel's tiled background, drifting: its texture window moves by a fixed
// speed every frame and wraps, so the pattern scrolls for ever without a seam.
#pragma once

#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace pm {
class RawImage;
} // namespace pm

class PlexaBGAnimation : public pm::Behaviour<PlexaBGAnimation>
{
public:
    pm::Vec2 m_scrollingSpeed;              // texture widths / heights per second, per axis
    pm::Ref<pm::RawImage> m_ImageComponent; // the tiled picture whose UV window moves

    const char* typeName() const override { return "PlexaBGAnimation"; }

protected:
    void update() override;
};
