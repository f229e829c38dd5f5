/*
 * Builds the segues that open the alerts app, optionally at a category or at a pushed alert.
 * Making a segue only stores a closure; the navigation happens when it is performed. The closure
 * puts the root screen on an unused stack, goes on to the pushed alert if there is one, and logs
 * the run last. The chosen category travels through the user defaults, and the pushed request
 * inside the segue itself.
 */
#include "src/alerts/ui/App/F2ACSegue.h"

#include "platform/foundation/UserDefaults.h"
#include "src/alerts/Settings/F2ACSettingsModel.h"
#include "src/alerts/Utils/F2AlertsMetrics.h"
#include "src/alerts/ui/App/F2ACApp.h"
#include "src/alerts/ui/UI/F2ACUI.h"
#include "src/alerts/ui/ViewControllers/F2AlertCategoryListViewController.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/User/F2UserContext.h"

namespace {

// Step 1 of every alert segue: an uninitialised stack gets the alerts app's root screen.
void landRoot(F2Segue& segue) {
    const auto stack = segue.appStack();
    if (!stack || stack->state() != 0) return;
    // The stack's own app is preferred; the lookup by name covers a stack that carries another app
    // or none.
    auto app = std::dynamic_pointer_cast<F2ACApp>(stack->app());
    if (!app) {
        const auto context = segue.userContext();
        app = context ? std::dynamic_pointer_cast<F2ACApp>(context->appWithName(kF2AppNameAC)) : nullptr;
    }
    if (app) stack->pushViewController(app->rootViewController(), segue.animated());
}

void logRun(F2Segue& segue) { F2ACUI::logEvent(segue.userContext(), F2AlertsMetrics::metricsRun()); }

}  // namespace

F2ACSegue::F2ACSegue() : F2Segue(kF2AppNameAC) {}

F2ACSegue::F2ACSegue(const ACMobAlCatHttp::AlertContentRequestType& request) : F2Segue(kF2AppNameAC), m_request(request) {}

std::shared_ptr<F2Segue> F2ACSegue::launchWithSettingsModel(const std::shared_ptr<F2ACSettingsModel>&) {
    // This plain form leaves an already used stack as it stands, with no modal dismissed and
    // nothing popped.
    auto segue = F2Segue::segueWithApp(kF2AppNameAC);
    segue->setRequiresDefaultApp(true);
    segue->setPerform([](F2Segue& performed) {
        landRoot(performed);
        logRun(performed);
    });
    return segue;
}

std::shared_ptr<F2ACSegue> F2ACSegue::launchWithSettingsModel(const std::shared_ptr<F2ACSettingsModel>& settingsModel,
                                                              const std::optional<std::string>& view) {
    auto& defaults = platform::UserDefaults::standard();
    // Clearing first means that a missing or unknown view leaves no category from an earlier
    // launch. The match is exact: "NLRT" stores 3, "nlrt" stores nothing.
    defaults.remove(ACSelectedCategory);
    if (view && *view == "ALRT") defaults.set(ACSelectedCategory, platform::Value(std::int64_t{1}));
    if (view && *view == "NLRT") defaults.set(ACSelectedCategory, platform::Value(std::int64_t{3}));
    if (view && *view == "ECO") defaults.set(ACSelectedCategory, platform::Value(std::int64_t{2}));
    defaults.synchronize();
    auto segue = std::make_shared<F2ACSegue>();
    buildSegue(*segue, settingsModel, false);
    return segue;
}

std::shared_ptr<F2ACSegue> F2ACSegue::launchWithSettingsModel(const std::shared_ptr<F2ACSettingsModel>& settingsModel,
                                                              const ACMobAlCatHttp::AlertContentRequestType& request) {
    auto segue = std::make_shared<F2ACSegue>(request);
    buildSegue(*segue, settingsModel, true);
    return segue;
}

void F2ACSegue::buildSegue(F2Segue& segue, const std::shared_ptr<F2ACSettingsModel>&, bool useRequest) {
    segue.setRequiresDefaultApp(true);
    // Only the flag is captured; the request is read from the segue being performed.
    segue.setPerform([useRequest](F2Segue& performed) {
        landRoot(performed);
        const auto stack = performed.appStack();
        if (stack) {
            // Modal screens and pushed screens go first, so the root is on top when the alert is
            // shown.
            stack->dismissModalViewController();
            stack->popToRootViewControllerAnimated(false);
        }
        auto root = stack ? std::dynamic_pointer_cast<F2AlertCategoryListViewController>(stack->rootViewController()) : nullptr;
        if (useRequest && root) {
            // The request must be in place and the view loaded before the last call, since
            // showPushedAlert takes no argument.
            if (auto* own = dynamic_cast<F2ACSegue*>(&performed)) root->setPushedAlertRequest(own->request());
            root->loadViewIfNeeded();
            root->showPushedAlert();
        }
        logRun(performed);
    });
}
