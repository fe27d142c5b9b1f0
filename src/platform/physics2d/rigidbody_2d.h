// A 2D body that moves its object: dynamic bodies move by their velocity and fall by
// gravity × gravityScale; kinematic bodies move by their velocity only (the game moves
// them itself); static bodies never move. Integrated once per frame in update; bodies
// do not collide with each other.
#pragma once

#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace pm {

enum class RigidbodyType2D
{
    Dynamic,
    Kinematic,
    Static
};

class Rigidbody2D : public Behaviour<Rigidbody2D>
{
public:
    RigidbodyType2D bodyType() const { return m_bodyType; }
    void setBodyType(RigidbodyType2D type);
    // Not simulated: the body stays where it is, whatever its type.
    bool simulated() const { return m_simulated; }
    void setSimulated(bool simulated) { m_simulated = simulated; }
    // Units per second.
    Vec2 velocity() const { return m_velocity; }
    void setVelocity(Vec2 v) { m_velocity = v; }
    // Degrees per second about z, counter-clockwise.
    float angularVelocity() const { return m_angularVelocity; }
    void setAngularVelocity(float degreesPerSecond) { m_angularVelocity = degreesPerSecond; }
    // Multiple of the world's gravity a dynamic body falls by.
    float gravityScale() const { return m_gravityScale; }
    void setGravityScale(float scale) { m_gravityScale = scale; }

    // The object's world position in the plane.
    Vec2 position() const;
    // Puts the object at `p` now, keeping its z.
    void movePosition(Vec2 p);
    // Advances the body by `dt` seconds (the frame update calls it).
    void integrate(float dt);

    const char* typeName() const override { return "Rigidbody2D"; }

protected:
    void update() override;

private:
    RigidbodyType2D m_bodyType = RigidbodyType2D::Dynamic;
    bool m_simulated = true;
    Vec2 m_velocity;
    float m_angularVelocity = 0;
    float m_gravityScale = 1;
};

} // namespace pm
