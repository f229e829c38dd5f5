/*
 * Supplies the shared behaviour of an app and makes its parts on demand. The app stack is
 * remembered weakly, while the launch icon and settings item are kept once made; a null result is
 * not remembered and the next request tries again. Setup marks the app's key-value context, then
 * creates the settings store and finally the settings item. The user context is held weakly, so
 * the setup steps check that it is still there.
 */
#include "src/shell/F2App/F2App.h"

#include "platform/foundation/Bundle.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/settings/F2Settings/F2SettingsStore.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/Interfaces/F2SettingsAppInterface.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/launcher/F2LaunchIconView.h"
#include "src/theme/F2Bundle/R2Ezo.h"

namespace {

// Never returns, which lets name() and userDescription() end without a return statement.
[[noreturn]] void subclassMustDefine(const char* method) {
    KXLOG_ERROR(KXConsoleCategory::FRAMEWORK, "[F2App] Method must be defined by sub class: %s", method);
    throw F2AppException("Method must be defined by sub classes");
}

}  // namespace

F2App::F2App(const std::shared_ptr<F2UserContext>& userContext) : m_userContext(userContext) {
    if (!userContext) throw F2AppException("Must use initWithUserContext!");
}

F2App::~F2App() = default;

bool F2App::shouldRegisterWithUserContext(F2UserContext&) const { return true; }

std::shared_ptr<R2EzoBundle> F2App::bundle() const { return R2Ezo::bundle(); }

std::string F2App::name() const { subclassMustDefine("-[F2App name]"); }

std::string F2App::userDescription() const { subclassMustDefine("-[F2App userDescription]"); }

// Calls the virtual name(), so an app named "News" gets "F2KeyValueStoreContextNews".
std::string F2App::keyValueStoreContext() const { return "F2KeyValueStoreContext" + name(); }

std::shared_ptr<F2AppStackController> F2App::createAppStack() {
    return F2AppStackControllerPhone::create(std::static_pointer_cast<F2App>(shared_from_this()), userContext());
}

std::shared_ptr<F2AppStackController> F2App::appStack() {
    if (auto stack = m_appStack.lock()) return stack;
    auto stack = createAppStack();
    // Stored before initialisation, so a call to appStack() made from within it finds this stack
    // instead of building a second one. The local pointer keeps the stack alive until it is
    // returned.
    m_appStack = stack;
    if (stack) stack->initializeAppStack();
    return stack;
}

std::uint32_t F2App::appStackState() const {
    const auto stack = m_appStack.lock();
    return stack ? stack->state() : 0;
}

std::shared_ptr<F2LaunchIconView> F2App::launchIconView() {
    if (!m_launchIconView) {
        m_launchIconView = createLaunchIconView();
        // Brings a badge number set before the icon existed onto the new icon, also when an
        // override of createLaunchIconView does not set it.
        if (m_launchIconView) setAppIconBadgeNumber(m_appIconBadgeNumber);
    }
    return m_launchIconView;
}

void F2App::setAppIconBadgeNumber(std::uint32_t number) {
    m_appIconBadgeNumber = number;
    showBadgeOnLaunchIcon();
}

std::shared_ptr<platform::Object> F2App::createWidgetController(const std::shared_ptr<F2WidgetData>&,
                                                                const std::shared_ptr<F2UserContext>&) {
    return nullptr;
}

std::shared_ptr<platform::Object> F2App::createBannerWidgetController(const std::shared_ptr<F2WidgetData>&,
                                                                      const std::shared_ptr<F2UserContext>&) {
    return nullptr;
}

void F2App::setup() {
    const auto context = userContext();
    if (context && context->keyValueStore()) context->keyValueStore()->setContextToBeServerSynced(keyValueStoreContext(), true);
    setupSettings();
}

void F2App::setupSettings() {
    // The settings app gets no store here. For other apps, an empty file name or an expired
    // context leaves m_settingsStore as it was.
    if (name() != kF2AppNameSettings) {
        const auto file = settingsDescriptionPListFileName();
        const auto context = userContext();
        if (!file.empty() && context)
            m_settingsStore = F2SettingsStore::create(file, platform::Bundle::main(), context->keyValueStore());
    }
    // Called for its effect: it makes the settings item and registers it, if there is one.
    settingsItem();
}

std::shared_ptr<F2SettingsServiceItem> F2App::settingsItem() {
    if (!m_settingsItem) {
        m_settingsItem = createSettingsItem();
        // The member must be assigned first, because registerSettingsItem reads it.
        if (m_settingsItem) registerSettingsItem();
    }
    return m_settingsItem;
}

std::shared_ptr<F2LaunchIconView> F2App::createLaunchIconView() {
    auto icon = F2LaunchIconView::iconView();
    icon->setTitle(userDescription());
    const auto imageName = menuIconName();
    icon->setIcon(F2LaunchIconView::iconWithName(imageName));
    icon->setIconSelected(F2LaunchIconView::selectedIconWithName(imageName));
    icon->setSegue(launchSegue());
    icon->setIconBadgeNumber(m_appIconBadgeNumber);
    return icon;
}

void F2App::showBadgeOnLaunchIcon() {
    if (m_launchIconView) m_launchIconView->setIconBadgeNumber(m_appIconBadgeNumber);
}

void F2App::registerSettingsItem() {
    const auto context = userContext();
    const auto& interfaces = context ? context->interfaceManager() : nullptr;
    if (!interfaces) return;
    // Registration is tried only when the item is made, so the provider of the settings interface
    // must be present by then.
    if (auto settingsApp = interfaces->providerForInterface<F2SettingsAppInterface>())
        settingsApp->registerSettingsItem(m_settingsItem);
}
