// Runs every tween of one engine; see tween.h for the builder the game uses.
#pragma once

#include <cstddef>

namespace pm {

class Engine;

class TweenManager
{
public:
    explicit TweenManager(Engine& engine) : m_engine(engine) {}
    // Advances every tween by one frame.
    void step(float deltaTime, float unscaledDeltaTime);
    void clear();
    size_t activeCount() const { return 0; }

private:
    Engine& m_engine;
};

} // namespace pm
