#include "src/startup/KXAShellComposition.h"

#include "src/home/hints/KXAHintsModule.h"
#include "src/shell/F2App/F2AppClassRegistry.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/mail/ui/KXAMailModule.h"
#include "src/people/ui/KXAPeopleModule.h"
#include "src/chat/ui/KXAChatComposition.h"
#include "src/news/ui/KXANewsModule.h"
#include "src/files/ui/KXAFilesModule.h"
#include "src/notificationsettings/ui/KXANotificationSettingsComposition.h"
#include "src/web/ui/KXAWebModule.h"
#include "src/shell/User/F2UserContext.h"
#include "src/startup/screens/F2VFobAuthCheck.h"

F2UserContextHooks installShellComposition(KXAModuleRegistry& modules) {
    auto appClasses = F2AppClassRegistry::create();
    modules.setAppClassRegistrar(appClasses);
    F2UserContextHooks hooks;
    hooks.appClasses = std::move(appClasses);
    installHintsComposition(hooks);
    installMailComposition(hooks);
    installPeopleComposition(hooks);
    installChatComposition(hooks);
    installNewsComposition(hooks);
    installFilesComposition(hooks);
    installNotificationSettingsComposition(hooks);
    installWebComposition(hooks);
    // The context holds the session's V-Fob check but cannot call it (the check lives above the
    // shell): apps started while connected and every start of the running state ask it here.
    hooks.displayVFobWarningIfRequired = [](F2UserContext& context) {
        if (const auto& check = context.vfobAuthCheck()) check->displayWarningIfRequired();
    };
    return hooks;
}
