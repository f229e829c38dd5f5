/*
 * Keeps a count that goes to 1 when a submission is accepted and back to 0 when it starts, so each
 * accepted shouldSchedule needs exactly one willExecute.
 */
#include "src/alerts/Core/SingleExecutionPolicy.h"

#include <mutex>

namespace DurirUzidido::Core {

bool SingleExecutionPolicy::shouldSchedule() {
    std::lock_guard<CMutex> lock(m_countMutex);
    if (m_count < 1) {
        m_count = 1;
        return true;
    }
    return false;
}

void SingleExecutionPolicy::willExecute() {
    std::lock_guard<CMutex> lock(m_countMutex);
    --m_count;
}

bool SingleExecutionPolicy::shouldExecute() const {
    std::lock_guard<CMutex> lock(m_countMutex);
    return m_count < 1;
}

}  // namespace DurirUzidido::Core
