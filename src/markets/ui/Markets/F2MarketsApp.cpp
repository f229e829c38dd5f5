/*
 * Runs the Markets app around one list of market monitors. setup() creates the list model,
 * subscribes it to the transport, asks for a refresh and hands the same model to the command
 * parser, so a typed short name is looked up in the list the app holds; until then the app has no
 * model. Widgets take a separate path: appWidgets() builds a model of its own to offer what can be
 * added, and createWidgetController() picks the widget class from the key in the widget's data.
 * The destructor ends the model's transport subscription.
 */
#include "src/markets/ui/Markets/F2MarketsApp.h"
#include "src/home/Widgets/F2AppWidgets.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/markets/Markets/F2MarketMonitor.h"
#include "src/markets/ui/Widgets/F2MarketWidgetData.h"
#include "src/markets/ui/Widgets/F2MarketWidget.h"
#include "src/markets/ui/Widgets/F2MarketDataWidget.h"
#include "src/markets/ui/Widgets/F2MarketGridWidget.h"

#include "platform/app/Device.h"
#include "src/markets/Markets/F2MarketMonitorsListModel.h"
#include "src/markets/ui/Markets/F2MarketsListViewController.h"
#include "src/markets/ui/Markets/F2MarketsViewController.h"
#include "src/datagrid/links/F2MarketsInterface.h"
#include "src/quote/app/F2QuoteCommandParsers.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"

namespace {

// "view:" links of the grids open a market view screen of the Markets app.
class MarketsInterfaceProvider final : public F2MarketsInterface {
public:
    // The provider holds no state: title, view key, app id and user all arrive with the call, so
    // one instance can serve every link.
    std::shared_ptr<platform::ui::ViewController> marketsViewController(const std::string& title, const std::string& viewKey, int appId,
                                                                        const std::shared_ptr<F2UserContext>& userContext) override {
        return F2MarketsViewController::create(title, viewKey, userContext, appId);
    }
};

}  // namespace

F2MarketsApp::F2MarketsApp(const std::shared_ptr<F2UserContext>& userContext) : F2App(userContext) {}

F2MarketsApp::~F2MarketsApp() {
    // The transport is held weakly and may already be gone, and the model is null when setup()
    // never ran, so both are tested before the observer is removed.
    if (auto transport = m_transport.lock(); transport && m_marketMonitorsListModel) transport->removeStateObserver(m_marketMonitorsListModel);
}

std::shared_ptr<F2Segue> F2MarketsApp::launchSegue() { return F2MarketsListViewController::launchSegue(); }

std::shared_ptr<F2AppStackController> F2MarketsApp::createAppStack() {
    // Needs the app to be owned by a shared_ptr, so this can't be called from the constructor.
    auto self = std::static_pointer_cast<F2App>(shared_from_this());
    // A pad gets the split stack and every other device the phone stack.
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        auto split = F2AppStackControllerSplit::create(self, userContext());
        // The stack may have no split view; it is then returned without these layout settings.
        // With them, the user can change the layout in landscape but not in portrait.
        if (const auto& splitView = split->stackSplitViewController()) {
            splitView->setPortraitLayout(0);
            splitView->setLandscapeLayout(1);
            splitView->setUserAdjustsLandscapeLayout(true);
            splitView->setUserAdjustsPortraitLayout(false);
        }
        return split;
    }
    return F2AppStackControllerPhone::create(self, userContext());
}

void F2MarketsApp::setup() {
    F2App::setup();
    const auto context = userContext();
    // The model is made before anything else here because the transport, the refresh and the
    // command parser all use this one instance.
    m_marketMonitorsListModel = F2MarketsListViewController::makeModel(context);
    if (context && context->transport()) {
        m_transport = context->transport();
        // Subscribing before the refresh below means that a transport that starts running in
        // between still reaches the model. The app keeps only a weak pointer to the transport, for
        // the destructor.
        context->transport()->addStateObserver(m_marketMonitorsListModel);
    }
    m_marketMonitorsListModel->refresh(false);
    if (context && context->commandSystem()) {
        // The parser shares the app's model instead of making its own, so a refresh from either
        // side updates the monitors that commands are matched against.
        context->commandSystem()->registerParser(F2MarketsCommandParser::initWithUserContext(context, m_marketMonitorsListModel));
        context->commandSystem()->registerParser(F2IMAPCommandParser::initWithUserContext(context));
    }
    if (context && context->interfaceManager())
        context->interfaceManager()->registerProvider<F2MarketsInterface>(std::make_shared<MarketsInterfaceProvider>());
}

std::shared_ptr<F2MarketsCommandParser> F2MarketsCommandParser::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                                   std::shared_ptr<F2MarketMonitorsListModel> model) {
    auto parser = std::make_shared<F2MarketsCommandParser>(userContext, std::move(model));
    // The subscription is made here and not in the constructor because the transport is given a
    // shared_ptr to the parser, which does not exist until make_shared has returned.
    if (userContext && userContext->transport()) userContext->transport()->addStateObserver(parser);
    return parser;
}

// The base class gets an empty second argument; which commands match is decided by
// canParseCommand() from the model's monitors.
F2MarketsCommandParser::F2MarketsCommandParser(const std::shared_ptr<F2UserContext>& userContext,
                                               std::shared_ptr<F2MarketMonitorsListModel> model)
    : F2CommandParser(userContext, {}), m_model(std::move(model)) {}

bool F2MarketsCommandParser::canParseCommand(const F2Command& command) {
    // The lookup runs on every call, so the answer follows the list: a name is accepted once its
    // monitor is in the model and refused when it is no longer there. Without a model nothing
    // matches.
    return m_model && m_model->monitorForDisplayName(command.mnemonic()) != nullptr;
}

std::shared_ptr<F2Segue> F2MarketsCommandParser::segueForCommand(const std::shared_ptr<F2Command>& command) {
    // Both entry points share one path; this one just fills in the normal landing mode.
    return segueForCommandLandingMode(command, kLandingModeNormal);
}

std::shared_ptr<F2Segue> F2MarketsCommandParser::segueForCommandLandingMode(const std::shared_ptr<F2Command>& command,
                                                                           std::uint32_t landingMode) {
    if (!command || !m_model) return nullptr;
    // The monitor is looked up again by name and not remembered from canParseCommand(), so the
    // segue uses the list as it is now.
    return F2MarketsViewController::segueForMonitor(m_model->monitorForDisplayName(command->mnemonic()), true,
                                                    static_cast<int>(landingMode));
}

void F2MarketsCommandParser::runningStateDidStart() {
    if (m_model) m_model->refresh(false);
}

std::shared_ptr<platform::Object> F2MarketsApp::createWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                              const std::shared_ptr<F2UserContext>& userContext) {
    if (!data) return nullptr;
    // The constant is wrapped in an optional so that data without a key compares unequal to both
    // identifiers and ends in the null return below.
    if (data->key() == std::optional<std::string>(kMarketDataWidgetReuseIdentifier)) return F2MarketDataWidget::create(data, userContext);
    if (data->key() != std::optional<std::string>(kMarketWidgetReuseIdentifier)) return nullptr;
    return F2MarketGridWidget::create<F2MarketWidget>(data, userContext);
}

std::vector<std::shared_ptr<F2AppWidgets>> F2MarketsApp::appWidgets() const {
    // A new model answers with the stored monitors list at once (none before the first answer).
    const auto model = F2MarketsListViewController::makeModel(userContext());
    // One catalogue holds all groups; each group adds a section of its own, in the model's order.
    // With no groups the result is still one catalogue, but an empty one.
    auto widgets = F2AppWidgets::create();
    for (const auto& group : model->groups()) {
        std::vector<std::shared_ptr<F2WidgetPrototype>> prototypes;
        for (const auto& monitor : group->monitors) {
            // A widget is identified by its view key, so a monitor without one can't be offered.
            // This test also guards the dereference on the next line.
            if (!monitor || !monitor->viewKey) continue;
            const auto data = *monitor->viewKey == "WEI"
                                  ? F2MarketDataWidget::widgetDataWithViewKey("WEI", F2MarketsInterface::kMarketsAppID, 0, monitor->name, std::nullopt)
                                  : F2MarketWidget::widgetDataWithViewKey(*monitor->viewKey, monitor->name, F2MarketsInterface::kMarketsAppID,
                                                                          std::nullopt);
            prototypes.push_back(F2WidgetPrototype::prototypeWithData(data, monitor->name, std::nullopt));
        }
        // The section is added even when every monitor of the group was skipped, so a group can
        // appear with an empty list of prototypes.
        widgets->addWidgetPrototypes(std::move(prototypes), group->name);
    }
    return {widgets};
}
