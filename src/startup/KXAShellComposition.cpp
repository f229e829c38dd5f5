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
    return hooks;
}
