/*
 * Ties the alerts feature into the shell: it supplies the launch icon, the app stack, the settings
 * screens and the root category list. The setup step creates the settings model, which the launch
 * segue, the settings screen, the root controller and the command parser then receive, so it has
 * to run before them. The root controller is made once, either early by the preload preference or
 * on first request. Pad and phone get different stacks and icons.
 */
#include "src/alerts/ui/App/F2ACApp.h"

#include <algorithm>
#include <cctype>

#include "platform/foundation/Value.h"
#include "platform/ui/Image.h"
#include "src/alerts/Settings/F2ACSettingsModel.h"
#include "src/alerts/ui/App/F2ACSegue.h"
#include "src/alerts/ui/App/F2AlertsCommandParser.h"
#include "src/alerts/ui/F2AlertsUserMetricsSink.h"
#include "src/alerts/ui/Settings/F2ACSettingsFactory.h"
#include "src/alerts/ui/UI/F2ACUI.h"
#include "src/alerts/ui/ViewControllers/F2AlertCategoryListViewController.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/settings/screens/App/F2SettingsServiceItemApp.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/launcher/F2LaunchIconView.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"
#include "src/tables/screens/F2TableViewController.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"

F2ACApp::F2ACApp(const std::shared_ptr<F2UserContext>& userContext) : F2App(userContext) {}

F2ACApp::~F2ACApp() = default;

bool F2ACApp::preferenceIsTrue(F2UserContext& userContext, const std::string& name) {
    const auto& prefs = userContext.tarvoPrefManager();
    // Without a preference manager the answer is false, so the app is not registered for such a
    // user.
    if (!prefs) return false;
    // The key is passed with false as its value, and the answer comes back as optional text; no
    // answer counts as false.
    const auto value = prefs->valueForPrefKeyDict(platform::Value::dictionary({{name, platform::Value(false)}}));
    return value && textIsTrue(*value);
}

bool F2ACApp::textIsTrue(const std::string& text) { return platform::Value(text).boolValue(false); }

std::shared_ptr<F2LaunchIconView> F2ACApp::createLaunchIconView() {
    auto icon = F2LaunchIconView::iconView();
    icon->setTitle(userDescription());
    // Below major version 7 the images are loaded by name; from 7 on they come from the theme
    // bundle, and when there is none the icon gets no images.
    if (F2ACUI::systemMajorVersion() < 7) {
        icon->setIcon(platform::ui::Image::named("global_nav_alerts_btn_normal.png"));
        icon->setIconSelected(platform::ui::Image::named("global_nav_alerts_btn_pressed.png"));
    } else if (const auto bundle = R2Ezo::bundle()) {
        icon->setIcon(bundle->imageNamed("global_nav_alerts_btn_gray.png"));
        icon->setIconSelected(bundle->imageNamed(F2ACUI::isPad() ? "global_nav_alerts_btn_black.png" : "global_nav_alerts_btn_blue.png"));
    }
    icon->setSegue(launchSegue());
    icon->setIconBadgeNumber(appIconBadgeNumber());
    return icon;
}

std::shared_ptr<F2Segue> F2ACApp::launchSegue() { return F2ACSegue::launchWithSettingsModel(m_settingsModel); }

std::shared_ptr<F2AppStackController> F2ACApp::createAppStack() {
    // Works only while a shared pointer owns the app, so this must not be called from the
    // constructor.
    auto self = std::static_pointer_cast<F2App>(shared_from_this());
    if (F2ACUI::isPad()) {
        auto split = F2AppStackControllerSplit::create(self, userContext());
        if (const auto& splitView = split->stackSplitViewController()) {
            splitView->setPortraitLayout(1);
            splitView->setLandscapeLayout(1);
            splitView->setUserAdjustsLandscapeLayout(false);
            splitView->setUserAdjustsPortraitLayout(false);
        }
        return split;
    }
    return F2AppStackControllerPhone::create(self, userContext());
}

void F2ACApp::setup() {
    F2App::setup();
    const auto context = userContext();
    std::shared_ptr<F2AlertsMetricsSink> metrics;
    // The metrics sink is optional: without a context or its metrics the model gets a null one.
    if (context && context->metrics()) metrics = std::make_shared<F2AlertsUserMetricsSink>(context->metrics());
    m_settingsModel = F2ACSettingsModel::initWithTarvoPrefManager(context ? context->tarvoPrefManager() : nullptr, metrics);
    // This has to follow the model's creation, because the root controller is handed the model
    // when it is made and is not rebuilt later.
    if (context && preferenceIsTrue(*context, kPreloadPreference)) createRootViewController();
    if (context && context->commandSystem()) context->commandSystem()->registerParser(F2AlertsCommandParser::initWithUserContext(context, m_settingsModel));
}

std::shared_ptr<F2SettingsServiceItem> F2ACApp::createSettingsItem() {
    return F2SettingsServiceItemApp::initWithApp(std::static_pointer_cast<F2App>(shared_from_this()));
}

std::shared_ptr<platform::ui::ViewController> F2ACApp::createSettingsViewController() {
    return F2ACSettingsFactory::settingsPushOptionsViewControllerWithModel(m_settingsModel, userContext());
}

void F2ACApp::createRootViewController() {
    // A controller that is already there is kept, including one put in through the setter.
    if (m_rootViewController) return;
    m_rootViewController = F2AlertCategoryListViewController::initWithUserContext(userContext(), m_settingsModel);
    m_rootViewController->setTitle(kF2AppNameAC);
}

const std::shared_ptr<F2AlertCategoryListViewController>& F2ACApp::rootViewController() {
    createRootViewController();
    return m_rootViewController;
}
