#include "src/markets/ui/MonSv/F2SOVRViewController.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "src/markets/MonSv/F2MonSvCore.h"
#include "src/markets/MonSv/F2MonSvOptionDefList.h"
#include "src/markets/ui/MonSv/F2MonSvSettingsViewController.h"

namespace ui = platform::ui;

const F2MonSvOptionDef* F2SOVRViewController::historicalRangeOptionDef() const {
    auto defs = m_core->optionDefs();
    return defs ? defs->optionDefWithOptionID("history") : nullptr;
}

void F2SOVRViewController::onSettings(const std::shared_ptr<platform::Object>& sender) {
    m_historyDefs = m_core->optionDefs();
    const F2MonSvOptionDef* history = historicalRangeOptionDef();
    if (!history) return;
    auto screen = F2MonSvSettingsViewController::initWithOptionDef(userContext(), *history,
                                                                   std::make_shared<std::vector<F2MonSvOption>>(gridOptions()));
    screen->setDelegate(std::weak_ptr<F2MonSvSettingsDelegate>(sharedAs<F2MonSvGridViewController>()));
    presentDialog(ui::NavigationController::create(screen), sender);
}

bool F2SOVRViewController::shouldLoadReceivedLayoutDetails(const std::shared_ptr<F2MarketViewData>&,
                                                           const std::optional<std::string>& gridID,
                                                           const std::optional<std::string>&, const std::vector<F2MonSvOption>&,
                                                           platform::Date) {
    if (m_userOptions.empty()) return true;
    const std::string preferred = preferredGridID(gridID.value_or(""));
    if (!preferred.empty()) showGrid(preferred, true);
    return false;
}

void F2SOVRViewController::enableRightButton() {
    if (auto button = navigationItem()->rightBarButtonItem()) button->setEnabled(true);
}

void F2SOVRViewController::didGetLayoutDetailsWithGridData(const std::shared_ptr<F2MarketViewData>& gridData,
                                                           const std::optional<std::string>& gridID,
                                                           const std::optional<std::string>& gridName,
                                                           const std::vector<F2MonSvOption>& options, platform::Date requestDate) {
    F2MonSvGridViewController::didGetLayoutDetailsWithGridData(gridData, gridID, gridName, options, requestDate);
    enableRightButton();
}

void F2SOVRViewController::didGetGridData(const std::shared_ptr<F2MarketViewData>& gridData, const std::string& gridID,
                                          const std::optional<std::string>& gridName, const std::vector<F2MonSvOption>& options,
                                          platform::Date requestDate) {
    F2MonSvGridViewController::didGetGridData(gridData, gridID, gridName, options, requestDate);
    enableRightButton();
}

void F2SOVRViewController::performControllerCommandWithComponentID(const std::string& componentID, const std::string& layoutID,
                                                                   const std::string& gridID, const std::string& title) {
    if (componentID != "SOVR") {
        F2MonSvGridViewController::performControllerCommandWithComponentID(componentID, layoutID, gridID, title);
        return;
    }
    Init init;
    init.title = title;
    init.componentID = componentID;
    init.layoutID = layoutID;
    init.gridID = gridID;
    init.gridOptions = m_userOptions;
    init.controlsConfig = controlsConfigForCommandWithComponentID(componentID);
    pushViewControllerCommand(create<F2SOVRViewController>(userContext(), std::move(init)));
}
