#include "src/startup/KXAModules.h"

#include "src/datagrid/griddebug/KXADataGridModule.h"
#include "src/diagnostics/screens/KXADiagnosticsModule.h"
#include "src/home/Configuration/F2WidgetConfigurationData.h"
#include "src/home/hints/KXAHintsModule.h"
#include "src/home/ui/App/KXAHomeModule.h"
#include "src/home/ui/KXAHomeScreensModule.h"
#include "src/settings/screens/KXASettingsModule.h"
#include "src/shell/userviews/launcher/KXALauncherModule.h"
#include "src/startup/KXACoreModule.h"
#include "src/startup/Migration/F2WidgetConfigurationDataMigrator.h"
#include "src/alerts/ui/KXAAlertsModule.h"
#include "src/mail/ui/KXAMailModule.h"
#include "src/mail/ui/app/F2MessageSegue.h"
#include "src/mail/ui/compose/KXAMailComposeModule.h"
#include "src/news/ui/story/ActionItems/F2NewsStoryActionItems.h"
#include "src/news/ui/KXANewsModule.h"
#include "src/news/ui/Widgets/F2NewsWidgetMigrationCommandParser.h"
#include "src/chat/ui/KXAChatModule.h"
#include "src/contacts/ui/KXAContactsModule.h"
#include "src/quote/app/KXAQuoteModule.h"

void registerAllModules(KXAModuleRegistry& modules) {
    registerCoreModule(modules);
    registerSettingsModule(modules);
    registerDiagnosticsModule(modules);
    registerLauncherModule(modules);
    registerHintsModule(modules);
    registerHomeScreensModule(modules);
    // An old news banner becomes the news grid at the head of the list.
    registerHomeModule(modules, [](std::shared_ptr<F2WidgetConfigurationData> data) {
        return F2WidgetConfigurationDataMigrator(std::move(data), &F2NewsWidgetMigrationCommandParser::gridHeadlineWidgetDataFromBannerWidgetData)
            .migrateIfNeeded();
    });
    registerDataGridModule(modules);
    // Feature modules follow, one line each, lowest first: registerNewsModule(modules); ...
    registerMailModule(modules);
    registerMailComposeModule(modules);
    registerNewsModule(modules);
    registerAlertsModule(modules);
    registerChatModule(modules);
    registerContactsModule(modules);
    registerQuoteModule(modules);
    // A story sent through the service's mail opens the mail app's compose screen with the story.
    F2NewsStorySendStoryActionItem::setComposeSegueFactory([](const std::string& subject, const std::string& suid) {
        return F2MessageSegue::composeSegueWithSubjectAndNewsStoryId(subject, suid);
    });
}
