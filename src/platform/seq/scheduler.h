// Runs the timed sequences of one engine: started on an owner, resumed once per frame
// phase, stopped by owner and name, ended with an error log if they throw.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/object.h"
#include "platform/seq/sequence.h"

namespace pm {

class Time;

struct SequenceTask
{
    Sequence::Handle root;
    Sequence::Handle leaf; // the innermost child that is waiting
    RefBase owner;
    const Object* ownerKey = nullptr;
    std::string name;
    bool running = false;
    bool stopRequested = false;
    bool finished = true;
};

class SequenceScheduler
{
public:
    explicit SequenceScheduler(const Time& time);
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // Runs `seq` at once up to its first wait; returns false if it already ended there.
    bool start(const Object& owner, std::string_view name, Sequence seq);
    // Stops every sequence of that name started on `owner`; returns how many.
    int stop(const Object& owner, std::string_view name);
    int stopAll(const Object& owner);
    void stopEverything();
    int runningCount(const Object& owner, std::string_view name) const;
    int runningCount(const Object& owner) const;
    size_t activeCount() const { return m_active; }

    // Resumes the sequences whose wait is over: after the frame calls, and at the end of the frame.
    void resumeFramePhase();
    void resumeEndOfFramePhase();

    // --- for the waits ---
    double now() const;
    double realNow() const;
    long long frame() const;
    bool inEndOfFramePhase() const { return m_inEndPhase; }

private:
    void resumeTask(SequenceTask& t);
    bool testCondition(SequenceTask& t);
    void finish(SequenceTask& t);
    void resumePass(bool endPhase);
    void compact();

    const Time& m_time;
    std::vector<std::unique_ptr<SequenceTask>> m_tasks;
    std::vector<std::unique_ptr<SequenceTask>> m_spare;
    size_t m_active = 0;
    bool m_inEndPhase = false;
    bool m_needsCompact = false;
    int m_passDepth = 0;
};

} // namespace pm
