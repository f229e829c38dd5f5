/*
 * Builds the sales app, holds it back until its checker reports a grant, and opens it. Set-up has
 * two routes: setup() when the grant is already held at start, and the checker's success() when it
 * arrives later; both end in setupForPriv(). The launcher and the typed command share one segue,
 * which puts the areas screen into the stack.
 */
#include "src/salesstats/ui/App/F2ZI21App.h"

#include "platform/app/Device.h"
#include "src/salesstats/ui/App/F2ZI21PrivilegeChecker.h"
#include "src/salesstats/ui/ViewControllers/F2ZI21AreasViewController.h"
#include "src/settings/screens/App/F2SettingsServiceItemApp.h"
#include "src/settings/screens/F2SettingsViewController.h"
#include "src/settings/screens/Invokers/F2PlistSettingsViewControllerFactory.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"

std::shared_ptr<F2ZI21App> F2ZI21App::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext) {
    auto app = std::make_shared<F2ZI21App>(userContext);
    // The checker is built from a shared pointer to the app, which the app's constructor could not
    // yet supply, so it is attached here. It keeps a weak pointer back, so the two do not hold
    // each other alive.
    app->m_checker = F2PrivilegeChecker::make<F2ZI21PrivilegeChecker>(app, userContext);
    return app;
}

bool F2ZI21App::shouldRegister(F2UserContext& userContext) { return userContext.firmId() == kFirmId; }

// False while no checker is attached, as between make_shared and the assignment above.
bool F2ZI21App::isEnabled() const { return m_checker && m_checker->enabled(); }

std::shared_ptr<F2SettingsServiceItem> F2ZI21App::createSettingsItem() {
    auto item = F2SettingsServiceItemApp::initWithApp(std::static_pointer_cast<F2App>(shared_from_this()));
    // Starts disabled; setupForPriv() later sets it from isEnabled().
    item->setEnabled(false);
    return item;
}

std::shared_ptr<platform::ui::ViewController> F2ZI21App::createSettingsViewController() {
    return F2PlistSettingsViewControllerFactory::settingsViewControllerFromInvokerPlist(settingsInvokersPListFileName(), userContext());
}

std::shared_ptr<F2AppStackController> F2ZI21App::createAppStack() {
    const auto self = std::static_pointer_cast<F2App>(shared_from_this());
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) return F2AppStackControllerSplit::create(self, userContext());
    return F2AppStackControllerPhone::create(self, userContext());
}

std::shared_ptr<F2Segue> F2ZI21App::launchSegue() { return F2ZI21Segue::launch(settingsStore()); }

void F2ZI21App::setup() {
    if (isEnabled()) setupForPriv();
}

void F2ZI21App::setupForPriv() {
    // Both routes can reach this method, and a second pass would register another parser. A filled
    // m_settingsDescription is the mark that the first pass has run.
    if (isSetUpForPriv()) return;
    m_settingsDescription = kSettingsDescription;
    m_settingsInvokers = kSettingsInvokers;
    setupSettings();
    if (const auto item = settingsItem()) item->setEnabled(isEnabled());
    const auto context = userContext();
    if (context && context->commandSystem()) context->commandSystem()->registerParser(std::make_shared<F2ZI21Parser>(context, settingsStore()));
}

F2ZI21Parser::F2ZI21Parser(const std::shared_ptr<F2UserContext>& userContext, std::weak_ptr<F2SettingsStore> settingsStore)
    : F2CommandParser(userContext, {"ZI21"}), m_settingsStore(std::move(settingsStore)) {}

bool F2ZI21Parser::canParseCommand(const F2Command& command) { return command.hasAnyMnemonic(supportedMnemonics()); }

std::shared_ptr<F2Segue> F2ZI21Parser::segueForCommand(const std::shared_ptr<F2Command>&) { return F2ZI21Segue::launch(m_settingsStore); }

std::shared_ptr<F2Segue> F2ZI21Segue::launch(std::weak_ptr<F2SettingsStore> settingsStore) {
    auto segue = F2Segue::segueWithApp(kF2AppNameZI21);
    segue->setRequiresDefaultApp(true);
    // The store is captured weakly and locked when the segue runs, so a waiting segue does not
    // prolong its life; if it has gone by then, the screen is given a null store.
    segue->setPerform([settingsStore](F2Segue& s) {
        const auto& stack = s.appStack();
        // Without this check, launching again from an open team page would replace it with the
        // areas.
        if (!stack || stack->state() != 0) return;
        stack->setViewController(F2ZI21AreasViewController::initWithUserContext(s.userContext(), settingsStore.lock()), F2AppStackContextDetail,
                                 s.animated());
    });
    return segue;
}
