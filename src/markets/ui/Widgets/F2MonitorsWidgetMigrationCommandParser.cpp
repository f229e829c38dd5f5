/*
 * Handles a single mnemonic and picks between the last viewed monitor and a named one by the
 * number of tokens; other commands go to the base class. The market parser builds its
 * "CUSTOM_VIEW" key with tokensAfterFirst too, so a change there affects both.
 */
#include "src/markets/ui/Widgets/F2MonitorsWidgetMigrationCommandParser.h"

#include "src/markets/ui/Markets/F2MarketsViewController.h"
#include "src/markets/ui/Widgets/F2LastViewedMonitorWidget.h"
#include "src/markets/ui/Widgets/F2MarketWidgetData.h"
#include "src/markets/ui/Widgets/F2MonitorWidget.h"
#include "src/shell/LastViewed/F2LastViewedMonitor.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"

std::string F2MonitorsWidgetMigrationCommandParser::tokensAfterFirst(const F2Command& command) {
    std::string text;
    const auto& tokens = command.tokens();
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        // The space is added only once there is text: "MONI", "MY", "LIST" gives "MY LIST", and
        // "MONI" alone gives an empty string.
        if (!text.empty()) text += ' ';
        text += tokens[i];
    }
    return text;
}

std::shared_ptr<F2WidgetData> F2MonitorsWidgetMigrationCommandParser::widgetDataForCommand(
    const std::shared_ptr<F2Command>& command, const std::shared_ptr<F2WidgetMigrationContext>& context) {
    if (command && command->hasMnemonic("MONI")) {
        if (command->tokenCount() == 1) {
            // The older screen showed the market view looked at last; "WEI" was its default.
            auto key = ViewLibGridMarketsViewController::lastViewedMarketsKey();
            if (key == "WEI") key.clear();
            // Without a key, a user context or a last viewed monitor, nothing is overwritten and
            // the widget is still returned.
            if (!key.empty() && userContext() && userContext()->lastViewedMonitor()) userContext()->lastViewedMonitor()->setViewKey(key);
            return F2LastViewedMonitorWidget::lastViewedMonitorWidgetData();
        }
        const auto key = tokensAfterFirst(*command);
        if (!key.empty()) return F2MonitorWidget::widgetDataWithViewKey(key, key, kF2MonitorsAppId, std::nullopt);
    }
    return F2WidgetMigrationCommandParser::widgetDataForCommand(command, context);
}
