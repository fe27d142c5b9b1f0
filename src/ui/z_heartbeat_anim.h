// A heartbeat: the object swells to `scaleUp` and back, each over `timeScale` seconds, then
// rests `timeHeartbeat` seconds, for ever; with a clip set, every beat plays it.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"

class ZHeartbeatAnim : public pm::Behaviour<ZHeartbeatAnim>
{
public:
    float scaleUp = 1.3f;
    float defaultScale = 1;
    float timeScale = 0.2f;     // seconds per half beat
    float timeHeartbeat = 2.0f; // seconds of rest
    pm::AudioClipPtr m_audioBeat;

    const char* typeName() const override { return "ZHeartbeatAnim"; }

protected:
    void start() override;

private:
    void Heartbeat();
    void HeartbeatDown();
    void Wait();
};
