// Sequence resumption, stopping and error isolation.
#include "platform/seq/scheduler.h"

#include <cassert>

#include "platform/log/log.h"
#include "platform/time/time.h"

namespace pm {

namespace {
// Set only while a scheduler is resuming a task; null otherwise.
SequenceScheduler* g_current = nullptr;

// Makes `s` the scheduler that waits report to, for the duration of a call.
struct CurrentGuard
{
    // Restored on exit, because a running sequence can start another one, which nests the resumes.
    SequenceScheduler* previous;
    explicit CurrentGuard(SequenceScheduler* s) : previous(g_current) { g_current = s; }
    ~CurrentGuard() { g_current = previous; }
};

// Float seconds accumulate rounding; a wait of 0.2 s must end on frame 12 at 60 fps.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

SequenceScheduler& detail::currentScheduler()
{
    assert(g_current && "a sequence waited outside of its scheduler");
    return *g_current;
}

void detail::beginWait(Sequence::promise_type& p, WaitKind kind, double seconds)
{
    SequenceScheduler& s = currentScheduler();
    p.wait = kind;
    // The passes require a later frame number than this one, so a wait does not end in the frame
    // where it began.
    p.frame = s.frame();
    // Backdating lets an end-of-frame wait begun in frame 10 end in that frame's end phase, since
    // 10 > 9. Begun during the end phase, it keeps 10 and ends in frame 11.
    if (kind == WaitKind::EndOfFrame && !s.inEndOfFramePhase()) p.frame -= 1;
    if (kind == WaitKind::Seconds) p.resumeAt = s.now() + seconds;
    if (kind == WaitKind::RealSeconds) p.resumeAt = s.realNow() + seconds;
}

// A finished child hands control straight to its parent, which becomes the leaf again. A root has
// no parent, so control returns to resumeTask(), which sees root.done().
std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept
{
    auto& p = h.promise();
    if (p.parent)
    {
        if (p.task) p.task->leaf = p.parent;
        return p.parent;
    }
    return std::noop_coroutine();
}

// The child joins the parent's task and becomes its leaf, the coroutine that the scheduler
// resumes. Returning its handle starts it at once, without waiting for a pass.
std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept
{
    auto& child = m_handle.promise();
    child.parent = parent;
    child.task = parent.promise().task;
    parent.promise().wait = WaitKind::Child;
    if (child.task) child.task->leaf = m_handle;
    return m_handle;
}

void Sequence::await_resume()
{
    // Carries a child's exception into the parent, which may catch it; uncaught, it climbs on to
    // the root.
    if (m_handle && m_handle.promise().exception) std::rethrow_exception(m_handle.promise().exception);
}

SequenceScheduler::SequenceScheduler(const Time& time) : m_time(time) {}

SequenceScheduler::~SequenceScheduler()
{
    stopEverything();
}

double SequenceScheduler::now() const
{
    return m_time.time();
}
double SequenceScheduler::realNow() const
{
    return m_time.unscaledTime();
}
long long SequenceScheduler::frame() const
{
    return m_time.frameCount();
}

// Runs the sequence up to its first wait before returning. The result is true only if it is still
// unfinished then.
bool SequenceScheduler::start(const Object& owner, std::string_view name, Sequence seq)
{
    if (!seq.valid()) return false;
    std::unique_ptr<SequenceTask> task;
    if (!m_spare.empty())
    {
        task = std::move(m_spare.back());
        m_spare.pop_back();
    }
    else
        task = std::make_unique<SequenceTask>();
    // The task lives on the heap, so this reference survives growth of m_tasks. Finished tasks
    // move to m_spare instead of being freed, which keeps the final read of t.finished valid.
    SequenceTask& t = *task;
    t.root = seq.release();
    t.leaf = t.root;
    t.owner = RefBase(&owner);
    // The address is only compared, in the stop and count calls; whether the owner still lives is
    // asked of t.owner.
    t.ownerKey = &owner;
    t.name.assign(name);
    t.running = false;
    t.stopRequested = false;
    t.finished = false;
    t.root.promise().task = &t;
    m_tasks.push_back(std::move(task));
    ++m_active;
    resumeTask(t);
    return !t.finished;
}

void SequenceScheduler::resumeTask(SequenceTask& t)
{
    CurrentGuard guard(this);
    t.running = true;
    t.leaf.promise().wait = WaitKind::None;
    t.leaf.resume();
    // Cleared before finish(), which would otherwise just note another stop request.
    t.running = false;
    if (t.root.done() || t.stopRequested) finish(t);
}

void SequenceScheduler::finish(SequenceTask& t)
{
    // With the flag set below, this makes a second call during the teardown return at once.
    if (t.finished) return;
    if (t.running)
    {
        t.stopRequested = true; // ended when it next waits
        return;
    }
    t.finished = true;
    --m_active;
    // Read while the coroutine frame still exists. A stopped sequence is not done, so it logs
    // nothing here.
    if (t.root.done() && t.root.promise().exception)
    {
        std::string what = "unknown exception";
        try
        {
            std::rethrow_exception(t.root.promise().exception);
        }
        catch (const std::exception& e)
        {
            what = e.what();
        }
        catch (...)
        {}
        Log::error("Sequence '" + t.name + "' stopped by an exception: " + what);
    }
    // The handles are emptied before destroy(), so code run by the destructors does not find a
    // dying frame in the task.
    const Sequence::Handle root = std::exchange(t.root, {});
    t.leaf = {};
    t.ownerKey = nullptr;
    m_needsCompact = true;
    root.destroy(); // may run destructors that start or stop other sequences
    // Inside a pass the loops still index m_tasks, so removal waits until the outermost one ends.
    if (m_passDepth == 0) compact();
}

// Closes the gaps in order: with B finished, [A, B, C] becomes [A, C] and B's task object goes to
// m_spare. Entries before the first gap are moved onto themselves, which unique_ptr survives.
void SequenceScheduler::compact()
{
    if (!m_needsCompact) return;
    m_needsCompact = false;
    size_t kept = 0;
    for (size_t i = 0; i < m_tasks.size(); ++i)
    {
        if (m_tasks[i]->finished)
            m_spare.push_back(std::move(m_tasks[i]));
        else
            m_tasks[kept++] = std::move(m_tasks[i]);
    }
    m_tasks.resize(kept);
}

// Matches the owner's address and the name. The count includes a sequence that stops itself while
// running, though it ends only at its next wait.
int SequenceScheduler::stop(const Object& owner, std::string_view name)
{
    int n = 0;
    // Holds off compaction, since finish() can run destructors that stop or start sequences while
    // this loop is indexing.
    ++m_passDepth;
    for (size_t i = 0; i < m_tasks.size(); ++i)
    {
        SequenceTask& t = *m_tasks[i];
        if (t.finished || t.stopRequested || t.ownerKey != &owner || t.name != name) continue;
        ++n;
        finish(t);
    }
    --m_passDepth;
    if (m_passDepth == 0) compact();
    return n;
}

int SequenceScheduler::stopAll(const Object& owner)
{
    int n = 0;
    ++m_passDepth;
    for (size_t i = 0; i < m_tasks.size(); ++i)
    {
        SequenceTask& t = *m_tasks[i];
        if (t.finished || t.stopRequested || t.ownerKey != &owner) continue;
        ++n;
        finish(t);
    }
    --m_passDepth;
    if (m_passDepth == 0) compact();
    return n;
}

void SequenceScheduler::stopEverything()
{
    ++m_passDepth;
    // The size is read again each round, so sequences started by destructors during the teardown
    // are ended too.
    for (size_t i = 0; i < m_tasks.size(); ++i)
        finish(*m_tasks[i]);
    --m_passDepth;
    if (m_passDepth == 0) compact();
}

int SequenceScheduler::runningCount(const Object& owner, std::string_view name) const
{
    int n = 0;
    // A task that has been asked to stop no longer counts, even if it is still running.
    for (const auto& t : m_tasks)
        if (!t->finished && !t->stopRequested && t->ownerKey == &owner && t->name == name) ++n;
    return n;
}

int SequenceScheduler::runningCount(const Object& owner) const
{
    int n = 0;
    for (const auto& t : m_tasks)
        if (!t->finished && !t->stopRequested && t->ownerKey == &owner) ++n;
    return n;
}

bool SequenceScheduler::testCondition(SequenceTask& t)
{
    // The condition is game code run outside the coroutine: its exception ends the
    // sequence here, as one thrown inside would, instead of leaving the frame loop.
    auto& p = t.leaf.promise();
    try
    {
        return p.predicate(p.predicateContext);
    }
    catch (const std::exception& e)
    {
        Log::error("Sequence '" + t.name + "' stopped by an exception in its wait condition: " + e.what());
    }
    catch (...)
    {
        Log::error("Sequence '" + t.name + "' stopped by an exception in its wait condition");
    }
    // Returning false after this keeps the caller from resuming the destroyed coroutine.
    finish(t);
    return false;
}

void SequenceScheduler::resumePass(bool endPhase)
{
    m_inEndPhase = endPhase;
    ++m_passDepth;
    const long long frameNow = frame();
    // Tasks started during the pass are reached as well, but a wait stamped with this frame is not
    // ready yet.
    for (size_t i = 0; i < m_tasks.size(); ++i)
    {
        SequenceTask& t = *m_tasks[i];
        // A task can be found running when its own code leads back here; resuming a coroutine that
        // is not suspended is undefined.
        if (t.finished || t.running) continue;
        // Checked before the condition or the coroutine runs, as both may use the owner.
        if (!t.owner.getObject())
        {
            finish(t); // its owner is gone
            continue;
        }
        auto& p = t.leaf.promise();
        bool ready = false;
        if (endPhase)
            ready = p.wait == WaitKind::EndOfFrame && frameNow > p.frame;
        else if (frameNow > p.frame)
        {
            switch (p.wait)
            {
            case WaitKind::Seconds:
                ready = now() + kTimeEpsilon >= p.resumeAt;
                break;
            case WaitKind::RealSeconds:
                ready = realNow() + kTimeEpsilon >= p.resumeAt;
                break;
            case WaitKind::NextFrame:
                ready = true;
                break;
            case WaitKind::Until:
                ready = testCondition(t);
                break;
            // End-of-frame waits land here and are left for the other phase.
            default:
                break;
            }
        }
        // testCondition() may have finished the task, whose leaf is then an empty handle.
        if (ready && !t.finished) resumeTask(t);
    }
    --m_passDepth;
    m_inEndPhase = false;
    compact();
}

void SequenceScheduler::resumeFramePhase()
{
    resumePass(false);
}
// Ends only end-of-frame waits, including those begun earlier in the same frame.
void SequenceScheduler::resumeEndOfFramePhase()
{
    resumePass(true);
}

} // namespace pm
