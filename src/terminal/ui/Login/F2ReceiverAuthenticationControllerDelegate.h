#pragma once

#include <memory>

class KXACitrixSession;

// What the terminal login screens tell the launch: a session to show, a cancel, or that the
// gateway wants the web-form login instead. Main thread.
class F2ReceiverAuthenticationControllerDelegate {
public:
    virtual ~F2ReceiverAuthenticationControllerDelegate() = default;
    virtual void launchSession(const std::shared_ptr<KXACitrixSession>& session) = 0;
    virtual void citrixAuthenticationCancelled() = 0;
    virtual void citrixAuthenticationSwitchToOld() = 0;
};
