#include "src/markets/ui/Monitors/F2MonitorsApp.h"

#include "platform/app/Device.h"
#include "src/markets/ui/Monitors/F2MonitorsListViewController.h"
#include "src/markets/ui/IBCM/F2IBCMSummaryWidget.h"
#include "src/markets/ui/Widgets/F2LastViewedMonitorWidget.h"
#include "src/markets/ui/Widgets/F2MarketWidgetData.h"
#include "src/markets/ui/Widgets/F2MonitorWidget.h"
#include "src/markets/ui/Widgets/F2MarketGridWidget.h"
#include "src/markets/ui/Widgets/F2MonitorAppWidgets.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"

namespace {

bool monitorsAppOnPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

}  // namespace

std::shared_ptr<F2Segue> F2MonitorsApp::launchSegue() { return F2MonitorsListViewController::launchSegue(); }

std::shared_ptr<F2AppStackController> F2MonitorsApp::createAppStack() {
    auto self = std::static_pointer_cast<F2App>(shared_from_this());
    if (monitorsAppOnPad()) {
        auto split = F2AppStackControllerSplit::create(self, userContext());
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

void F2MonitorsApp::setup() {
    F2App::setup();
    const auto context = userContext();
    if (context && context->commandSystem()) context->commandSystem()->registerParser(std::make_shared<F2MonitorsCommandParser>(context));
}

F2MonitorsCommandParser::F2MonitorsCommandParser(const std::shared_ptr<F2UserContext>& userContext)
    : F2CommandParser(userContext, monitorsAppOnPad() ? std::vector<std::string>{"NW", "IBCM"} : std::vector<std::string>{"NW"}) {}

bool F2MonitorsCommandParser::canParseCommand(const F2Command& command) { return command.hasAnyMnemonic(supportedMnemonics()); }

std::shared_ptr<F2Segue> F2MonitorsCommandParser::segueForCommand(const std::shared_ptr<F2Command>& command) {
    if (!command) return nullptr;
    if (monitorsAppOnPad() && command->text() == "IBCM") return F2MonitorsListViewController::segueForMonitorWithViewKey(kIBCMViewKey);
    if (command->hasAnyMnemonic(supportedMnemonics())) return F2MonitorsListViewController::monitorsListSegue();
    return nullptr;
}

std::shared_ptr<platform::Object> F2MonitorsApp::createWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                              const std::shared_ptr<F2UserContext>& userContext) {
    if (!data || !data->key()) return nullptr;
    const auto& key = *data->key();
    if (key == kMonitorWidgetReuseIdentifier) return F2MarketGridWidget::create<F2MonitorWidget>(data, userContext);
    if (key == kLastViewedMonitorWidgetReuseIdentifier) return F2MarketGridWidget::create<F2LastViewedMonitorWidget>(data, userContext);
    if (key == kIBCMSummaryWidgetReuseIdentifier) return F2IBCMSummaryWidget::create(data, userContext);
    return nullptr;
}

std::vector<std::shared_ptr<F2AppWidgets>> F2MonitorsApp::appWidgets() const { return {F2MonitorAppWidgets::create(userContext())}; }
