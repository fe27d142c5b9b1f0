// A flash that follows a switch object: while the switch is shown the sprite rises to full
// strength within `m_riseSeconds`; once it is hidden the sprite fades out over
// `m_fadeSeconds` instead of vanishing. The flash's own object stays shown throughout.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace pm {
class SpriteRenderer;
}

class FlashFollower : public pm::Behaviour<FlashFollower>
{
public:
    pm::Ref<pm::GameObject> m_switch;
    pm::Ref<pm::SpriteRenderer> m_flash;
    float m_riseSeconds = 0.06f;
    float m_fadeSeconds = 0.45f;

    // 0 (nothing drawn) to 1 (full white).
    float strength() const { return m_strength; }

    const char* typeName() const override { return "FlashFollower"; }

protected:
    void onEnable() override;
    void lateUpdate() override;

private:
    void apply();

    float m_strength = 0;
};
