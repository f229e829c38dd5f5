/*
 * Enters the alerts app and its user service in the registry it is given. Both go in as functions,
 * so registering creates neither of them.
 */
#include "src/alerts/ui/KXAAlertsModule.h"

#include "platform/foundation/UserDefaults.h"
#include "src/alerts/Settings/F2ACSettingsModel.h"
#include "src/alerts/ui/App/F2ACApp.h"
#include "src/foundation/UserService/KXAUserService.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"

namespace {

// The user's remembered category and last-viewed times live in the device-wide defaults: a log-off
// with wipe takes them out.
class AlertsUserService final : public KXAUserService {
public:
    // The same name is the key given to addUserService below; the two should change together.
    std::string userServiceName() const override { return "alerts"; }
    void wipe() override {
        auto& defaults = platform::UserDefaults::standard();
        defaults.remove(ACSelectedCategory);
        defaults.remove(ACLastViewedDates);
        // Asks for the removals to be stored now, not at some later save.
        defaults.synchronize();
    }
};

}  // namespace

void registerAlertsModule(KXAModuleRegistry& modules) {
    modules.addAppClass(F2ACApp::kClassName, {.shouldRegister = &F2ACApp::shouldRegister,
                                              .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                                                  return std::make_shared<F2ACApp>(context.sharedContext());
                                              }});
    // The sign-in and the registry are ignored: the service holds no state and works on the shared
    // defaults.
    modules.addUserService("alerts", [](const KXAUserSignIn&, const KXAUserServiceRegistry&) { return std::make_shared<AlertsUserService>(); });
}
