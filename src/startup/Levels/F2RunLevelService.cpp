/*
 * Gathers the services handed down by the lower levels into the user context, starts that context
 * and pushes the migration level. Two observers follow the user's preferences for as long as the
 * level is entered. Popping stops the context's services, drops this level's reference to the
 * context and then detaches the observers.
 */
#include "src/startup/Levels/F2RunLevelService.h"

#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/dataservices/Connection/F2TransportConnectionStatus.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/diagnostics/screens/F2AutoLoggingSession.h"
#include "src/diagnostics/autolog/F2AutoLogging.h"
#include "src/diagnostics/logs/F2DiagnosticsManager.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/home/hints/F2EducationPopoverManager.h"
#include "src/settings/Authentication/F2FunctionLockManager.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/startup/BackgroundFetch/F2BackgroundFetchObserver.h"
#include "src/startup/Levels/F2RunLevelMigration.h"
#include "src/startup/RunLevel/F2StartupSlots.h"
#include "src/startup/screens/F2VFobAuthCheck.h"
#include "src/transport/TarvoNotify/TarvoNotifyManager.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/uihelpers/Utility/KXConsoleConfigObserver.h"
#include "src/upload/TarvoWidebandTransport.h"

std::shared_ptr<F2RunLevelService> F2RunLevelService::create(F2RunLevelServices services) {
    return std::shared_ptr<F2RunLevelService>(new F2RunLevelService(std::move(services)));
}

F2RunLevelService::~F2RunLevelService() = default;

void F2RunLevelService::enterFromPush() {
    auto prefs = services_.tarvoPrefManager.lock();
    kxConsoleConfigObserver_ = KXConsoleConfigObserver::create();
    backgroundFetchObserver_ = F2BackgroundFetchObserver::create();
    // Without a preference manager the observers exist but follow nothing, and the context is made
    // with an empty one.
    if (prefs) {
        kxConsoleConfigObserver_->startObservingWithPrefManager(*prefs);
        backgroundFetchObserver_->startObservingWithPrefManager(*prefs);
    }
    // The references in services_ are weak, so a service that is already gone, or was never made,
    // such as the upload service without a secure channel, arrives here as an empty pointer.
    F2UserContextMembers members{
        .diagnosticsManager = services_.diagnosticsManager.lock(),
        .metrics = services_.metrics.lock(),
        .transportStatus = services_.transportConnectionStatus.lock(),
        .marketDataLockManager = services_.marketDataLockManager.lock(),
        .functionLockManager = services_.functionLockManager.lock(),
        .notifyManager = services_.notifyManager.lock(),
        .transport = services_.transport.lock(),
        .tarvoManager = services_.tarvoManager.lock(),
        .tarvoPrefManager = prefs,
        .educationPopoverManager = services_.educationPopoverManager.lock(),
        .messageService = services_.messageService.lock(),
        .fileUploadService = services_.fileUploadService.lock(),
        .widebandTransport = services_.widebandTransport.lock(),
        .vfobAuthCheck = services_.vfobAuthCheck.lock(),
        .userServices = services_.userServices.lock(),
    };
    const auto slots = services_.slots.lock();
    userContext_ = F2UserContext::create(std::move(members), slots ? slots->contextHooks : F2UserContextHooks{});
    // Set before startServices(), so a log-off requested while the services start already reaches
    // this level.
    userContext_->setLogoffDelegate(std::static_pointer_cast<F2RunLevelService>(shared_from_this()));
    userContext_->startServices();
    autoLogging_ = F2AutoLoggingSession::create(*userContext_);
    // The migration level takes the context as a weak pointer, so the level above does not keep it
    // alive after willPop() resets it here.
    pushLevel(F2RunLevelMigration::create(services_, userContext_));
}

void F2RunLevelService::willPop() {
    // The context is empty if the level was never entered. Otherwise its services stop while the
    // log-off delegate is still set, and the delegate is removed before the reference is dropped.
    if (userContext_) {
        userContext_->stopServices();
        userContext_->setLogoffDelegate(nullptr);
    }
    userContext_.reset();
    // Leaving the signed-in user's levels: the hints forget the screens and the last close (not at
    // the application's end: the user is still signed in).
    if (auto hints = services_.educationPopoverManager.lock(); hints && !isStopping()) hints->resetDueToUserSignOut();
    // Detaching needs the manager the observers were started with; if it has already gone, there
    // is nothing left to detach from. The observers are tested as well, since they are made only
    // on entry.
    if (auto prefs = services_.tarvoPrefManager.lock()) {
        if (kxConsoleConfigObserver_) kxConsoleConfigObserver_->stopObservingWithPrefManager(*prefs);
        if (backgroundFetchObserver_) backgroundFetchObserver_->stopObservingWithPrefManager(*prefs);
    }
}
