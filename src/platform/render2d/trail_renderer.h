// A ribbon behind a moving object: the object's world position is recorded once per
// frame and each point expires `time` seconds of game time after it was laid. Widths
// and colours run from the start values at the newest point to the end values at the oldest.
#pragma once

#include <vector>

#include "platform/math/vec.h"
#include "platform/render2d/renderer.h"

namespace pm {

struct TrailPoint
{
    Vec3 position;     // world space
    double laidAt = 0; // game time, seconds
};

class TrailRenderer : public Behaviour<TrailRenderer, Renderer>
{
public:
    static constexpr int kDefaultCapacity = 128;

    TrailRenderer() { m_points.resize(kDefaultCapacity); }

    // Seconds a point lives.
    float time() const { return m_time; }
    void setTime(float seconds) { m_time = seconds; }
    float startWidth() const { return m_startWidth; }
    void setStartWidth(float w) { m_startWidth = w; }
    float endWidth() const { return m_endWidth; }
    void setEndWidth(float w) { m_endWidth = w; }
    Color startColor() const { return m_startColor; }
    void setStartColor(Color c) { m_startColor = c; }
    Color endColor() const { return m_endColor; }
    void setEndColor(Color c) { m_endColor = c; }
    // While off no points are laid; those laid before still expire.
    bool emitting() const { return m_emitting; }
    void setEmitting(bool emitting) { m_emitting = emitting; }
    // A new point is laid only once the object has moved this far (world units) from the last.
    float minVertexDistance() const { return m_minVertexDistance; }
    void setMinVertexDistance(float d) { m_minVertexDistance = d; }
    // Most points kept; when full the oldest gives way. Changing it clears the trail.
    int capacity() const { return static_cast<int>(m_points.size()); }
    void setCapacity(int points);

    // Removes every point.
    void clear() { m_count = 0; }
    int positionCount() const { return m_count; }
    // Point `i`, 0 the oldest.
    const TrailPoint& point(int i) const;
    Vec3 getPosition(int i) const { return point(i).position; }
    // Width and colour at point `i`, by its age.
    float widthAt(int i) const;
    Color colorAt(int i) const;

    const char* typeName() const override { return "TrailRenderer"; }

protected:
    // After the updates and tweens of the frame, so the point is where the object ends up.
    void lateUpdate() override;

private:
    float ageFraction(int i) const;

    float m_time = 5.0f;
    float m_startWidth = 1.0f;
    float m_endWidth = 0.0f;
    Color m_startColor = Color::white();
    Color m_endColor = Color::white();
    bool m_emitting = true;
    float m_minVertexDistance = 0.0f;
    std::vector<TrailPoint> m_points; // ring buffer
    int m_oldest = 0;
    int m_count = 0;
    double m_now = 0;
};

} // namespace pm
