#pragma once

#include <functional>
#include <string>

namespace F2ACSettingsModelInternal {

// Completes a set of definitions requests as one: once every request of the group has ended
// (on the main thread), the failure block runs with the latest failure's message when any
// failed, else the success block; exactly once.
class ACRequestGroup {
public:
    ACRequestGroup(std::function<void()> success, std::function<void(const std::string&)> failure)
        : m_success(std::move(success)), m_failure(std::move(failure)) {}

    void retain() { ++m_outstanding; }
    // A request of the group ended (main thread).
    void release();
    void fail(const std::string& message) {
        m_failed = true;
        m_errorMessage = message;
    }
    bool failed() const { return m_failed; }

private:
    bool m_failed = false;
    std::string m_errorMessage;
    std::function<void()> m_success;
    std::function<void(const std::string&)> m_failure;
    int m_outstanding = 0;
    bool m_done = false;
};

}  // namespace F2ACSettingsModelInternal
