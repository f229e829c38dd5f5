#pragma once

#include <memory>
#include <mutex>

#include "platform/foundation/Error.h"
#include "src/people/Communications/F2TarvoSender.h"

class F2RingGetCallPrivilegeQuery;
class F2RingGetFwdPrivilegeQuery;

// Hears the two RING rights' answers, on the main thread.
class F2RingPrivilegeCheckerDelegate {
public:
    virtual ~F2RingPrivilegeCheckerDelegate() = default;
    virtual void didGetCallPrivilegeForQuery(const F2RingGetCallPrivilegeQuery& query, bool privileged) = 0;
    virtual void failedToGetCallPrivilegeForQuery(const F2RingGetCallPrivilegeQuery& query, const platform::Error& error) = 0;
    virtual void didGetFwdPrivilegeForQuery(const F2RingGetFwdPrivilegeQuery& query, bool privileged) = 0;
    virtual void failedToGetFwdPrivilegeForQuery(const F2RingGetFwdPrivilegeQuery& query, const platform::Error& error) = 0;
};

// Asks the RING service (application id 12347) for the call-control and the forwarding right:
// "HasAccess" of the right's reply member (missing: no right); "ErrorResponse" is a refusal.
class F2RingPrivilegeChecker : public F2TarvoSender {
public:
    F2RingPrivilegeChecker(std::weak_ptr<F2RingPrivilegeCheckerDelegate> delegate, std::shared_ptr<Tarvo::Sender> sender)
        : F2TarvoSender(std::move(sender)), delegate_(std::move(delegate)) {}

    void getCallPrivilegeForQuery(const std::shared_ptr<const F2RingGetCallPrivilegeQuery>& query);
    void getFwdPrivilegeForQuery(const std::shared_ptr<const F2RingGetFwdPrivilegeQuery>& query);

    // A check keeps the delegate of the moment it started; a later change does not redirect it.
    std::weak_ptr<F2RingPrivilegeCheckerDelegate> delegate() const;
    void setDelegate(std::weak_ptr<F2RingPrivilegeCheckerDelegate> delegate);

private:
    mutable std::mutex delegateMutex_;  // guards delegate_
    std::weak_ptr<F2RingPrivilegeCheckerDelegate> delegate_;
};
