/*
 * Builds the parts the shell asks the chat app for: app stack, settings item and screen, launch
 * segue and widgets. Construction gives the base class a settings store and creates the settings
 * delegate from the same user context; setup() then carries that store across the base's own
 * set-up. The factory methods pass the app on as a shared pointer to its base type, so the object
 * must be owned by a shared_ptr before they are called, which initWithUserContext() sees to.
 */
#include "src/chat/ui/F2ZQApp.h"

#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"
#include "src/chat/ui/F2ZQChatListWidget.h"
#include "src/chat/ui/F2ZQSegueFactory.h"
#include "src/chat/ui/F2ZQSettingsDelegate.h"
#include "src/home/Widgets/F2AppWidgets.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/settings/F2Settings/F2SettingsStore.h"
#include "src/settings/screens/App/F2SettingsServiceItemApp.h"
#include "src/settings/screens/F2SettingsViewController.h"
#include "src/settings/screens/Invokers/F2PlistSettingsViewControllerFactory.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"

std::shared_ptr<F2ZQApp> F2ZQApp::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2ZQApp>(userContext);
}

F2ZQApp::F2ZQApp(const std::shared_ptr<F2UserContext>& userContext) : F2App(userContext) {
    // A null user context still gives a store, just one with no key-value store behind it.
    setSettingsStore(F2SettingsStore::settingsStoreWithDescriptionFileName(
        kSettingsDescriptionFileName, platform::Bundle::main(), userContext ? userContext->keyValueStore() : nullptr));
    settingsDelegate_ = std::make_shared<F2ZQSettingsDelegate>(userContext);
}

std::shared_ptr<F2AppStackController> F2ZQApp::createAppStack() {
    auto self = std::static_pointer_cast<F2App>(shared_from_this());
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) return F2AppStackControllerSplit::create(self, userContext());
    return F2AppStackControllerPhone::create(self, userContext());
}

std::shared_ptr<F2SettingsServiceItem> F2ZQApp::createSettingsItem() {
    return F2SettingsServiceItemApp::initWithApp(std::static_pointer_cast<F2App>(shared_from_this()));
}

std::shared_ptr<platform::ui::ViewController> F2ZQApp::createSettingsViewController() {
    return F2PlistSettingsViewControllerFactory::settingsViewControllerFromInvokerPlist(settingsInvokersPListFileName(),
                                                                                       userContext());
}

std::shared_ptr<F2Segue> F2ZQApp::launchSegue() { return F2ZQSegueFactory::launchSegue(); }

std::shared_ptr<platform::Object> F2ZQApp::createWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                                  const std::shared_ptr<F2UserContext>& userContext) {
    // Null data, data without a key and data of another widget end in the null result below, so
    // callers must expect no controller.
    if (data && data->key().value_or("") == F2ZQChatListWidget::kWidgetKey) return F2ZQChatListWidget::create(data, userContext);
    return nullptr;
}

std::vector<std::shared_ptr<F2AppWidgets>> F2ZQApp::appWidgets() const {
    // Built on the first call and cached, which is why the member is mutable in a const method.
    // Later calls return a new vector around the same object, so the prototype is added once.
    if (!widgets_) {
        widgets_ = F2AppWidgets::create();
        // The picker lists it by what it shows, without a second line.
        widgets_->addWidgetPrototypes({F2WidgetPrototype::prototypeWithData(F2ZQChatListWidget::chatListWidgetData(),
                                                                            std::string(F2ZQChatListWidget::kSubtitle),
                                                                            std::nullopt)},
                                      "");
    }
    return {widgets_};
}

void F2ZQApp::setup() {
    // Our own reference is taken before the base runs and put back afterwards, so whatever the
    // base installs cannot displace the store made in the constructor. Reading it after the base's
    // set-up would be too late.
    auto store = settingsStore();
    F2App::setup();
    if (store) setSettingsStore(std::move(store));
}
