#pragma once

#include <memory>

#include "src/shell/Splash/F2LandingScreenViewControllerDelegate.h"
#include "src/startup/RunLevel/F2RunLevelSession.h"

class F2BackgroundFetchHandler;
class F2DiagnosticsManager;
class F2RootViewController;
class F2URLPendingHandler;
class TarvoNotifyManager;
class TarvoWidebandTransport;
struct F2StartupSlots;

// The first level: makes what lives for the whole process (the root view controller, the
// diagnostics manager, the notify manager, the pending-URL handler, the background-fetch handler
// and, where available, the upload channel). After a first successful sign-in on this
// installation it shows the splash screen and goes on at once; before, it shows the landing screen
// and waits until the user continues as a subscriber.
class F2RunLevelRootView : public F2RunLevelSession, public F2LandingScreenViewControllerDelegate {
public:
    static std::shared_ptr<F2RunLevelRootView> create(std::shared_ptr<const F2StartupSlots> slots);
    // Lets the next run of the levels make the process's diagnostics anew, with its log folders in
    // the home of that run (tests: one home each).
    static void resetProcessDiagnosticsForTesting();
    ~F2RunLevelRootView() override;

    void enterFromPush() override;
    void willPop() override;
    void continueAsSubscriber() override { pushNextLevel(); }
    void pushNextLevel();

    const std::shared_ptr<F2RootViewController>& rootViewController() const { return rootViewController_; }
    const std::shared_ptr<F2DiagnosticsManager>& diagnosticsManager() const { return diagnosticsManager_; }
    const std::shared_ptr<TarvoNotifyManager>& notifyManager() const { return notifyManager_; }
    const std::shared_ptr<F2URLPendingHandler>& pendingURLHandler() const { return pendingURLHandler_; }
    const std::shared_ptr<F2BackgroundFetchHandler>& backgroundFetchHandler() const { return backgroundFetchHandler_; }
    const std::shared_ptr<TarvoWidebandTransport>& widebandTransport() const { return widebandTransport_; }

    std::string className() const override { return "F2RunLevelRootView"; }

private:
    explicit F2RunLevelRootView(std::shared_ptr<const F2StartupSlots> slots);

    std::shared_ptr<const F2StartupSlots> slotsHolder_;
    std::shared_ptr<F2RootViewController> rootViewController_;
    std::shared_ptr<F2DiagnosticsManager> diagnosticsManager_;
    std::shared_ptr<TarvoNotifyManager> notifyManager_;
    std::shared_ptr<F2URLPendingHandler> pendingURLHandler_;
    std::shared_ptr<F2BackgroundFetchHandler> backgroundFetchHandler_;
    std::shared_ptr<TarvoWidebandTransport> widebandTransport_;
};
