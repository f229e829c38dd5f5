#include "src/uihelpers/core/F2ThrottledTask/F2ThrottledTask.h"

#include <algorithm>
#include <cmath>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Clock.h"

struct F2ThrottledTask::Passkey {};

std::shared_ptr<F2ThrottledTask> F2ThrottledTask::throttledTaskWithBlock(std::function<void()> block,
                                                                         std::shared_ptr<platform::dispatch::Queue> queue,
                                                                         double executesAtMostOnceInSeconds) {
    return create(std::move(block), std::move(queue), executesAtMostOnceInSeconds);
}

std::shared_ptr<F2ThrottledTask> F2ThrottledTask::create(std::function<void()> block,
                                                         std::shared_ptr<platform::dispatch::Queue> queue,
                                                         double thresholdInSeconds) {
    auto task = std::make_shared<F2ThrottledTask>(Passkey{}, std::move(block), std::move(queue), thresholdInSeconds);
    std::weak_ptr<F2ThrottledTask> weakTask = task;
    task->m_pendingBlock = [weakTask] {
        if (auto strong = weakTask.lock()) strong->processPendingExecution();
    };
    return task;
}

F2ThrottledTask::F2ThrottledTask(const Passkey&, std::function<void()> block,
                                 std::shared_ptr<platform::dispatch::Queue> queue, double thresholdInSeconds)
    : m_taskBlock(std::move(block)),
      m_queue(std::move(queue)),
      m_threshold(static_cast<std::int64_t>(thresholdInSeconds * 1e9)) {}

std::uint64_t F2ThrottledTask::nowNanoseconds() {
    return static_cast<std::uint64_t>(std::llround(platform::Clock::now().secondsSince1970 * 1e9));
}

void F2ThrottledTask::requestExecutionImmediately(bool immediately) {
    if (immediately) {
        if (m_enableStats.load()) ++m_immediateRequestCount;
        pending_.store(false);
        m_queue->async([self = shared_from_this()] { self->executeTaskBlock(); });
    } else {
        if (m_enableStats.load()) ++m_throttledRequestCount;
        pending_.store(true);
        m_queue->async(m_pendingBlock);
    }
}

void F2ThrottledTask::processPendingExecution() {
    if (!pending_.load()) return;
    if (m_lastExecutionTime != kNever) {
        const std::uint64_t earliest = m_lastExecutionTime + static_cast<std::uint64_t>(std::max<std::int64_t>(m_threshold, 0));
        const std::uint64_t now = nowNanoseconds();
        if (earliest > now) {
            m_queue->after(static_cast<double>(earliest - now) / 1e9, m_pendingBlock);
            return;
        }
    }
    executeTaskBlock();
}

void F2ThrottledTask::executeTaskBlock() {
    pending_.store(false);
    const std::uint64_t start = nowNanoseconds();
    m_lastExecutionTime = start;
    if (m_taskBlock) m_taskBlock();
    if (m_enableStats.load()) {
        ++m_executionCount;
        m_executionTime += nowNanoseconds() - start;
    }
}

void F2ThrottledTask::setEnableStats(bool enable) {
    if (enable == m_enableStats.load()) return;
    m_enableStats.store(enable);
    if (!enable) resetStats();
}

double F2ThrottledTask::executionTimeInSeconds() const { return static_cast<double>(m_executionTime) / 1e9; }

void F2ThrottledTask::resetStats() {
    m_executionCount = 0;
    m_executionTime = 0;
    m_throttledRequestCount = 0;
    m_immediateRequestCount = 0;
}
