// Per-frame integration of 2D bodies.
#include "platform/physics2d/rigidbody_2d.h"

#include "platform/physics2d/physics_world_2d.h"
#include "platform/scene/engine.h"

namespace pm {

// Moves the object by writing straight to its transform, from update() once per frame or at once
// through movePosition(). integrate() applies gravity before motion and leaves static or
// unsimulated bodies alone. Making a body static clears its motion, so it is at rest if made
// dynamic again.
void Rigidbody2D::setBodyType(RigidbodyType2D type)
{
    m_bodyType = type;
    // A static body has no motion to keep.
    if (type == RigidbodyType2D::Static)
    {
        m_velocity = {};
        m_angularVelocity = 0;
    }
}

Vec2 Rigidbody2D::position() const
{
    return transform().position().xy();
}

void Rigidbody2D::movePosition(Vec2 p)
{
    Transform& t = transform();
    t.setPosition({p.x, p.y, t.position().z});
}

void Rigidbody2D::update()
{
    integrate(engine().time().deltaTime());
}

void Rigidbody2D::integrate(float dt)
{
    if (!m_simulated || m_bodyType == RigidbodyType2D::Static || dt <= 0) return;
    // Scale 2 with gravity -9.81 and dt 0.1 adds -1.962 to the vertical velocity.
    if (m_bodyType == RigidbodyType2D::Dynamic)
        m_velocity += PhysicsWorld2D::of(engine()).gravity() * (m_gravityScale * dt);
    Transform& t = transform();
    // Widening to Vec3 adds 0 to z, so depth is kept.
    if (m_velocity.x != 0 || m_velocity.y != 0) t.setPosition(t.position() + Vec3(m_velocity * dt));
    if (m_angularVelocity != 0)
        t.setRotation((Quat::angleAxis(m_angularVelocity * dt, {0, 0, 1}) * t.rotation()).normalized());
}

} // namespace pm
