/*
 * Holds the parts of one user's session together and runs its life in steps. create builds the
 * object and then calls initialise, which gathers identity, stores, commands, URL handlers and the
 * apps' registry. startServices and startApps add mail, push, chat and the apps later, and
 * stopServices takes the services down again; these three belong on the main thread. Feature code
 * comes in through optional hooks, called with the context when they are set. Objects the session
 * does not have stay null, and the steps that use them pass over them.
 */
#include "src/shell/User/F2UserContext.h"

#include <exception>
#include <utility>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/ThreadChecker.h"
#include "platform/foundation/UserDefaults.h"
#include "src/dataservices/Connection/F2TransportConnectionStatus.h"
#include "src/dataservices/Connection/F2TransportKeepAlive.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/dataservices/TarvoTick/KXATarvoTickManager.h"
#include "src/dataservices/news/KXAResearchManager.h"
#include "src/diagnostics/logs/F2DiagnosticsManager.h"
#include "src/foundation/URLHandling/F2CompositeURLHandler.h"
#include "src/foundation/UserService/KXAObjectUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/Interfaces/F2MessageDialogProvider.h"
#include "src/shell/LastViewed/F2LastViewedMonitor.h"
#include "src/shell/LastViewed/F2LastViewedSecurity.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/Applications/F2DefaultApps.h"
#include "src/shell/User/F2UserContextObserver.h"
#include "src/shell/User/F2UserContextZQStuff.h"
#include "src/shell/core/TarvoPerfTools/TarvoPerfToolsMemoryWatch.h"
#include "src/theme/Toast/F2ToastNotificationQueue.h"
#include "src/theme/core/Observers/F2Observers.h"
#include "src/transport/TarvoNotify/TarvoNotify.h"
#include "src/transport/TarvoNotify/TarvoNotifyManager.h"
#include "src/transport/TarvoTransport/TarvoConnection.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportUserStore.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "src/upload/TarvoWidebandTransport.h"

namespace {

template <typename T>
std::shared_ptr<T> sessionObject(const std::shared_ptr<KXAUserServiceRegistry>& services) {
    if (!services) return nullptr;
    const auto service = services->find<KXAObjectUserService<T>>();
    return service ? service->object() : nullptr;
}

// The quality-assurance gateway's host name from the deployment settings; empty when not set.
std::string qaGatewayHost() {
    const auto path = platform::Bundle::main().pathForResource("Deployment", "plist");
    if (!path) return {};
    const auto settings = platform::PropertyList::tryReadFile(*path);
    if (!settings) return {};
    const auto* host = settings->find(F2UserContext::kQAGatewayHostKey);
    return host ? host->stringValue() : std::string{};
}

}  // namespace

std::shared_ptr<F2UserContext> F2UserContext::create(F2UserContextMembers members, F2UserContextHooks hooks) {
    // The context owns screens and main-thread models, so it ends on the main thread whoever lets
    // go of it last: a transport thread's snapshot of its observers may hold it for a moment while
    // the session stops (a log-off, the application's end), and its end then waits for the main
    // queue.
    std::shared_ptr<F2UserContext> context(new F2UserContext(Passkey{}, std::move(members), std::move(hooks)),
                                           [](F2UserContext* ending) {
                                               if (platform::isMainThread()) {
                                                   delete ending;
                                               } else {
                                                   platform::dispatch::Queue::main()->async([ending] { delete ending; });
                                               }
                                           });
    // Initialising waits until the shared pointer exists, because it calls shared_from_this, which
    // does not work inside the constructor.
    context->initialise();
    return context;
}

F2UserContext::F2UserContext(const Passkey&, F2UserContextMembers members, F2UserContextHooks hooks)
    : m_(std::move(members)), hooks_(std::move(hooks)) {}

void F2UserContext::initialise() {
    auto self = std::static_pointer_cast<F2UserContext>(shared_from_this());
    // 1-2: the given members are stored; the context follows the transport's running state.
    appsStarted_ = false;
    registerStateObserver(self);

    // 3: the upload channel talks to the quality-assurance side when the gateway is that one.
    if (m_.widebandTransport && m_.transport) {
        const auto connection = m_.transport->connection();
        const auto qaHost = qaGatewayHost();
        // With no host name in the settings nothing is compared, so an empty host name of the
        // connection cannot count as a match.
        if (connection && !qaHost.empty() && connection->hostname() == qaHost) m_.widebandTransport->setUseQA(true);
    }

    // 4-6: the memory watch and the identity.
    memoryWatch_ = TarvoPerfToolsMemoryWatch::create();
    username_ = TarvoTransportUserStore::username().value_or("");
    fullName_ = TarvoTransportUserStore::fullname().value_or("");
    uuid_ = static_cast<std::int32_t>(TarvoTransportUserStore::userUuid());
    firmId_ = static_cast<std::int32_t>(TarvoTransportUserStore::firmId());
    memoryWatch_->start();

    // 7-9: keep-alive, the key-value store on the preferences, the hints' popover manager.
    if (m_.transport) transportKeepAlive_ = F2TransportKeepAlive::create(m_.transport, 30.0);
    // Has to come before createLastViewed, which hands this store to both of its objects.
    keyValueStore_ = sessionObject<F2KeyValueStore>(m_.userServices);
    if (keyValueStore_ && m_.tarvoPrefManager) keyValueStore_->hookupTarvoPref(m_.tarvoPrefManager);
    if (hooks_.connectEducationPopoverManager) hooks_.connectEducationPopoverManager(*this, true);

    // 10-11: toasts, commands, URL handlers.
    toastQueue_ = F2ToastNotificationQueue::create();
    createCommandSystem();
    urlHandler_ = F2CompositeURLHandler::create();
    if (hooks_.makeURLHandlers) hooks_.makeURLHandlers(*this);

    // 12-14: the last viewed security and monitor, the chat's holders.
    createLastViewed();
    zqStuff_ = F2UserContextZQStuff::create();
    if (hooks_.makeZQStatus) hooks_.makeZQStatus(*this);

    // 15: the gateway's transaction manager (none in a process that has not made one).
    try {
        transactionManager_ = TransactionManager::getInstance(TransactionServerRequest::TYPE_NAME);
    } catch (const std::exception&) {
        // The exception ends here, so the remaining steps still run; a null pointer stands for the
        // missing manager.
        transactionManager_ = nullptr;
    }

    // 16-18: the apps' registry and interfaces; the next launch shows the splash screen.
    appRegistry_ = F2AppRegistry::create(self, hooks_.appClasses);
    createInterfaceManager();
    if (uuid_ != 0) {
        auto& defaults = platform::UserDefaults::standard();
        defaults.set(kInitialAboutScreenShownKey, platform::Value(true));
        defaults.synchronize();
    }
    // addObserver, removeObserver and setWidgetConfiguration use this list without a null test, so
    // they may be called only after this line; hooks that run earlier in initialise cannot use
    // them.
    observers_ = std::make_shared<F2Observers>();
}

// Runs on the main thread through the deleter given in create. No shared owner is left by now, so
// weak references to the context no longer lock, and the hook below must work with the reference
// it is given instead of calling shared_from_this.
F2UserContext::~F2UserContext() {
    // The transport holds the context weakly: its entry goes with it.
    zqActivityObservation_.reset();
    if (hooks_.connectEducationPopoverManager) hooks_.connectEducationPopoverManager(*this, false);
    if (memoryWatch_) memoryWatch_->stop();
    if (transportKeepAlive_) transportKeepAlive_->resetBackgroundTask();
}

// A null observer or transport is ignored, which lets startServices and stopServices pass members
// that were never filled.
void F2UserContext::registerStateObserver(const std::shared_ptr<platform::Object>& observer) {
    if (m_.transport && observer) m_.transport->addStateObserver(observer);
}

void F2UserContext::unregisterStateObserver(const std::shared_ptr<platform::Object>& observer) {
    if (m_.transport && observer) m_.transport->removeStateObserver(observer);
}

void F2UserContext::startServices() {
    platform::assertMainThread("F2UserContext::startServices");
    if (servicesStarted_) return;
    // Set before the first hook, so a call that comes back in from a hook returns at once.
    servicesStarted_ = true;

    // 1: mail and people.
    if (hooks_.startMail) hooks_.startMail(*this);

    // 2: documents of the news.
    researchManager_ = sessionObject<KXAResearchManager>(m_.userServices);
    registerStateObserver(researchManager_);

    // 3: chart bars.
    tarvoTickManager_ = sessionObject<KXATarvoTickManager>(m_.userServices);
    // Without one in the session, the context makes its own for this user; with no transport
    // either, it stays null and the registration below does nothing.
    if (!tarvoTickManager_ && m_.transport) tarvoTickManager_ = KXATarvoTickManager::create(uuid_, m_.transport);
    registerStateObserver(tarvoTickManager_);

    // 4: push registration.
    if (m_.transport) {
        try {
            tarvoNotify_ = TarvoNotify::tarvoNotifyWithTransport(m_.transport);
        } catch (const std::exception& e) {
            // A failure costs only push: tarvoNotify_ stays null, and the lines below that use it
            // test for that or accept null.
            KXLOG_ERROR(KXConsoleCategory::FRAMEWORK, "Push registration is not available: %s", e.what());
        }
    }
    if (tarvoNotify_ && m_.notifyManager) m_.notifyManager->setDelegate(tarvoNotify_);
    registerStateObserver(tarvoNotify_);
    if (hooks_.makeNotificationSettingsModel) hooks_.makeNotificationSettingsModel(*this);
    // Comes last, when the delegate, the state observer and the settings model are in place, so an
    // answer to the registration finds its receivers.
    if (tarvoNotify_) tarvoNotify_->registerForNotifications();
}

// Goes through the groups in the reverse order of startServices, push first and mail last. Each
// observer is unregistered before its pointer is reset; after the reset the pointer would be null
// and the removal would be skipped, leaving the entry with the transport.
void F2UserContext::stopServices() {
    platform::assertMainThread("F2UserContext::stopServices");
    if (!servicesStarted_) return;

    // 1: push.
    notificationSettingsModel_.reset();
    unregisterStateObserver(tarvoNotify_);
    if (m_.notifyManager) m_.notifyManager->setDelegate(nullptr);
    tarvoNotify_.reset();

    // 2-3: chart bars, documents.
    unregisterStateObserver(tarvoTickManager_);
    tarvoTickManager_.reset();
    unregisterStateObserver(researchManager_);
    researchManager_.reset();

    // 4: the chat.
    if (hooks_.tearDownZQ) hooks_.tearDownZQ(*this);
    zqSignInTracker_.reset();
    zqSession_.reset();
    if (zqStuff_) {
        // zqStuff_ was made in initialise, not by startServices, so only its notifier and factory
        // are cleared and the object stays.
        zqStuff_->resetZQNotifier();
        zqStuff_->setZqFactory(nullptr);
    }
    zqSegueFactory_.reset();
    zqStatus_.reset();

    // 5: mail.
    if (hooks_.stopMail) hooks_.stopMail(*this);
    peoplePresenceService_.reset();
    m_.fileUploadService.reset();
    m_.messageService.reset();
    primarySmsgManager_.reset();
    messageManager_.reset();
    smsgManager_.reset();

    servicesStarted_ = false;
}

void F2UserContext::startApps() {
    platform::assertMainThread("F2UserContext::startApps");
    if (appsStarted_) return;
    auto self = std::static_pointer_cast<F2UserContext>(shared_from_this());

    // 1-3: the chat app first, then the default apps, then every app's setup.
    if (hooks_.setupZQ) {
        if (auto chat = hooks_.setupZQ(*this)) appRegistry_->registerApp(chat);
    }
    registerDefaultApps();
    appRegistry_->setup();

    // 4: the chat's badge follows its activity count.
    std::weak_ptr<F2UserContext> weak = self;
    zqActivityObservation_ = platform::NotificationCenter::defaultCenter().addObserver(
        kZQChatActivityCountNotification, [weak](const platform::Notification& notification) {
            if (auto context = weak.lock()) context->updateZQAppIconCount(notification);
        });

    // 5-6: the notifications settings item; the hardware-token warning when connected.
    if (hooks_.registerNotificationsSettingsItem) hooks_.registerNotificationsSettingsItem(*this);
    // If the connection comes up later, runningStateDidStart shows the warning instead.
    if (isConnected()) displayVFobWarningIfRequired();
    appsStarted_ = true;
}

void F2UserContext::updateZQAppIconCount(const platform::Notification& notification) {
    const auto count = notification.userInfo.intValue(0);
    // The badge takes an unsigned number: without the lower limit, -1 would arrive as 4294967295.
    // A session without the chat app ignores the count.
    if (auto chat = appWithName(kF2AppNameZQ)) chat->setAppIconBadgeNumber(static_cast<std::uint32_t>(count < 0 ? 0 : count));
}

void F2UserContext::runningStateDidStart() {
    // The transport calls from its own threads; the warning is screen work.
    std::weak_ptr<F2UserContext> weak = std::static_pointer_cast<F2UserContext>(shared_from_this());
    // The work may wait in the main queue while the session stops; the weak pointer lets the
    // context end in the meantime, and the warning is then dropped.
    auto show = [weak] {
        if (auto context = weak.lock()) context->displayVFobWarningIfRequired();
    };
    if (platform::isMainThread()) {
        show();
    } else {
        platform::dispatch::Queue::main()->async(show);
    }
}

void F2UserContext::displayVFobWarningIfRequired() {
    if (hooks_.displayVFobWarningIfRequired) hooks_.displayVFobWarningIfRequired(*this);
}

// deliver is called only through the hook. Where no hook is set, it is dropped without a call, so
// a caller must not depend on an answer.
void F2UserContext::whenMsgStatusReady(std::function<void(std::shared_ptr<MSGStatusSource>)> deliver) {
    if (hooks_.whenMsgStatusReady && deliver) hooks_.whenMsgStatusReady(*this, std::move(deliver));
}

// Without a status object the context counts as not connected; of the status values, 3 alone
// counts as connected.
bool F2UserContext::isConnected() const { return m_.transportStatus && m_.transportStatus->connectionStatus() == 3; }

bool F2UserContext::isInternalFirm(std::int64_t firmId) { return firmId == 9001 || firmId == 9700; }

bool F2UserContext::isInternal() const { return isInternalFirm(firmId_); }

// The query is asked anew at each call, and only while there is a primary manager; after
// stopServices has released it the answer is false.
bool F2UserContext::hasSmsgAccount() const { return primarySmsgManager_ && hasSmsgAccountQuery_ && hasSmsgAccountQuery_(); }

std::shared_ptr<F2SettingsStore> F2UserContext::msgSettingsStore() const {
    const auto app = appWithName(kF2AppNameMessage);
    return app ? app->settingsStore() : nullptr;
}

std::shared_ptr<F2App> F2UserContext::appWithName(const std::string& name) const {
    return appRegistry_ ? appRegistry_->appWithName(name) : nullptr;
}

std::shared_ptr<DiagnosticsProvider> F2UserContext::diagnosticsProvider() const {
    return m_.diagnosticsManager ? m_.diagnosticsManager->diagnosticsProvider() : nullptr;
}

bool F2UserContext::handleURL(const platform::Url& url) { return urlHandler_ && urlHandler_->handleURL(url); }

// Held weakly, so someone else must own the performer; once it is gone, performSegue and
// dismissAnyVisibleModalScreensAnimated do nothing, and the completion passed to the latter is not
// called.
void F2UserContext::setURLSeguePerformer(const std::shared_ptr<F2SeguePerformer>& performer) {
    urlSeguePerformer_ = performer;
    if (hooks_.setURLSeguePerformer) hooks_.setURLSeguePerformer(*this, performer);
}

void F2UserContext::performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) {
    if (auto performer = urlSeguePerformer_.lock()) performer->performSegue(segue, animated);
}

void F2UserContext::dismissAnyVisibleModalScreensAnimated(bool animated, std::function<void()> completion) {
    if (auto performer = urlSeguePerformer_.lock()) performer->dismissAnyVisibleModalScreensAnimated(animated, std::move(completion));
}

void F2UserContext::addObserver(const std::shared_ptr<platform::Object>& observer) { observers_->addObserver(observer); }

void F2UserContext::removeObserver(const platform::Object* observer) { observers_->removeObserver(observer); }

void F2UserContext::setWidgetConfiguration(const std::shared_ptr<F2WidgetConfiguration>& configuration) {
    // Compared by pointer: setting the same object again after changing its contents tells nobody.
    if (configuration == widgetConfiguration_) return;
    // Stored before the round of notices, so an observer that reads the context's configuration
    // gets the new one. Objects in the list that are not F2UserContextObserver are passed over.
    widgetConfiguration_ = configuration;
    for (const auto& object : observers_->observers()) {
        if (auto observer = std::dynamic_pointer_cast<F2UserContextObserver>(object))
            observer->userContextDidSetWidgetConfiguration(*this, configuration);
    }
}

// Both ways out go to the same delegate call; the argument alone says whether to wipe. With no
// delegate nothing happens.
void F2UserContext::logoff() {
    if (auto delegate = logoffDelegate_.lock()) delegate->logoffAndWipe(false);
}

void F2UserContext::logoffAndWipe() {
    if (auto delegate = logoffDelegate_.lock()) delegate->logoffAndWipe(true);
}

void F2UserContext::registerDefaultApps() {
    F2DefaultApps::registerDefaultApps(*this, *appRegistry_);
}

void F2UserContext::createCommandSystem() {
    commandSystem_ = F2CommandManager::create(std::static_pointer_cast<F2UserContext>(shared_from_this()));
}

void F2UserContext::createLastViewed() {
    lastViewedSecurity_ = F2LastViewedSecurity::create(keyValueStore_);
    lastViewedMonitor_ = F2LastViewedMonitor::create(keyValueStore_);
}

void F2UserContext::createInterfaceManager() {
    interfaceManager_ = F2InterfaceManager::create();
    // Registered under the interface type, so code that asks for F2MessageDialogInterface does not
    // need to know which class answers.
    interfaceManager_->registerProvider<F2MessageDialogInterface>(std::make_shared<F2MessageDialogProvider>());
}
