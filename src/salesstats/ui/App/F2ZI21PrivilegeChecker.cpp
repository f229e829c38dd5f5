/*
 * Joins the stored privilege to the app: it sends the service request, passes the outcome to the
 * base class and sets the app up on a grant.
 */
#include "src/salesstats/ui/App/F2ZI21PrivilegeChecker.h"

#include "src/salesstats/ui/App/F2ZI21App.h"
#include "src/shell/User/F2UserContext.h"

F2ZI21PrivilegeChecker::F2ZI21PrivilegeChecker(const std::shared_ptr<F2ZI21App>& app, const std::shared_ptr<F2UserContext>& userContext)
    : F2PrivilegeChecker(userContext, kPrefix), m_app(app) {}

bool F2ZI21PrivilegeChecker::enabled() {
    const auto context = userContext();
    // Comes before the stored answer, so a grant on record cannot enable another firm.
    if (!context || context->firmId() != F2ZI21App::kFirmId) return false;
    return F2PrivilegeChecker::enabled();
}

void F2ZI21PrivilegeChecker::startPrivCheckRequest() {
    const auto self = std::dynamic_pointer_cast<F2ZI21PrivilegeChecker>(shared_from_this());
    if (!self) return onError();
    F2ZI21PrivilegeRequest::getPrivilegeStatus(std::weak_ptr<F2ZI21PrivilegeRequestDelegate>(self));
}

void F2ZI21PrivilegeChecker::success() {
    // Reported first, because setupForPriv() reads the checker again through isEnabled().
    onResult(true);
    if (const auto app = m_app.lock()) app->setupForPriv();
}

void F2ZI21PrivilegeChecker::error(std::int32_t, const std::string&) { onResult(false); }
