#pragma once

#include <memory>

class DiagnosticsSender;
class F2BackgroundFetchHandler;
class F2DiagnosticsManager;
class F2EducationPopoverManager;
class F2FileUploadService;
class F2FunctionLockManager;
class F2MarketDataLockManager;
class F2MessageService;
class F2Metrics;
class F2RootViewController;
class F2TransportConnectionStatus;
class F2URLPendingHandler;
class F2VFobAuthCheck;
class KXATarvoManager;
class KXATarvoPrefManager;
class KXAUserServiceRegistry;
class TarvoNotifyManager;
class TarvoTransport;
class TarvoWidebandTransport;
struct F2StartupSlots;
namespace Tarvo::Key {
class Store;
}

// What the levels hand up the stack. Each level copies the set it received, adds what it made and
// passes it on; every reference here is weak (the level that made an object owns it, and the
// levels above only borrow it). Empty until the level that makes it has run.
struct F2RunLevelServices {
    // The root view level's.
    std::weak_ptr<F2RootViewController> rootViewController;
    std::weak_ptr<F2DiagnosticsManager> diagnosticsManager;
    std::weak_ptr<TarvoNotifyManager> notifyManager;
    std::weak_ptr<F2URLPendingHandler> pendingURLHandler;
    std::weak_ptr<F2BackgroundFetchHandler> backgroundFetchHandler;
    std::weak_ptr<TarvoWidebandTransport> widebandTransport;
    std::weak_ptr<const F2StartupSlots> slots;
    // The authentication level's.
    std::weak_ptr<TarvoTransport> transport;
    std::weak_ptr<DiagnosticsSender> diagnosticsSender;
    std::weak_ptr<F2TransportConnectionStatus> transportConnectionStatus;
    std::weak_ptr<F2MarketDataLockManager> marketDataLockManager;
    std::weak_ptr<F2FunctionLockManager> functionLockManager;
    std::weak_ptr<F2VFobAuthCheck> vfobAuthCheck;
    // The login level's.
    std::weak_ptr<F2Metrics> metrics;
    // The stored user's key store, unlocked by the login level for the metrics' key: the user's
    // services take it instead of opening the key database again.
    std::weak_ptr<Tarvo::Key::Store> keyStore;
    // The synced-queue level's: the signed-in user's services of every module, and their queue owner.
    std::weak_ptr<KXAUserServiceRegistry> userServices;
    std::weak_ptr<KXATarvoManager> tarvoManager;
    // The preferences level's.
    std::weak_ptr<KXATarvoPrefManager> tarvoPrefManager;
    // The message-service level's.
    std::weak_ptr<F2MessageService> messageService;
    std::weak_ptr<F2FileUploadService> fileUploadService;
    std::weak_ptr<F2EducationPopoverManager> educationPopoverManager;
};
