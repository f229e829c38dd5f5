/*
 * Sends the file privilege request with the checker itself as weakly held delegate; the answer
 * comes back through the two response overrides.
 */
#include "src/files/ui/App/F2FilePrivilegeChecker.h"

#include "src/files/F2FilePrivilegeRequest.h"

F2FilePrivilegeChecker::F2FilePrivilegeChecker(const std::shared_ptr<F2UserContext>& userContext)
    : F2PrivilegeChecker(userContext, kPrefix) {}

void F2FilePrivilegeChecker::startPrivCheckRequest() {
    const auto self = std::dynamic_pointer_cast<F2FilePrivilegeChecker>(shared_from_this());
    if (!self) return onError();
    // A request that could not be made counts as an error at once.
    if (!F2FilePrivilegeRequest::filePrivilegeRequestWithDelegate(std::weak_ptr<F2FilePrivilegeRequestDelegate>(self))) onError();
}
