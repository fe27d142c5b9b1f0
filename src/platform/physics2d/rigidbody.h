// A 3D body for objects that move in depth too: moves its object by its velocity and
// falls by gravity when useGravity is set. A kinematic body is moved by the game alone
// and ignores its velocity. Integrated once per frame in update; no collisions.
#pragma once

#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace pm {

class Rigidbody : public Behaviour<Rigidbody>
{
public:
    // Units per second squared, downwards along world -y.
    static constexpr Vec3 kGravity{0, -9.81f, 0};

    // Units per second.
    Vec3 velocity() const { return m_velocity; }
    void setVelocity(Vec3 v) { m_velocity = v; }
    // Degrees per second about each world axis.
    Vec3 angularVelocity() const { return m_angularVelocity; }
    void setAngularVelocity(Vec3 degreesPerSecond) { m_angularVelocity = degreesPerSecond; }
    bool useGravity() const { return m_useGravity; }
    void setUseGravity(bool use) { m_useGravity = use; }
    bool isKinematic() const { return m_isKinematic; }
    void setIsKinematic(bool kinematic) { m_isKinematic = kinematic; }

    // Advances the body by `dt` seconds (the frame update calls it).
    void integrate(float dt);

    const char* typeName() const override { return "Rigidbody"; }

protected:
    void update() override;

private:
    Vec3 m_velocity;
    Vec3 m_angularVelocity;
    bool m_useGravity = true;
    bool m_isKinematic = false;
};

} // namespace pm
