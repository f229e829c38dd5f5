/*
 * Maps a market command to widget data by testing mnemonics in a fixed order and returning at the
 * first match. Some names go to a set view key, the listed ones serve as their own key, and two
 * commands take theirs from elsewhere: the last viewed view or the command's remaining tokens. A
 * null command, or one that yields no widget here, falls through to the base class.
 */
#include "src/markets/ui/Widgets/F2MarketWidgetMigrationCommandParser.h"

#include <array>
#include <string_view>

#include "src/datagrid/links/F2MarketsInterface.h"
#include "src/markets/ui/Markets/F2MarketsViewController.h"
#include "src/markets/ui/Widgets/F2MarketWidgetData.h"
#include "src/markets/ui/Widgets/F2MarketWidget.h"
#include "src/markets/ui/Widgets/F2MarketDataWidget.h"
#include "src/markets/ui/Widgets/F2MonitorsWidgetMigrationCommandParser.h"
#include "src/shell/core/Commands/F2Command.h"

namespace {

constexpr std::array<std::string_view, 10> kMigratedViewMnemonics = {"EMEQ", "WEIF", "WEI", "IMOV", "WBF",
                                                              "WB",   "ANDF", "GLCO", "DMMV", "EMMV"};

std::shared_ptr<F2WidgetData> migratedMarketWidget(const std::string& viewKey, const std::string& subtitle) {
    return F2MarketWidget::widgetDataWithViewKey(viewKey, subtitle, F2MarketsInterface::kMarketsAppID, std::nullopt);
}

}  // namespace

std::shared_ptr<F2WidgetData> F2MarketWidgetMigrationCommandParser::widgetDataForCommand(
    const std::shared_ptr<F2Command>& command, const std::shared_ptr<F2WidgetMigrationContext>& context) {
    if (command) {
        // This test has to stay ahead of the loop below, whose list also holds "WEI": behind it,
        // the command would get a grid widget instead of this one.
        if (command->hasMnemonic("WEI"))
            return F2MarketDataWidget::widgetDataWithViewKey(command->mnemonic(), F2MarketsInterface::kMarketsAppID, 0, std::string("WEI"),
                                                             std::nullopt);
        if (command->hasMnemonic("WCR")) return migratedMarketWidget("FXGN", "WCR");
        if (command->hasMnemonic("KTMM")) return migratedMarketWidget("ktmm1.main", "KTMM");
        for (const auto mnemonic : kMigratedViewMnemonics)
            if (command->hasMnemonic(mnemonic)) return migratedMarketWidget(command->mnemonic(), command->mnemonic());
        if (command->hasMnemonic("MKT"))
            return migratedMarketWidget(ViewLibGridMarketsViewController::lastViewedMarketsKey(),
                                ViewLibGridMarketsViewController::lastViewedMarketsDescription());
        if (command->hasMnemonic("CUSTOM_VIEW")) {
            const auto key = F2MonitorsWidgetMigrationCommandParser::tokensAfterFirst(*command);
            // With nothing after the mnemonic the key is empty, and the command is left to the
            // base class instead of becoming a widget without a view.
            if (!key.empty()) return migratedMarketWidget(key, key);
        }
    }
    return F2WidgetMigrationCommandParser::widgetDataForCommand(command, context);
}
