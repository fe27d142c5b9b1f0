// A blink: every few seconds a sprite renderer showing `m_open` shows `m_closed` for a
// moment. A renderer showing anything else (another face) is left alone.
#pragma once

#include "platform/render2d/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace pm {
class SpriteRenderer;
}

class Blinker : public pm::Behaviour<Blinker>
{
public:
    pm::Ref<pm::SpriteRenderer> m_face;
    pm::SpritePtr m_open;
    pm::SpritePtr m_closed;
    float m_minRest = 2.2f; // seconds between blinks, drawn anew each time
    float m_maxRest = 4.5f;
    float m_closedSeconds = 0.13f;

    const char* typeName() const override { return "Blinker"; }

protected:
    void start() override;
    void update() override;

private:
    float m_wait = 0;
    bool m_isClosed = false;
};
