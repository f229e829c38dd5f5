/*
 * Fills the module registry by calling the registration functions one after another, the core
 * layers first and the features after the shell's own modules. It is also where modules that do
 * not know each other are joined: settings gets its split container, home gets the news banner
 * conversion, the news story action gets the mail compose segue, and the quote report flow gets a
 * source over the user's message service. These joins are callbacks that run later, with the app,
 * context or data of that moment, so nothing of a user is needed while registering.
 */
#include "src/startup/KXAModules.h"

#include "src/datagrid/griddebug/KXADataGridModule.h"
#include "src/diagnostics/screens/KXADiagnosticsModule.h"
#include "src/home/Configuration/F2WidgetConfigurationData.h"
#include "src/home/hints/KXAHintsModule.h"
#include "src/home/ui/App/KXAHomeModule.h"
#include "src/home/ui/KXAHomeScreensModule.h"
#include "src/settings/screens/KXASettingsModule.h"
#include "src/shell/userviews/launcher/KXALauncherModule.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"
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
#include "src/people/ui/KXAPeopleModule.h"
#include "src/quote/app/F2QuoteReportFlow.h"
#include "src/quote/app/KXAQuoteModule.h"
#include "src/shell/User/F2UserContext.h"
#include "src/startup/F2PIBMessageServiceSource.h"
#include "src/economic/ui/KXAEconomicModule.h"
#include "src/events/ui/KXAEventsModule.h"
#include "src/portfolios/ui/KXAPortfoliosModule.h"
#include "src/web/ui/KXAWebModule.h"
#include "src/company/ui/KXACompanyModule.h"
#include "src/analysts/ui/KXAAnalystsModule.h"
#include "src/servicedesk/ui/KXAServiceDeskModule.h"
#include "src/files/ui/KXAFilesModule.h"
#include "src/tickets/ui/KXATicketsModule.h"
#include "src/flights/ui/KXAFlightsModule.h"
#include "src/restaurants/ui/KXARestaurantsModule.h"
#include "src/markets/ui/KXAMarketsModule.h"
#include "src/terminal/ui/KXATerminalModule.h"
#include "src/research/ui/KXAResearchModule.h"
#include "src/industryresearch/ui/KXAIndustryResearchModule.h"
#include "src/info/ui/KXAInfoModule.h"
#include "src/salesstats/ui/KXASalesStatsModule.h"

void registerAllModules(KXAModuleRegistry& modules) {
    // First, because services are made in registration order and later modules may look up the
    // queue owner or the key store while making theirs.
    registerCoreModule(modules);
    // On a tablet the settings list stays beside the chosen entry, in one layout the user cannot change.
    registerSettingsModule(modules, [](const std::shared_ptr<F2App>& app, const std::shared_ptr<F2UserContext>& userContext) {
        auto split = F2AppStackControllerSplit::create(app, userContext);
        // The split view may be absent; the layout settings are then skipped and the container is
        // used as it is.
        if (const auto& splitView = split->stackSplitViewController()) {
            splitView->setPortraitLayout(1);
            splitView->setLandscapeLayout(1);
            splitView->setUserAdjustsPortraitLayout(false);
            splitView->setUserAdjustsLandscapeLayout(false);
        }
        // Converted to the base pointer so that the lambda's deduced type is the general stack
        // controller and not the split one.
        return std::shared_ptr<F2AppStackController>(split);
    });
    registerDiagnosticsModule(modules);
    registerLauncherModule(modules);
    registerHintsModule(modules);
    registerHomeScreensModule(modules);
    // An old news banner becomes the news grid at the head of the list.
    registerHomeModule(modules, [](std::shared_ptr<F2WidgetConfigurationData> data) {
        // The data is moved into a temporary migrator that lives until migrateIfNeeded has
        // returned, so the result must not refer back to the migrator. The banner conversion is
        // passed in as a function, which keeps the news parser out of the migrator's call here.
        return F2WidgetConfigurationDataMigrator(std::move(data), &F2NewsWidgetMigrationCommandParser::gridHeadlineWidgetDataFromBannerWidgetData)
            .migrateIfNeeded();
    });
    registerDataGridModule(modules);
    // Feature modules follow, one line each, lowest first: registerNewsModule(modules); ...
    registerMailModule(modules);
    // The position in this run decides what a module's service makers can find. A module placed
    // after registerWebModule, for example, can look up services of web and of everything above
    // it, but not those of company or anything below; at log-off its own services are stopped
    // before those of web.
    registerMailComposeModule(modules);
    registerNewsModule(modules);
    registerAlertsModule(modules);
    registerChatModule(modules);
    registerContactsModule(modules);
    registerPeopleModule(modules);
    registerQuoteModule(modules);
    registerEconomicModule(modules);
    registerEventsModule(modules);
    registerPortfoliosModule(modules);
    registerWebModule(modules);
    registerCompanyModule(modules);
    registerAnalystsModule(modules);
    registerTicketsModule(modules);
    registerRestaurantsModule(modules);
    registerFlightsModule(modules);
    registerServiceDeskModule(modules);
    registerFilesModule(modules);
    registerMarketsModule(modules);
    registerTerminalModule(modules);
    registerResearchModule(modules);
    registerIndustryResearchModule(modules);
    registerInfoModule(modules);
    registerSalesStatsModule(modules);
    // A story sent through the service's mail opens the mail app's compose screen with the story.
    F2NewsStorySendStoryActionItem::setComposeSegueFactory([](const std::string& subject, const std::string& suid) {
        // The story id travels with the subject, so the compose screen is opened for that story
        // and not just with a title.
        return F2MessageSegue::composeSegueWithSubjectAndNewsStoryId(subject, suid);
    });
    // A security report asked for on the quote screen comes back as a mail: the quote screen
    // watches the user's message store for it.
    F2QuoteReportFlow::setMessageSourceMaker([](const std::shared_ptr<F2UserContext>& context) -> std::shared_ptr<F2PIBMessageSource> {
        // No context, or a context without a message service, gives a null source. The service can
        // be missing when the message level found no queue manager to build it on.
        if (!context || !context->messageService()) return nullptr;
        // The service is read from the context on each call, so a report asked for after a new
        // sign-in watches the new user's messages.
        return F2PIBMessageServiceSource::create(context->messageService());
    });
}
