/*
 * Maps a saved command to widget data by trying the most specific match first and leaving whatever
 * is unmatched to the base parser.
 */
#include "src/quote/app/Widgets/F2QuoteWidgetMigrationCommandParser.h"

#include "src/quote/app/Widgets/F2QuoteWidgetController.h"
#include "src/shell/core/Commands/F2Command.h"

std::shared_ptr<F2WidgetData> F2QuoteWidgetMigrationCommandParser::widgetDataForCommand(
    const std::shared_ptr<F2Command>& command, const std::shared_ptr<F2WidgetMigrationContext>& context) {
    if (command) {
        const auto ticker = command->ticker();
        const bool hasSecurity = ticker && !ticker->empty();
        if (hasSecurity && command->hasAnyMnemonic({"Q", "DES"})) return F2QuoteWidgetController::widgetDataWithTickerString(*ticker);
        // Must follow the ticker test, or "Q" with a security would lose its ticker here. A bare
        // "DES" falls through.
        if (command->hasMnemonic("Q")) return F2LastViewedSecurityWidget::lastViewedWidgetData();
    }
    return F2WidgetMigrationCommandParser::widgetDataForCommand(command, context);
}
