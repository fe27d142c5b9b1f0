// What the hatching shows besides its fixed steps: a glow that swells behind the egg while it
// charges, a confetti fountain and a hopping chick while it is open, and the cheer line
// popping in big and bold, then the goal line's own look again when it clears.
#pragma once

#include <vector>

#include "platform/math/vec.h"
#include "platform/scene/object.h"

namespace pm {
class ParticleSystem;
class SpriteRenderer;
class Text;
class Transform;
} // namespace pm

struct HatchingShow
{
    // --- designer data ---
    pm::Ref<pm::SpriteRenderer> m_chargeGlow;            // behind the egg, hidden at rest
    std::vector<pm::Ref<pm::ParticleSystem>> m_confetti; // played when the egg opens
    pm::Color m_cheerColor = pm::Color::white();
    int m_cheerFontSize = 56;
    float m_hopHeight = 0.3f; // world units the chick hops

    // The charge begins: the glow swells over `seconds` and is hidden by flash().
    void charge(float seconds);
    // The flash: the glow goes, the camera takes a jolt.
    void flash();
    // The egg is open: confetti, the chick hops, the cheer line pops in.
    void reveal(pm::Transform* chick, pm::Text* cheer);
    // The next egg comes: the hop ends where it began, the goal line looks as before.
    void settle(pm::Transform* chick, pm::Text* cheer);

private:
    float m_restY = 0;
    pm::Color m_goalColor = pm::Color::white();
    int m_goalFontSize = 0;
    bool m_revealed = false;
};
