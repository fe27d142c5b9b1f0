// Timed sequences: C++20 coroutines that wait game time, frames or conditions.
//
//   Sequence Egg::Hatch()
//   {
//       co_await Wait::seconds(0.2f);
//       co_await Wait::until([this] { return m_ready; });
//       co_await OtherSequence();   // runs a child sequence to its end
//   }
//
// A Sequence is started on a component (Component::startSequence), which owns it.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace pm {

class SequenceScheduler;
struct SequenceTask;

enum class WaitKind : unsigned char
{
    None,
    Seconds,
    RealSeconds,
    NextFrame,
    EndOfFrame,
    Until,
    Child
};

class [[nodiscard]] Sequence
{
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter
    {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type
    {
        WaitKind wait = WaitKind::None;
        long long frame = 0; // frame in which the wait began
        double resumeAt = 0; // for the seconds waits
        bool (*predicate)(void*) = nullptr;
        void* predicateContext = nullptr;
        SequenceTask* task = nullptr;
        Handle parent;
        std::exception_ptr exception;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    Sequence() = default;
    Sequence(Sequence&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Sequence& operator=(Sequence&& o) noexcept
    {
        if (this != &o)
        {
            reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    ~Sequence() { reset(); }

    bool valid() const { return static_cast<bool>(m_handle); }
    Handle release() { return std::exchange(m_handle, {}); }

    // co_await on a Sequence runs it as a child: the parent resumes when the child ends.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();

private:
    explicit Sequence(Handle h) : m_handle(h) {}
    void reset()
    {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

namespace detail {
// The scheduler that is resuming or starting a sequence right now.
SequenceScheduler& currentScheduler();
void beginWait(Sequence::promise_type& p, WaitKind kind, double seconds);
} // namespace detail

// The waits a sequence can co_await.
namespace Wait {

struct SecondsAwaiter
{
    float seconds;
    bool realTime;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept
    {
        detail::beginWait(h.promise(), realTime ? WaitKind::RealSeconds : WaitKind::Seconds,
                          static_cast<double>(seconds));
    }
    void await_resume() const noexcept {}
};

struct FrameAwaiter
{
    WaitKind kind;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept { detail::beginWait(h.promise(), kind, 0); }
    void await_resume() const noexcept {}
};

// The predicate lives in the awaiter, which lives in the coroutine frame while it waits:
// waiting on a condition never allocates.
template <class F> struct UntilAwaiter
{
    F predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept
    {
        auto& p = h.promise();
        detail::beginWait(p, WaitKind::Until, 0);
        p.predicate = [](void* self) {
            return static_cast<bool>(static_cast<UntilAwaiter*>(self)->predicate());
        };
        p.predicateContext = this;
    }
    void await_resume() const noexcept {}
};

// Resumes in the first frame at least `s` seconds of scaled game time later (never the same frame).
inline SecondsAwaiter seconds(float s)
{
    return {s, false};
}
// As seconds(), counted in real time, ignoring the time scale.
inline SecondsAwaiter realSeconds(float s)
{
    return {s, true};
}
// Resumes in the next frame, after the components' frame calls.
inline FrameAwaiter nextFrame()
{
    return {WaitKind::NextFrame};
}
// Resumes at the end of this frame, after drawing (or of the next one when already there).
inline FrameAwaiter endOfFrame()
{
    return {WaitKind::EndOfFrame};
}
// Resumes in the first later frame in which `pred()` is true; tested once per frame.
template <class F> UntilAwaiter<F> until(F pred)
{
    return {std::move(pred)};
}

} // namespace Wait

} // namespace pm
