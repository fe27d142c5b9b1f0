// Switches its object off one emitter duration after it was last shown, so a pooled burst
// goes back to its pool by itself (it is deactivated, never destroyed).
#pragma once

#include "platform/render2d/particle_system.h"
#include "platform/seq/sequence.h"

class ParticleScript : public pm::Behaviour<ParticleScript>
{
public:
    pm::Ref<pm::ParticleSystem> m_ParticleSystem;

    // What adding or resetting the component does while designing: it takes the emitter on
    // its own object, if there is one.
    void Reset();

    const char* typeName() const override { return "ParticleScript"; }

protected:
    void onEnable() override;

private:
    pm::Sequence AutoDestroy();
};
