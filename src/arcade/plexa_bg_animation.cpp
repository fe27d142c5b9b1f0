// Scrolling the arcade background's texture window.
#include "arcade/plexa_bg_animation.h"

#include <cmath>

#include "platform/scene/engine.h"
#include "platform/ui/raw_image.h"

namespace {
// `value` wrapped into [0, 1).
float repeat01(float value)
{
    // Subtracting the floor also wraps backward drift: -0.25 has floor -1 and becomes 0.75.
    const float wrapped = value - std::floor(value);
    // A tiny negative such as -1e-9 rounds to exactly 1 in the subtraction, so it is put back to
    // 0.
    return wrapped >= 1.0f ? 0.0f : wrapped;
}
} // namespace

void PlexaBGAnimation::update()
{
    pm::RawImage* image = m_ImageComponent.get();
    if (!image) return;
    const float dt = engine().time().deltaTime();
    pm::Rect uv = image->uvRect();
    uv.x = repeat01(uv.x + m_scrollingSpeed.x * dt);
    uv.y = repeat01(uv.y + m_scrollingSpeed.y * dt);
    image->setUvRect(uv);
}
