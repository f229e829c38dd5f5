/*
 * Passes each operation through a platform queue as a bare ExecuteData pointer, which comes back
 * in ExecuteWrapperS to run or in ReleaseData when dropped. The pending set owns an operation
 * while it waits, since ExecuteData refers to it only weakly. stateMutex is held briefly for the
 * bookkeeping; the execution mutex is held for a whole run, and the destructor waits on it. A
 * single policy's slot, taken in ExecuteAfter, is given back when the run starts or its dispatch
 * is dropped.
 */
#include "src/alerts/Core/Scheduler.h"

#include <mutex>

#include "src/alerts/Core/ACLog.h"

namespace DurirUzidido::Core {

template <class Policy, class Queue>
struct Scheduler<Policy, Queue>::State {
    explicit State(std::string n) : name(std::move(n)) {}
    const std::string name;
    Policy policy;
    mutable CMutex stateMutex{true};  // guards current, pending and queueGone
    std::shared_ptr<Operation> current;
    std::set<std::shared_ptr<Operation>> pending;
    bool queueGone = false;

    void ExecuteWrapper(const std::shared_ptr<Operation>& op) {
        // Comes first, so that the slot is free during Run and the operation can submit its
        // successor.
        policy.willExecute();
        {
            // The check and the move from pending to current share one lock, so the destructor,
            // which cancels under it, finds the operation in one of the two.
            std::lock_guard<CMutex> lock(stateMutex);
            if (op->IsCancelled()) return;
            current = op;
            pending.erase(op);
        }
        op->Run();
        std::lock_guard<CMutex> lock(stateMutex);
        current.reset();
    }
};

template <class Policy, class Queue>
struct Scheduler<Policy, Queue>::ExecuteData {
    std::weak_ptr<State> state;
    std::weak_ptr<Operation> op;
    std::shared_ptr<CMutex> executionMutex;
};

template <class Policy, class Queue>
std::shared_ptr<Scheduler<Policy, Queue>> Scheduler<Policy, Queue>::Create(const char* name) {
    auto scheduler = std::make_shared<Scheduler>(name);
    AC_LOG_DEBUG("Created scheduler %s", scheduler->GetName());
    return scheduler;
}

template <class Policy, class Queue>
Scheduler<Policy, Queue>::Scheduler(const char* name)
    : m_state(std::make_shared<State>(name ? name : "")),
      m_queue(std::make_shared<Queue>(name ? name : "")),
      m_executionMutex(std::make_shared<CMutex>(true)) {}

template <class Policy, class Queue>
Scheduler<Policy, Queue>::~Scheduler() {
    AC_LOG_DEBUG("Will destroy scheduler %s", m_state->name);
    {
        // Cancelling comes before the wait below, so that a long operation that polls
        // IsCancelled() can end early instead of holding up the destructor for its full run.
        std::lock_guard<CMutex> lock(m_state->stateMutex);
        m_state->queueGone = true;
        if (m_state->current) m_state->current->Cancel();
        for (const auto& op : m_state->pending) op->Cancel();
    }
    std::lock_guard<CMutex> lock(*m_executionMutex);  // a run on another thread returns first
    m_queue.reset();
    AC_LOG_DEBUG("Destroyed scheduler %s", m_state->name);
}

template <class Policy, class Queue>
void Scheduler<Policy, Queue>::ExecuteAfter(int msecs, std::shared_ptr<Operation> op) {
    if (!op) return;
    {
        std::lock_guard<CMutex> lock(m_state->stateMutex);
        if (!m_queue || m_state->queueGone) return;
    }
    if (Policy::kSingle && !m_state->policy.shouldSchedule()) return;
    AC_LOG_DEBUG("Will execute operation %s on scheduler %s after %d msecs", op->GetName(), m_state->name, msecs);
    {
        std::lock_guard<CMutex> lock(m_state->stateMutex);
        // Must precede the dispatch: once the caller lets go, the weak reference in ExecuteData
        // would find the operation gone.
        m_state->pending.insert(op);
    }
    auto* data = new ExecuteData{m_state, op, m_executionMutex};
    m_queue->DispatchAsync(msecs, data, &Scheduler::ExecuteWrapperS, &Scheduler::ReleaseData);
}

template <class Policy, class Queue>
void Scheduler<Policy, Queue>::ExecuteWrapperS(void* raw) {
    // Declared before the lock, so that the mutex, which data helps to own, outlives the unlock
    // even if the scheduler went away during the run.
    std::unique_ptr<ExecuteData> data(static_cast<ExecuteData*>(raw));
    std::lock_guard<CMutex> lock(*data->executionMutex);
    auto state = data->state.lock();
    auto op = data->op.lock();
    if (state && op && !op->IsCancelled()) state->ExecuteWrapper(op);
}

template <class Policy, class Queue>
void Scheduler<Policy, Queue>::ReleaseData(void* raw) {
    std::unique_ptr<ExecuteData> data(static_cast<ExecuteData*>(raw));
    // The submission never ran: a single-policy scheduler must accept the next one.
    if (auto state = data->state.lock()) {
        if (auto op = data->op.lock()) {
            std::lock_guard<CMutex> lock(state->stateMutex);
            state->pending.erase(op);
        }
        state->policy.willExecute();
    }
}

template <class Policy, class Queue>
bool Scheduler<Policy, Queue>::shouldExecute() const {
    return m_state->policy.shouldExecute();
}

template <class Policy, class Queue>
bool Scheduler<Policy, Queue>::HasQueue() const {
    std::lock_guard<CMutex> lock(m_state->stateMutex);
    return m_queue && !m_state->queueGone;
}

template <class Policy, class Queue>
const std::string& Scheduler<Policy, Queue>::GetName() const {
    return m_state->name;
}

// The member bodies are in this .cpp, so a pair not listed here would not link.
template class Scheduler<SingleExecutionPolicy, MainQueue>;
template class Scheduler<MultiExecutionPolicy, MainQueue>;
template class Scheduler<SingleExecutionPolicy, BackgroundQueue>;
template class Scheduler<MultiExecutionPolicy, BackgroundQueue>;

}  // namespace DurirUzidido::Core
