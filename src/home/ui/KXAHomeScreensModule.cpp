/*
 * Runs the widget adder's install step, then hands the launcher two factories, the first making
 * F2AutoCompleteViewController and the second its Pad counterpart. Neither captures anything, so
 * no user state is held until one is called with a user context.
 */
#include "src/home/ui/KXAHomeScreensModule.h"

#include "src/home/ui/Appender/F2AppStackWidgetAdder.h"
#include "src/home/ui/F2AutoCompleteViewController.h"
#include "src/home/ui/F2AutoCompleteViewControllerPad.h"
#include "src/shell/userviews/launcher/F2LauncherAutoComplete.h"

void registerHomeScreensModule(KXAModuleRegistry& modules) {
    (void)modules;
    F2AppStackWidgetAdder::install();
    F2LauncherAutoComplete::setMakers(
        [](const std::shared_ptr<F2UserContext>& userContext) -> std::shared_ptr<F2LauncherAutoComplete> {
            return F2AutoCompleteViewController::create(userContext);
        },
        [](const std::shared_ptr<F2UserContext>& userContext) -> std::shared_ptr<F2LauncherAutoComplete> {
            return F2AutoCompleteViewControllerPad::create(userContext);
        });
}
