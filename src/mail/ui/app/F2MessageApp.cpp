#include "src/mail/ui/app/F2MessageApp.h"

#include "platform/app/Device.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/home/Widgets/F2AppWidgets.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSG/UIBackend/KXARteSettings.h"
#include "src/mail/MSG/UIBackend/KXASharedMessageManager.h"
#include "src/mail/Message/API/F2MessageRemoteNotificationObserver.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/ui/app/F2MessageBadgeNumberController.h"
#include "src/mail/ui/app/F2MessageCommandParser.h"
#include "src/mail/ui/app/F2MessageDocumentAttachmentProvider.h"
#include "src/mail/ui/app/F2MessageHeaderListWidgetController.h"
#include "src/mail/ui/app/F2MessageInterfaceProvider.h"
#include "src/mail/ui/app/F2MessageSegue.h"
#include "src/mail/ui/app/F2MessageServiceSettingsItem.h"
#include "src/mail/ui/app/F2MessageSettingsSynchronizer.h"
#include "src/mail/ui/app/KXARteSettingsBridge.h"
#include "src/mail/ui/lists/F2MessageListHooks.h"
#include "src/mail/app/F2MessageWidgets.h"
#include "src/settings/F2Settings/F2SettingsStore.h"
#include "src/settings/screens/App/F2SettingsServiceItemApp.h"
#include "src/settings/screens/F2SettingsViewController.h"
#include "src/settings/screens/Invokers/F2PlistSettingsViewControllerFactory.h"
#include "src/settings/screens/Invokers/F2SettingsClassRegistry.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/Interfaces/F2SettingsAppInterface.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"

namespace {


}  // namespace

std::shared_ptr<F2MessageApp> F2MessageApp::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2MessageApp>(userContext);
}

F2MessageApp::F2MessageApp(const std::shared_ptr<F2UserContext>& userContext) : F2App(userContext) {
    if (!userContext) return;
    if (const auto& service = userContext->messageService()) {
        // The service makes and keeps the badge controller; one still opening hands it over once
        // the user's mailboxes are open (see `setup`).
        if (!service->isOpening()) badgeNumberController_ = service->badgeNumberController();
        if (const auto& observer = service->remoteNotificationObserver()) {
            // The push sound asks whether the mail app is in front; the app is asked on the main thread.
            observer->setAppStackStateQuery([weak = std::weak_ptr<F2UserContext>(userContext)] {
                const auto context = weak.lock();
                const auto app = context ? context->appWithName(kF2AppNameMessage) : nullptr;
                return app ? static_cast<int>(app->appStackState()) : 0;
            });
        }
    }
}

F2MessageApp::~F2MessageApp() {
    if (!settingsSynchronizer_) return;
    if (const auto context = userContext()) {
        if (const auto& transport = context->transport()) transport->removeStateObserver(settingsSynchronizer_);
    }
}

std::shared_ptr<F2Segue> F2MessageApp::launchSegue() { return F2MessageSegue::launchMessage(); }

std::shared_ptr<F2AppStackController> F2MessageApp::createAppStack() {
    auto self = std::static_pointer_cast<F2App>(shared_from_this());
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) return F2AppStackControllerSplit::create(self, userContext());
    return F2AppStackControllerPhone::create(self, userContext());
}

std::shared_ptr<F2SettingsServiceItem> F2MessageApp::createSettingsItem() {
    return F2SettingsServiceItemApp::initWithApp(std::static_pointer_cast<F2App>(shared_from_this()));
}

void F2MessageApp::setup() {
    F2App::setup();
    const auto context = userContext();
    if (!context) return;
    // The badge follows the app from here on (its launcher icon is the app's). The service makes
    // and keeps the controller with the user's mailboxes, which may open after the user view
    // shows: the app takes it once they are open. It is started again when an app set up after
    // another one tore down.
    setUp_ = true;
    if (badgeNumberController_) {
        startBadge(*context);
    } else if (const auto& service = context->messageService()) {
        const std::weak_ptr<F2MessageApp> weakApp = std::static_pointer_cast<F2MessageApp>(shared_from_this());
        const std::weak_ptr<F2MessageService> weakService = service;
        service->whenOpened([weakApp, weakService] {
            const auto app = weakApp.lock();
            const auto opened = weakService.lock();
            const auto context = app ? app->userContext() : nullptr;
            if (!app || !opened || !context || !app->setUp_) return;
            app->badgeNumberController_ = opened->badgeNumberController();
            app->startBadge(*context);
        });
    }
    if (const auto& commands = context->commandSystem()) commands->registerParser(F2MessageCommandParser::initWithUserContext(context));
    settingsSynchronizer_ =
        F2MessageSettingsSynchronizer::initWithUserContext(context, context->transactionManager(), settingsStore());
    if (const auto& transport = context->transport()) transport->addStateObserver(settingsSynchronizer_);
    // The reader shows the signed-in user's own greeting as the synchroniser holds it.
    F2MessageListHooks::shared().ownMsg9Greeting = [weak = std::weak_ptr<F2MessageSettingsSynchronizer>(settingsSynchronizer_)]()
        -> std::optional<std::string> {
        const auto synchronizer = weak.lock();
        const std::string greeting = synchronizer ? synchronizer->msg9Greeting() : std::string();
        return greeting.empty() ? std::nullopt : std::optional<std::string>(greeting);
    };
    if (const auto& interfaces = context->interfaceManager()) {
        interfaces->registerProvider<F2MessageAppInterface>(F2MessageInterfaceProvider::initWithMessageManager(context->messageManager()));
        interfaces->registerProvider<F2DocumentAttachmentInterface>(std::make_shared<F2MessageDocumentAttachmentProvider>(context));
        if (const auto settings = interfaces->providerForInterface<F2SettingsAppInterface>())
            settings->registerSettingsItem(F2MessageServiceSettingsItem::initWithUserContext(context));
    }
}

void F2MessageApp::startBadge(F2UserContext& context) {
    if (!badgeNumberController_) return;
    badgeNumberController_->start();
    badgeNumberController_->setMsgApp(std::static_pointer_cast<F2App>(shared_from_this()), context.notificationSettingsModel());
}

void F2MessageApp::tearDown() {
    setUp_ = false;
    if (badgeNumberController_) badgeNumberController_->stop();
    F2MessageListHooks::shared().ownMsg9Greeting = nullptr;
}

std::shared_ptr<platform::ui::ViewController> F2MessageApp::createSettingsViewController() {
    const auto context = userContext();
    if (!context) return nullptr;
    if (const auto& store = settingsStore()) {
        if (KXARteSettings::isRichTextShowOptions(context->tarvoPrefManager())) {
            // Made once, while the options are shown, and kept: it writes the user's switch back.
            if (!rteSettingsBridge_) rteSettingsBridge_ = KXARteSettingsBridge::initWithSetting(store, context->tarvoPrefManager());
            rteSettingsBridge_->setRteSettingStoreSettingsFromTarvoPrefValues();
        } else {
            KXARteSettingsBridge::hideRichTextOptions(store);
        }
    }
    return F2PlistSettingsViewControllerFactory::settingsViewControllerFromInvokerPlist(settingsInvokersPListFileName(), context);
}

std::shared_ptr<F2MessageSettingsSynchronizer> F2MessageApp::settingsDelegate(const std::shared_ptr<F2UserContext>& userContext) {
    const auto app = userContext ? std::dynamic_pointer_cast<F2MessageApp>(userContext->appWithName(kF2AppNameMessage)) : nullptr;
    if (!app || !app->settingsSynchronizer()) return nullptr;
    app->settingsSynchronizer()->refreshSettings();
    return app->settingsSynchronizer();
}

void F2MessageApp::registerSettingsDelegateFactory() {
    F2SettingsClassRegistry::shared().addDelegateFactory(
        kSettingsDelegateFactoryClass, kSettingsDelegateFactorySelector,
        [](const std::shared_ptr<F2UserContext>& userContext) -> std::shared_ptr<F2SettingsViewControllerDelegate> {
            return settingsDelegate(userContext);
        });
}

std::shared_ptr<platform::Object> F2MessageApp::createWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                                       const std::shared_ptr<F2UserContext>& userContext) {
    if (!data || data->key().value_or("") != F2MessageWidgets::kWidgetKey) return nullptr;
    return F2MessageHeaderListWidgetController::initWithData(data, userContext);
}

std::shared_ptr<platform::Object> F2MessageApp::createBannerWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                                             const std::shared_ptr<F2UserContext>& userContext) {
    return createWidgetController(data, userContext);
}

std::shared_ptr<F2AppWidgets> F2MessageApp::widgetsForMessageManager(const std::shared_ptr<KXAMessageManager>& manager) const {
    auto widgets = F2AppWidgets::create();
    const auto context = userContext();
    const auto service = context ? context->messageService() : nullptr;
    if (service && manager && manager->userIdentity())
        F2MessageWidgets::populateAppWidgets(*service, *widgets, static_cast<std::int32_t>(manager->userIdentity()->messageUser().value));
    return widgets;
}

std::vector<std::shared_ptr<F2AppWidgets>> F2MessageApp::appWidgets() const {
    std::vector<std::shared_ptr<F2AppWidgets>> lists;
    const auto context = userContext();
    if (!context) return lists;
    auto own = widgetsForMessageManager(context->messageManager());
    own->setName(context->fullName());
    lists.push_back(own);
    if (context->hasSmsgAccount()) {
        auto shared = widgetsForMessageManager(context->primarySmsgManager());
        if (const auto& smsg = context->smsgManager()) shared->setName(smsg->primaryMasterName());
        lists.push_back(shared);
    }
    return lists;
}
