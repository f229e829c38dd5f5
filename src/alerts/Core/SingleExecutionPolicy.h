#pragma once

#include "src/foundation/kxcpplib/threading/CMutex.h"

namespace DurirUzidido::Core {

// At most one submitted operation waits: while one waits, further submissions are dropped; once
// it starts running the next one is accepted again.
class SingleExecutionPolicy {
public:
    static constexpr bool kSingle = true;
    bool shouldSchedule();
    void willExecute();
    bool shouldExecute() const;

private:
    mutable CMutex m_countMutex{true};  // guards m_count
    int m_count = 0;                    // submitted and not yet started
};

// Every submission runs.
class MultiExecutionPolicy {
public:
    static constexpr bool kSingle = false;
    bool shouldSchedule() { return true; }
    void willExecute() {}
    bool shouldExecute() const { return true; }
};

}  // namespace DurirUzidido::Core
