// Per-frame integration of 3D bodies.
#include "platform/physics2d/rigidbody.h"

#include "platform/scene/engine.h"

namespace pm {

// Steps velocity before position, so a frame's gravity already counts in that frame's move.
void Rigidbody::update()
{
    integrate(engine().time().deltaTime());
}

void Rigidbody::integrate(float dt)
{
    if (m_isKinematic || dt <= 0) return;
    if (m_useGravity) m_velocity += kGravity * dt;
    Transform& t = transform();
    if (m_velocity.sqrLength() > 0) t.setPosition(t.position() + m_velocity * dt);
    const float spin = m_angularVelocity.length();
    // The new turn multiplies from the left to act about world axes; normalizing keeps rounding
    // errors from building up.
    if (spin > 0) t.setRotation((Quat::angleAxis(spin * dt, m_angularVelocity) * t.rotation()).normalized());
}

} // namespace pm
