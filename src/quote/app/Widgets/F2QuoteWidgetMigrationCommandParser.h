#pragma once

#include "src/home/Widgets/F2WidgetMigrationCommandParser.h"

// Turns a saved quote command of an older home screen into a quote widget: "Q" or "DES" with a
// security gives that security's widget, a bare "Q" the last viewed security's widget.
class F2QuoteWidgetMigrationCommandParser : public F2WidgetMigrationCommandParser {
public:
    using F2WidgetMigrationCommandParser::F2WidgetMigrationCommandParser;
    std::shared_ptr<F2WidgetData> widgetDataForCommand(const std::shared_ptr<F2Command>& command,
                                                       const std::shared_ptr<F2WidgetMigrationContext>& context) override;
};
