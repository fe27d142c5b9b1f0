// The blink clock: rest, shut, open again; a double blink now and then.
#include "ui/blinker.h"

#include "platform/random/random.h"
#include "platform/render2d/sprite_renderer.h"
#include "platform/scene/engine.h"

void Blinker::start()
{
    m_wait = engine().random().range(m_minRest, m_maxRest);
}

void Blinker::update()
{
    pm::SpriteRenderer* face = m_face.get();
    if (!face || !m_open || !m_closed) return;
    m_wait -= engine().time().deltaTime();
    if (m_isClosed)
    {
        if (face->sprite() != m_closed)
            m_isClosed = false; // someone else changed the face: theirs stays
        else if (m_wait <= 0)
        {
            face->setSprite(m_open);
            m_isClosed = false;
            // One blink in four is followed at once by another.
            m_wait =
                engine().random().range(0, 4) == 0 ? 0.16f : engine().random().range(m_minRest, m_maxRest);
        }
        return;
    }
    if (m_wait > 0) return;
    if (face->sprite() == m_open)
    {
        face->setSprite(m_closed);
        m_isClosed = true;
        m_wait = m_closedSeconds;
    }
    else
        m_wait = engine().random().range(m_minRest, m_maxRest);
}
