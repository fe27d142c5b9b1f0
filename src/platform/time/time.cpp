// Frame time bookkeeping and the wall clock.
#include "platform/time/time.h"

#include <algorithm>
#include <chrono>

namespace pm {

namespace {
int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
constexpr double kMaxFrame = 1.0 / 3.0;
} // namespace

// The mark is set at construction, so the first sample covers the time from there to the first
// call.
SteadyClock::SteadyClock() : m_last(nowNs()) {}

double SteadyClock::sampleFrame()
{
    const int64_t now = nowNs();
    const double dt = static_cast<double>(now - m_last) * 1e-9;
    m_last = now;
    // m_last has already moved to now, so the time cut off is dropped and not made up later: a 5 s
    // stall counts as 1/3 s.
    return std::clamp(dt, 0.0, kMaxFrame);
}

void Time::advance(double realDt)
{
    ++m_frameCount;
    m_unscaledDeltaTime = static_cast<float>(realDt);
    // The totals add up the double step, not the float one, so float rounding does not pile up
    // over a long run.
    m_unscaledTime += realDt;
    const double scaled = realDt * static_cast<double>(m_timeScale);
    m_deltaTime = static_cast<float>(scaled);
    m_time += scaled;
}

// The time scale goes back to 1 and the target frame rate to -1 too, not just the counters.
void Time::reset()
{
    *this = Time{};
}

} // namespace pm
