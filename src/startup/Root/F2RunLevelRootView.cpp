#include "src/startup/Root/F2RunLevelRootView.h"

#include "platform/app/Device.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ViewController.h"
#include "src/diagnostics/logs/DiagnosticsProvider.h"
#include "src/diagnostics/logs/F2DiagnosticsManager.h"
#include "src/foundation/URLHandling/F2URLPendingHandler.h"
#include "src/shell/User/F2UserContext.h"
#include "src/startup/BackgroundFetch/F2BackgroundFetchHandler.h"
#include "src/startup/Root/F2RootViewController.h"
#include "src/startup/Root/F2RunLevelRootService.h"
#include "src/startup/RunLevel/F2StartupSlots.h"
#include "src/transport/TarvoNotify/TarvoNotifyManager.h"
#include "src/upload/TarvoWidebandTransport.h"

std::shared_ptr<F2RunLevelRootView> F2RunLevelRootView::create(std::shared_ptr<const F2StartupSlots> slots) {
    return std::shared_ptr<F2RunLevelRootView>(new F2RunLevelRootView(std::move(slots)));
}

namespace {

// The diagnostics provider is the process's own (it is installed in the logging front end once
// per process): a second run of the levels in one process shares it.
std::shared_ptr<F2DiagnosticsManager> processDiagnostics;

}  // namespace

void F2RunLevelRootView::resetProcessDiagnosticsForTesting() {
    processDiagnostics.reset();
    DiagnosticsProvider::resetForTesting();
}

F2RunLevelRootView::F2RunLevelRootView(std::shared_ptr<const F2StartupSlots> slots)
    : F2RunLevelSession({}), slotsHolder_(std::move(slots)) {
    services_.slots = slotsHolder_;
}

F2RunLevelRootView::~F2RunLevelRootView() = default;

void F2RunLevelRootView::enterFromPush() {
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        rootViewController_ = F2RootViewControllerPad::create();
    } else {
        rootViewController_ = F2RootViewControllerPhone::create();
    }
    if (!processDiagnostics) processDiagnostics = F2DiagnosticsManager::create();
    diagnosticsManager_ = processDiagnostics;
    notifyManager_ = std::make_shared<TarvoNotifyManager>();
    pendingURLHandler_ = F2URLPendingHandler::create();
    backgroundFetchHandler_ = F2BackgroundFetchHandler::create();
    if (TarvoWidebandTransport::widebandTransportAvailable()) widebandTransport_ = TarvoWidebandTransport::create();

    services_.rootViewController = rootViewController_;
    services_.diagnosticsManager = diagnosticsManager_;
    services_.notifyManager = notifyManager_;
    services_.pendingURLHandler = pendingURLHandler_;
    services_.backgroundFetchHandler = backgroundFetchHandler_;
    services_.widebandTransport = widebandTransport_;

    const bool shownBefore = platform::UserDefaults::standard().boolValue(F2UserContext::kInitialAboutScreenShownKey);
    if (shownBefore || !slotsHolder_ || !slotsHolder_->makeLandingScreen) {
        if (slotsHolder_ && slotsHolder_->makeSplashScreen) {
            rootViewController_->setViewController(slotsHolder_->makeSplashScreen(), true);
        }
        pushNextLevel();
        return;
    }
    rootViewController_->setViewController(
        slotsHolder_->makeLandingScreen(std::static_pointer_cast<F2RunLevelRootView>(shared_from_this())), true);
}

void F2RunLevelRootView::pushNextLevel() { pushLevel(F2RunLevelRootService::create(services_)); }

void F2RunLevelRootView::willPop() { rootViewController_.reset(); }
