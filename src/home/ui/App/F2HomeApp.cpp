/*
 * Ties the home screen to the app shell. setup builds the chain in order: the preferences manager,
 * the configuration it imports, then the appender working on that same configuration, and last it
 * publishes the results on the user context. tearDown stops the manager, which writes the
 * configuration a final time.
 */
#include "src/home/ui/App/F2HomeApp.h"

#include "platform/app/Device.h"
#include "src/home/ui/App/F2HomeInterfaceProvider.h"
#include "src/home/ui/Appender/F2WidgetAppender.h"
#include "src/home/ui/Configuration/F2WidgetConfiguration.h"
#include "src/home/ui/Customize/F2HomeCustomizeViewController.h"
#include "src/home/ui/Screen/F2HomeViewController.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"

std::shared_ptr<F2HomeApp> F2HomeApp::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                          F2HomePreferencesManager::Migration migration) {
    return std::make_shared<F2HomeApp>(userContext, std::move(migration));
}

F2HomeApp::F2HomeApp(const std::shared_ptr<F2UserContext>& userContext, F2HomePreferencesManager::Migration migration)
    : F2App(userContext), m_migration(std::move(migration)) {}

F2HomeApp::~F2HomeApp() = default;

bool F2HomeApp::shouldRegister(F2UserContext&) {
    return platform::Device::current().idiom() == platform::Device::Idiom::Pad;
}

std::shared_ptr<platform::ui::ViewController> F2HomeApp::createSettingsViewController() {
    return F2HomeCustomizeViewController::initWithUserContext(userContext(), m_widgetConfiguration);
}

std::shared_ptr<F2Segue> F2HomeApp::launchSegue() { return F2HomeViewController::launchSegue(); }

// shared_from_this needs the app to be owned by a shared_ptr, which initWithUserContext provides.
std::shared_ptr<F2AppStackController> F2HomeApp::createAppStack() {
    return F2AppStackControllerSplit::create(std::static_pointer_cast<F2HomeApp>(shared_from_this()), userContext());
}

void F2HomeApp::setup() {
    F2App::setup();
    const auto context = userContext();
    m_configurationManager =
        F2HomePreferencesManager::initWithKeyValueStoreContext(keyValueStoreContext(), context, m_migration);
    // The import falls back to a default set, so the appender below gets a configuration even for
    // a user with nothing stored.
    m_widgetConfiguration = m_configurationManager->importWidgetConfiguration();
    m_wigdetAppender = F2WidgetAppender::create(context, m_widgetConfiguration);
    // Without a user context the app keeps its own configuration and appender, but publishes
    // neither and registers no provider.
    if (!context) return;
    context->setWidgetAppender(m_wigdetAppender);
    if (context->interfaceManager()) {
        context->interfaceManager()->registerProvider<F2HomeInterface>(std::make_shared<F2HomeInterfaceProvider>());
    }
    context->setWidgetConfiguration(m_widgetConfiguration);
}

void F2HomeApp::tearDown() {
    // A teardown without a setup has no manager to stop.
    if (m_configurationManager) m_configurationManager->stop();
}
