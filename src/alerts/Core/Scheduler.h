#pragma once

#include <memory>
#include <set>
#include <string>

#include "src/alerts/Core/Operation.h"
#include "src/alerts/Core/OperationQueue.h"
#include "src/alerts/Core/SingleExecutionPolicy.h"
#include "src/foundation/kxcpplib/threading/CMutex.h"

namespace DurirUzidido::Core {

// Runs named operations on one dispatch queue (the main queue or a private serial queue), at once
// or after a delay, under a policy: single (a burst of submissions coalesces into one run) or multi.
// Two operations of one scheduler never overlap.
//
// Destroying the scheduler cancels the running and the waiting operations and waits for a run on
// another thread to return; waiting dispatches then run nothing. The bookkeeping a run touches
// after Run() returns (its policy count, `current`) lives in a state block that the run holds for
// its duration, so an operation may drop the last reference to its own scheduler (a completion
// that ends in the owner's Terminate) without the run touching freed memory.
//
// Instantiated in Scheduler.cpp for the four pairs of policy and queue.
template <class Policy, class Queue>
class Scheduler : public std::enable_shared_from_this<Scheduler<Policy, Queue>> {
public:
    struct State;
    struct ExecuteData;

    static std::shared_ptr<Scheduler> Create(const char* name);
    explicit Scheduler(const char* name);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void Execute(std::shared_ptr<Operation> op) { ExecuteAfter(0, std::move(op)); }
    // A submission the policy refuses, or one made once destruction has begun, is dropped.
    void ExecuteAfter(int msecs, std::shared_ptr<Operation> op);
    static void ExecuteWrapperS(void* data);
    // Frees an ExecuteData whose dispatch was dropped unrun.
    static void ReleaseData(void* data);

    // Whether a submission would be accepted now (always true for the multi policy).
    bool shouldExecute() const;
    bool HasQueue() const;
    const std::string& GetName() const;

private:
    std::shared_ptr<State> m_state;
    std::shared_ptr<Queue> m_queue;
    std::shared_ptr<CMutex> m_executionMutex;
};

using MainSingleScheduler = Scheduler<SingleExecutionPolicy, MainQueue>;
using MainMultiScheduler = Scheduler<MultiExecutionPolicy, MainQueue>;
using BackgroundSingleScheduler = Scheduler<SingleExecutionPolicy, BackgroundQueue>;
using BackgroundMultiScheduler = Scheduler<MultiExecutionPolicy, BackgroundQueue>;

}  // namespace DurirUzidido::Core
