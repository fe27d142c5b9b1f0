// The tutorial finger's flip-book.
#include "ui/finger_tutorial_sprite.h"

void FingerTutorialSprite::onEnable()
{
    // Stopping first keeps a single timer running; two would turn the pictures twice as often.
    stopSequence("animSequence");
    startSequence("animSequence", animSequence());
}

void FingerTutorialSprite::updateFrame()
{
    // An empty list must leave here, as the modulo below would divide by zero.
    if (m_sprites.empty()) return;
    m_currentFrame = (m_currentFrame + 1) % static_cast<int>(m_sprites.size());
    if (pm::Image* image = m_ImageComponent.get())
        image->setSprite(m_sprites[static_cast<size_t>(m_currentFrame)]);
}

pm::Sequence FingerTutorialSprite::animSequence()
{
    while (true)
    {
        co_await pm::Wait::seconds(0.5f);
        updateFrame();
    }
}
