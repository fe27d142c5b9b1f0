// Game time: one clock sample per frame, scaled by the time scale.
#pragma once

#include <cstdint>
#include <memory>

namespace pm {

// Where frame durations come from: a fixed step for headless runs, the real clock on desktop.
class Clock
{
public:
    virtual ~Clock() = default;
    // Real seconds since the previous call (the first call gives the first frame's length).
    virtual double sampleFrame() = 0;
};

// A fixed step per frame, 1/60 s by default, independent of the machine.
class SimulatedClock final : public Clock
{
public:
    explicit SimulatedClock(double step = 1.0 / 60.0) : m_step(step) {}
    double sampleFrame() override { return m_step; }
    void setStep(double step) { m_step = step; }

private:
    double m_step;
};

// Wall-clock frames, clamped so a stall (debugger, suspend) does not jump the game far ahead.
class SteadyClock final : public Clock
{
public:
    SteadyClock();
    double sampleFrame() override;

private:
    int64_t m_last;
};

class Time
{
public:
    // Seconds of scaled game time since start, as of this frame.
    double time() const { return m_time; }
    double unscaledTime() const { return m_unscaledTime; }
    float deltaTime() const { return m_deltaTime; }
    float unscaledDeltaTime() const { return m_unscaledDeltaTime; }
    float timeScale() const { return m_timeScale; }
    void setTimeScale(float scale) { m_timeScale = scale < 0 ? 0 : scale; }
    // Frames started so far; the first frame is frame 1.
    int64_t frameCount() const { return m_frameCount; }
    int targetFrameRate() const { return m_targetFrameRate; }
    void setTargetFrameRate(int fps) { m_targetFrameRate = fps; }
    // Real seconds since the engine started, as of this frame.
    double realtimeSinceStartup() const { return m_unscaledTime; }

    // Starts a new frame of `realDt` seconds.
    void advance(double realDt);
    void reset();

private:
    double m_time = 0;
    double m_unscaledTime = 0;
    float m_deltaTime = 0;
    float m_unscaledDeltaTime = 0;
    float m_timeScale = 1;
    int64_t m_frameCount = 0;
    int m_targetFrameRate = -1;
};

} // namespace pm
