/*
 * Answers whether a security has analyst screens by checking that the app is enabled and then
 * asking one helper, created with the app.
 */
#include "src/analysts/ui/F2ANRApp.h"

#include "src/analysts/F2ANRIsAvailableHelper.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/shell/User/F2UserContext.h"

F2ANRApp::F2ANRApp(const std::shared_ptr<F2UserContext>& userContext) : F2App(userContext) {
    // Without a signed-in transport (screen tests) the test exists and answers NO.
    std::shared_ptr<F2DataRequester> requester;
    // A requester needs both services, so a missing one leaves it null.
    if (userContext && userContext->transport() && userContext->tarvoManager())
        requester = F2DataRequester::create(userContext->transport(), userContext->tarvoManager());
    // Created in either case, so the isAvailable methods can use the helper without a null check.
    anrIsAvailable_ = F2ANRIsAvailableHelper::create(std::move(requester));
}

F2ANRApp::~F2ANRApp() = default;

bool F2ANRApp::isAvailable(bool force, const std::string& security, std::int32_t type) {
    if (!isEnabled()) return false;
    return anrIsAvailable_->isANRAvailable(force, security, type);
}

bool F2ANRApp::isAvailable(bool force, const std::string& security) {
    if (!isEnabled()) return false;
    return anrIsAvailable_->isANRAvailable(force, security);
}
