#include "src/startup/F2StartupComposition.h"

#include <mutex>

#include "platform/app/Application.h"
#include "platform/foundation/UserDefaults.h"
#include "src/diagnostics/crash/F2AppCrashed.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/settings/ui/Authentication/UI/F2PasswordEntryViewController.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/shell/popover/F2PopoverActionSheetPresenter.h"
#include "src/startup/F2AppDelegate.h"
#include "src/startup/KXAModules.h"
#include "src/startup/KXAShellComposition.h"
#include "src/startup/RunLevel/F2StartupSlots.h"
#include "src/theme/F2ThemeLayoutClasses.h"
#include "src/uihelpers/Utility/KXConsoleConfigObserver.h"

namespace F2StartupComposition {

void installProcessWide() {
    static std::once_flag once;
    std::call_once(once, [] {
        F2PopoverActionSheetPresenter::install();
        F2PasswordEntryViewController::installScreenMaker();
        F2ThemeLayoutClasses::registerAll();
    });
}

std::shared_ptr<F2StartupSlots> makeSlots() {
    installProcessWide();
    auto slots = std::make_shared<F2StartupSlots>();
    slots->modules = std::make_shared<KXAModuleRegistry>();
    slots->contextHooks = installShellComposition(*slots->modules);
    registerAllModules(*slots->modules);
    // The login, lock and landing screens, the splash screen and the V-Fob check are filled here
    // as their screens land; the wipe steps of the news store and the upload service, and the
    // remote-terminal token, with their features.
    return slots;
}

}  // namespace F2StartupComposition

void setupDefaultValues() {
    auto& defaults = platform::UserDefaults::standard();
    if (defaults.object("F2NeoClassiciPad").isNull()) defaults.set("F2NeoClassiciPad", false);
}

void app_prepare() {
    kxConsole_setConfigFileName("config-console-logging");
    KXConsoleConfigObserver::readFromUserDefaults();
    setupDefaultValues();
}

int app_main(int argc, char** argv, const std::function<int(int, char**)>& runApplication) {
    app_prepare();
    return F2ApplicationMain(argc, argv, runApplication);
}

std::shared_ptr<F2AppDelegate> F2StartApplication(platform::Value launchOptions) {
    auto delegate = F2AppDelegate::create(F2StartupComposition::makeSlots());
    auto& application = platform::Application::shared();
    application.setDelegate(delegate);
    application.launch(std::move(launchOptions));
    return delegate;
}
