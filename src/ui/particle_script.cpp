// The burst's timer: restarted on every showing, it hides the object when it runs out.
#include "ui/particle_script.h"

#include "platform/scene/game_object.h"

void ParticleScript::Reset()
{
    if (pm::ParticleSystem* ps = gameObject().getComponent<pm::ParticleSystem>()) m_ParticleSystem = ps;
}

void ParticleScript::onEnable()
{
    stopSequence("AutoDestroy");
    startSequence("AutoDestroy", AutoDestroy());
}

pm::Sequence ParticleScript::AutoDestroy()
{
    const pm::ParticleSystem* ps = m_ParticleSystem.get();
    co_await pm::Wait::seconds(ps ? ps->main().duration : 0.0f);
    gameObject().setActive(false);
}
