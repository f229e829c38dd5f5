#include "src/people/API/Ring/F2RingPrivilegeChecker.h"

#include "src/people/API/Ring/F2RingDataService.h"
#include "src/people/API/Ring/Requests/F2RingGetCallPrivilegeRequest.h"
#include "src/people/API/Ring/Requests/F2RingGetFwdPrivilegeRequest.h"
#include "src/people/API/Ring/Requests/F2RingQuery.h"

void F2RingPrivilegeChecker::getCallPrivilegeForQuery(const std::shared_ptr<const F2RingGetCallPrivilegeQuery>& query) {
    auto delegate = this->delegate();
    doRequest(F2RingGetCallPrivilegeRequest::create(
        query,
        [delegate, query](bool privileged) {
            if (const auto d = delegate.lock()) d->didGetCallPrivilegeForQuery(*query, privileged);
        },
        [delegate, query](const platform::Error& error) {
            if (const auto d = delegate.lock()) d->failedToGetCallPrivilegeForQuery(*query, error);
        }));
}

void F2RingPrivilegeChecker::getFwdPrivilegeForQuery(const std::shared_ptr<const F2RingGetFwdPrivilegeQuery>& query) {
    auto delegate = this->delegate();
    doRequest(F2RingGetFwdPrivilegeRequest::create(
        query,
        [delegate, query](bool privileged) {
            if (const auto d = delegate.lock()) d->didGetFwdPrivilegeForQuery(*query, privileged);
        },
        [delegate, query](const platform::Error& error) {
            if (const auto d = delegate.lock()) d->failedToGetFwdPrivilegeForQuery(*query, error);
        }));
}

std::weak_ptr<F2RingPrivilegeCheckerDelegate> F2RingPrivilegeChecker::delegate() const {
    std::lock_guard lock(delegateMutex_);
    return delegate_;
}

void F2RingPrivilegeChecker::setDelegate(std::weak_ptr<F2RingPrivilegeCheckerDelegate> delegate) {
    std::lock_guard lock(delegateMutex_);
    delegate_ = std::move(delegate);
}
