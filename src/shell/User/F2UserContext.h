#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Object.h"
#include "src/foundation/URLHandling/F2URLHandler.h"
#include "src/shell/User/F2SeguePerformer.h"
#include "src/shell/User/F2UserContextHooks.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"

class DiagnosticsProvider;
class F2App;
class F2AppRegistry;
class F2CommandManager;
class F2CompositeURLHandler;
class F2DiagnosticsManager;
class F2EducationPopoverManager;
class F2FileUploadService;
class F2FileURLHandler;
class F2FunctionLockManager;
class F2InterfaceManager;
class F2KeyValueStore;
class F2LastViewedMonitor;
class F2LastViewedSecurity;
class F2LocationService;
class F2MarketDataLockManager;
class F2MessageService;
class F2Metrics;
class F2NewsSegueLauncher;
class F2Observers;
class F2PeoplePresenceService;
class F2SettingsServiceNotificationSettingsModel;
class F2SettingsStore;
class F2ToastNotificationQueue;
class F2TransportConnectionStatus;
class F2TransportKeepAlive;
class F2UserContextLogoffDelegate;
class F2UserContextObserver;
class F2UserContextZQStuff;
class F2VFobAuthCheck;
class F2WidgetAppender;
class F2WidgetConfiguration;
class F2ZQSegueFactory;
class F2ZQSessionModel;
class F2ZQSignInTracker;
class F2ZQStatusSource;
class KXAMessageManager;
class KXAResearchManager;
class KXASharedMessageManager;
class KXATarvoManager;
class KXATarvoPrefManager;
class KXATarvoTickManager;
class KXAUserServiceRegistry;
class MSGStatusSource;
class TarvoNotify;
class TarvoNotifyManager;
class TarvoPerfToolsMemoryWatch;
class TarvoTransport;
class TarvoWidebandTransport;
class TransactionManager;

// The objects the earlier run levels made, handed to the user context at its creation. Any may be
// missing (tests, a device without the upload channel): what depends on it then does nothing.
struct F2UserContextMembers {
    std::shared_ptr<F2DiagnosticsManager> diagnosticsManager = {};
    std::shared_ptr<F2Metrics> metrics = {};
    std::shared_ptr<F2TransportConnectionStatus> transportStatus = {};
    std::shared_ptr<F2MarketDataLockManager> marketDataLockManager = {};
    std::shared_ptr<F2FunctionLockManager> functionLockManager = {};
    std::shared_ptr<TarvoNotifyManager> notifyManager = {};
    std::shared_ptr<TarvoTransport> transport = {};
    std::shared_ptr<KXATarvoManager> tarvoManager = {};
    std::shared_ptr<KXATarvoPrefManager> tarvoPrefManager = {};
    std::shared_ptr<F2EducationPopoverManager> educationPopoverManager = {};
    std::shared_ptr<F2MessageService> messageService = {};
    std::shared_ptr<F2FileUploadService> fileUploadService = {};
    std::shared_ptr<TarvoWidebandTransport> widebandTransport = {};
    std::shared_ptr<F2VFobAuthCheck> vfobAuthCheck = {};
    // The session's per-user services, made by the composition root at sign-in: the context takes
    // the key-value store, the chart-bar cache and the document downloader made there rather than
    // opening the same files a second time.
    std::shared_ptr<KXAUserServiceRegistry> userServices = {};
};

// The signed-in user's service hub: every feature is made with it and reaches through it the
// user's identity, the transport, the stores, the apps, the command manager, the URL handlers and
// the segue performer. It decides little itself: a creation order, start and stop sequences and a
// few forwarding rules. Made by the service run level, which starts its services at once; the
// application run level starts its apps. Main thread only (transport calls hop to it).
class F2UserContext : public platform::Object,
                      public TarvoTransportStateRunningObserver,
                      public F2SeguePerformer,
                      public F2URLHandler {
public:
    // The notification whose object (an integer value) is the chat's activity count.
    static constexpr const char* kZQChatActivityCountNotification = "ZQChatActivityCountNotification";
    static constexpr const char* kInitialAboutScreenShownKey = "initialAboutScreenShown";
    // The deployment setting naming the quality-assurance gateway's host.
    static constexpr const char* kQAGatewayHostKey = "QAGatewayHost";

    // Creation in the fixed order (docs/shell.md); registers with the transport.
    static std::shared_ptr<F2UserContext> create(F2UserContextMembers members, F2UserContextHooks hooks = {});
    ~F2UserContext() override;

    // This context as a shared pointer (app factories get a reference).
    std::shared_ptr<F2UserContext> sharedContext() { return std::static_pointer_cast<F2UserContext>(shared_from_this()); }

    // --- Life.
    void startServices();
    void stopServices();
    void startApps();
    bool servicesStarted() const { return servicesStarted_; }
    bool appsStarted() const { return appsStarted_; }

    // --- Transport (any thread: hops to the main queue).
    void runningStateDidStart() override;

    // --- Questions.
    bool isConnected() const;
    // Firms 9001 and 9700.
    bool isInternal() const;
    static bool isInternalFirm(std::int64_t firmId);
    bool hasSmsgAccount() const;
    std::shared_ptr<F2SettingsStore> msgSettingsStore() const;
    std::shared_ptr<F2App> appWithName(const std::string& name) const;
    std::shared_ptr<DiagnosticsProvider> diagnosticsProvider() const;

    // --- URLs and segues.
    bool handleURL(const platform::Url& url) override;
    void setURLSeguePerformer(const std::shared_ptr<F2SeguePerformer>& performer);
    std::shared_ptr<F2SeguePerformer> urlSeguePerformer() const { return urlSeguePerformer_.lock(); }
    void performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) override;
    void dismissAnyVisibleModalScreensAnimated(bool animated, std::function<void()> completion) override;

    // --- Observers and widgets.
    void addObserver(const std::shared_ptr<platform::Object>& observer);
    void removeObserver(const platform::Object* observer);
    const std::shared_ptr<F2WidgetConfiguration>& widgetConfiguration() const { return widgetConfiguration_; }
    void setWidgetConfiguration(const std::shared_ptr<F2WidgetConfiguration>& configuration);
    const std::shared_ptr<F2WidgetAppender>& widgetAppender() const { return widgetAppender_; }
    void setWidgetAppender(std::shared_ptr<F2WidgetAppender> appender) { widgetAppender_ = std::move(appender); }

    // --- Log-off.
    void logoff();
    void logoffAndWipe();
    std::shared_ptr<F2UserContextLogoffDelegate> logoffDelegate() const { return logoffDelegate_.lock(); }
    void setLogoffDelegate(const std::shared_ptr<F2UserContextLogoffDelegate>& delegate) { logoffDelegate_ = delegate; }

    // --- Identity.
    const std::string& username() const { return username_; }
    const std::string& fullName() const { return fullName_; }
    std::int32_t uuid() const { return uuid_; }
    std::int32_t firmId() const { return firmId_; }

    // --- Given at creation.
    const std::shared_ptr<F2DiagnosticsManager>& diagnosticsManager() const { return m_.diagnosticsManager; }
    const std::shared_ptr<F2Metrics>& metrics() const { return m_.metrics; }
    const std::shared_ptr<F2TransportConnectionStatus>& transportStatus() const { return m_.transportStatus; }
    const std::shared_ptr<F2MarketDataLockManager>& marketDataLockManager() const { return m_.marketDataLockManager; }
    const std::shared_ptr<F2FunctionLockManager>& functionLockManager() const { return m_.functionLockManager; }
    const std::shared_ptr<TarvoNotifyManager>& notifyManager() const { return m_.notifyManager; }
    const std::shared_ptr<TarvoTransport>& transport() const { return m_.transport; }
    const std::shared_ptr<KXATarvoManager>& tarvoManager() const { return m_.tarvoManager; }
    const std::shared_ptr<KXATarvoPrefManager>& tarvoPrefManager() const { return m_.tarvoPrefManager; }
    const std::shared_ptr<F2EducationPopoverManager>& educationPopoverManager() const { return m_.educationPopoverManager; }
    const std::shared_ptr<F2MessageService>& messageService() const { return m_.messageService; }
    const std::shared_ptr<F2FileUploadService>& fileUploadService() const { return m_.fileUploadService; }
    const std::shared_ptr<TarvoWidebandTransport>& widebandTransport() const { return m_.widebandTransport; }
    const std::shared_ptr<F2VFobAuthCheck>& vfobAuthCheck() const { return m_.vfobAuthCheck; }
    const std::shared_ptr<KXAUserServiceRegistry>& userServices() const { return m_.userServices; }

    // --- Made at creation.
    const std::shared_ptr<TarvoPerfToolsMemoryWatch>& memoryWatch() const { return memoryWatch_; }
    const std::shared_ptr<F2TransportKeepAlive>& transportKeepAlive() const { return transportKeepAlive_; }
    const std::shared_ptr<F2KeyValueStore>& keyValueStore() const { return keyValueStore_; }
    const std::shared_ptr<F2ToastNotificationQueue>& toastQueue() const { return toastQueue_; }
    const std::shared_ptr<F2CommandManager>& commandSystem() const { return commandSystem_; }
    const std::shared_ptr<F2CompositeURLHandler>& urlHandler() const { return urlHandler_; }
    const std::shared_ptr<F2LastViewedSecurity>& lastViewedSecurity() const { return lastViewedSecurity_; }
    const std::shared_ptr<F2LastViewedMonitor>& lastViewedMonitor() const { return lastViewedMonitor_; }
    const std::shared_ptr<F2UserContextZQStuff>& zqStuff() const { return zqStuff_; }
    TransactionManager* transactionManager() const { return transactionManager_; }
    const std::shared_ptr<F2AppRegistry>& appRegistry() const { return appRegistry_; }
    const std::shared_ptr<F2InterfaceManager>& interfaceManager() const { return interfaceManager_; }
    const F2UserContextHooks& hooks() const { return hooks_; }

    // --- Made by the services and apps (empty before and after).
    const std::shared_ptr<KXAResearchManager>& researchManager() const { return researchManager_; }
    const std::shared_ptr<KXATarvoTickManager>& tarvoTickManager() const { return tarvoTickManager_; }
    const std::shared_ptr<TarvoNotify>& tarvoNotify() const { return tarvoNotify_; }

    // --- Members of later subsystems: the hooks set them.
    const std::shared_ptr<F2NewsSegueLauncher>& newsLauncher() const { return newsLauncher_; }
    void setNewsLauncher(std::shared_ptr<F2NewsSegueLauncher> v) { newsLauncher_ = std::move(v); }
    const std::shared_ptr<F2FileURLHandler>& fileURLHandler() const { return fileURLHandler_; }
    void setFileURLHandler(std::shared_ptr<F2FileURLHandler> v) { fileURLHandler_ = std::move(v); }
    // The chat's status as the status strip reads it (the chat's own object behind it).
    const std::shared_ptr<F2ZQStatusSource>& zqStatus() const { return zqStatus_; }
    void setZqStatus(std::shared_ptr<F2ZQStatusSource> v) { zqStatus_ = std::move(v); }
    // The mail's status as the status strip reads it (the message service's inbox status),
    // handed to `deliver` on the main thread once the user's mailboxes are open, at once when
    // they are; never without a message service or the mail hooks.
    void whenMsgStatusReady(std::function<void(std::shared_ptr<MSGStatusSource>)> deliver);
    const std::shared_ptr<KXASharedMessageManager>& smsgManager() const { return smsgManager_; }
    void setSmsgManager(std::shared_ptr<KXASharedMessageManager> v) { smsgManager_ = std::move(v); }
    const std::shared_ptr<KXAMessageManager>& messageManager() const { return messageManager_; }
    void setMessageManager(std::shared_ptr<KXAMessageManager> v) { messageManager_ = std::move(v); }
    const std::shared_ptr<KXAMessageManager>& primarySmsgManager() const { return primarySmsgManager_; }
    void setPrimarySmsgManager(std::shared_ptr<KXAMessageManager> v) { primarySmsgManager_ = std::move(v); }
    // Whether the primary shared mailbox has a user identity and the shared-mailbox manager a
    // primary master name; the mail hooks set it.
    void setHasSmsgAccountQuery(std::function<bool()> query) { hasSmsgAccountQuery_ = std::move(query); }
    const std::shared_ptr<F2PeoplePresenceService>& peoplePresenceService() const { return peoplePresenceService_; }
    void setPeoplePresenceService(std::shared_ptr<F2PeoplePresenceService> v) { peoplePresenceService_ = std::move(v); }
    const std::shared_ptr<F2SettingsServiceNotificationSettingsModel>& notificationSettingsModel() const {
        return notificationSettingsModel_;
    }
    void setNotificationSettingsModel(std::shared_ptr<F2SettingsServiceNotificationSettingsModel> v) {
        notificationSettingsModel_ = std::move(v);
    }
    const std::shared_ptr<F2ZQSessionModel>& zqSession() const { return zqSession_; }
    void setZqSession(std::shared_ptr<F2ZQSessionModel> v) { zqSession_ = std::move(v); }
    const std::shared_ptr<F2ZQSignInTracker>& zqSignInTracker() const { return zqSignInTracker_; }
    void setZqSignInTracker(std::shared_ptr<F2ZQSignInTracker> v) { zqSignInTracker_ = std::move(v); }
    const std::shared_ptr<F2ZQSegueFactory>& zqSegueFactory() const { return zqSegueFactory_; }
    void setZqSegueFactory(std::shared_ptr<F2ZQSegueFactory> v) { zqSegueFactory_ = std::move(v); }
    // A slot no part of the system fills.
    const std::shared_ptr<F2LocationService>& locationService() const { return locationService_; }
    void setLocationService(std::shared_ptr<F2LocationService> v) { locationService_ = std::move(v); }


    struct Passkey {
        explicit Passkey() = default;
    };
    F2UserContext(const Passkey&, F2UserContextMembers members, F2UserContextHooks hooks);

private:
    void initialise();
    void createCommandSystem();
    void createLastViewed();
    void createInterfaceManager();
    void registerDefaultApps();
    void updateZQAppIconCount(const platform::Notification& notification);
    void registerStateObserver(const std::shared_ptr<platform::Object>& observer);
    void unregisterStateObserver(const std::shared_ptr<platform::Object>& observer);
    void displayVFobWarningIfRequired();

    F2UserContextMembers m_;
    F2UserContextHooks hooks_;
    bool servicesStarted_ = false;
    bool appsStarted_ = false;

    std::string username_;
    std::string fullName_;
    std::int32_t uuid_ = 0;
    std::int32_t firmId_ = 0;

    std::shared_ptr<TarvoPerfToolsMemoryWatch> memoryWatch_;
    std::shared_ptr<F2TransportKeepAlive> transportKeepAlive_;
    std::shared_ptr<F2KeyValueStore> keyValueStore_;
    std::shared_ptr<F2ToastNotificationQueue> toastQueue_;
    std::shared_ptr<F2CommandManager> commandSystem_;
    std::shared_ptr<F2NewsSegueLauncher> newsLauncher_;
    std::shared_ptr<F2CompositeURLHandler> urlHandler_;
    std::shared_ptr<F2FileURLHandler> fileURLHandler_;
    std::shared_ptr<F2LastViewedSecurity> lastViewedSecurity_;
    std::shared_ptr<F2LastViewedMonitor> lastViewedMonitor_;
    std::shared_ptr<F2UserContextZQStuff> zqStuff_;
    std::shared_ptr<F2ZQStatusSource> zqStatus_;
    TransactionManager* transactionManager_ = nullptr;
    std::shared_ptr<F2AppRegistry> appRegistry_;
    std::shared_ptr<F2InterfaceManager> interfaceManager_;
    std::shared_ptr<F2Observers> observers_;

    std::shared_ptr<KXASharedMessageManager> smsgManager_;
    std::shared_ptr<KXAMessageManager> messageManager_;
    std::shared_ptr<KXAMessageManager> primarySmsgManager_;
    std::function<bool()> hasSmsgAccountQuery_;
    std::shared_ptr<F2PeoplePresenceService> peoplePresenceService_;
    std::shared_ptr<KXAResearchManager> researchManager_;
    std::shared_ptr<KXATarvoTickManager> tarvoTickManager_;
    std::shared_ptr<TarvoNotify> tarvoNotify_;
    std::shared_ptr<F2SettingsServiceNotificationSettingsModel> notificationSettingsModel_;
    std::shared_ptr<F2ZQSessionModel> zqSession_;
    std::shared_ptr<F2ZQSignInTracker> zqSignInTracker_;
    std::shared_ptr<F2ZQSegueFactory> zqSegueFactory_;

    std::weak_ptr<F2UserContextLogoffDelegate> logoffDelegate_;
    std::weak_ptr<F2SeguePerformer> urlSeguePerformer_;
    std::shared_ptr<F2WidgetConfiguration> widgetConfiguration_;
    std::shared_ptr<F2WidgetAppender> widgetAppender_;
    std::shared_ptr<F2LocationService> locationService_;

    platform::ObserverToken zqActivityObservation_;
};
