#include "src/settings/screens/App/F2SettingsApp.h"

#include "platform/app/Device.h"
#include "src/settings/screens/App/F2SettingsAppViewController.h"
#include "src/settings/screens/App/F2SettingsServiceItem.h"
#include "src/settings/screens/Commands/F2SettingsCommandParser.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/User/F2UserContext.h"

std::shared_ptr<F2SettingsApp> F2SettingsApp::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                   PadAppStackMaker padAppStackMaker) {
    auto app = std::make_shared<F2SettingsApp>(userContext, std::move(padAppStackMaker));
    if (userContext && userContext->interfaceManager()) {
        userContext->interfaceManager()->registerProvider<F2SettingsAppInterface>(app);
    }
    return app;
}

F2SettingsApp::F2SettingsApp(const std::shared_ptr<F2UserContext>& userContext, PadAppStackMaker padAppStackMaker)
    : F2App(userContext), padAppStackMaker_(std::move(padAppStackMaker)) {}

std::shared_ptr<F2Segue> F2SettingsApp::launchSegue() { return F2SettingsAppViewController::launchSegue(); }

std::shared_ptr<F2AppStackController> F2SettingsApp::createAppStack() {
    if (padAppStackMaker_ && platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        if (auto stack = padAppStackMaker_(std::static_pointer_cast<F2App>(shared_from_this()), userContext())) return stack;
    }
    return F2App::createAppStack();
}

void F2SettingsApp::setup() {
    F2App::setup();
    auto context = userContext();
    settingsCommandParser_ = F2SettingsCommandParser::initWithUserContext(context);
    if (context && context->commandSystem()) context->commandSystem()->registerParser(settingsCommandParser_);
}

void F2SettingsApp::registerSettingsItem(const std::shared_ptr<F2SettingsServiceItem>& item) {
    if (item) items_[item->name()] = item;
}

std::shared_ptr<F2Segue> F2SettingsApp::segueWithSettingsItem(const std::shared_ptr<F2SettingsServiceItem>& item) {
    if (!item || !items_.count(item->name())) return nullptr;
    return F2SettingsAppViewController::segueWithItem(item, std::nullopt);
}

std::shared_ptr<F2Segue> F2SettingsApp::segueForPListKey(const std::string& key) {
    return settingsCommandParser_ ? settingsCommandParser_->segueForPListKey(key) : nullptr;
}

std::vector<std::shared_ptr<F2SettingsServiceItem>> F2SettingsApp::registeredSettingsItems() const {
    std::vector<std::shared_ptr<F2SettingsServiceItem>> out;
    for (const auto& [name, item] : items_) out.push_back(item);
    return out;
}
