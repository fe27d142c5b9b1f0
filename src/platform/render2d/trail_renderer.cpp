// Trail points: laying, expiring, and the width and colour along the trail.
#include "platform/render2d/trail_renderer.h"

#include <algorithm>
#include <cassert>

#include "platform/scene/engine.h"

namespace pm {

// Keeps the trail in a ring buffer whose live points run from the oldest, wrapping at the end of
// the storage. Each late update takes the game time, drops expired points from the old end and
// then may lay one at the new end. Width and colour are blended by a point's age, measured against
// the time of that last update.
void TrailRenderer::setCapacity(int points)
{
    m_points.assign(static_cast<size_t>(std::max(1, points)), TrailPoint{});
    m_oldest = 0;
    m_count = 0;
}

const TrailPoint& TrailRenderer::point(int i) const
{
    assert(i >= 0 && i < m_count && "trail point index out of range");
    return m_points[static_cast<size_t>((m_oldest + i) % capacity())];
}

float TrailRenderer::ageFraction(int i) const
{
    // Avoids dividing by zero; with no lifetime a point counts as fully aged.
    if (m_time <= 0) return 1.0f;
    return std::clamp(static_cast<float>((m_now - point(i).laidAt) / static_cast<double>(m_time)), 0.0f,
                      1.0f);
}

float TrailRenderer::widthAt(int i) const
{
    return lerp(m_startWidth, m_endWidth, ageFraction(i));
}

Color TrailRenderer::colorAt(int i) const
{
    return lerp(m_startColor, m_endColor, ageFraction(i));
}

void TrailRenderer::lateUpdate()
{
    m_now = engine().time().time();
    // Points are laid in time order, so the check can stop at the first one still young enough.
    while (m_count > 0 && m_now - point(0).laidAt >= static_cast<double>(m_time))
    {
        m_oldest = (m_oldest + 1) % capacity();
        --m_count;
    }
    if (!m_emitting) return;

    const Vec3 here = transform().position();
    // With a minimum distance of 0 this never holds, so a resting object still lays a point each
    // frame.
    if (m_count > 0 && (here - point(m_count - 1).position).length() < m_minVertexDistance) return;
    if (m_count == capacity())
    {
        // Frees the oldest slot, which the write below then reuses.
        m_oldest = (m_oldest + 1) % capacity();
        --m_count;
    }
    m_points[static_cast<size_t>((m_oldest + m_count) % capacity())] = {here, m_now};
    ++m_count;
}

} // namespace pm
