#pragma once

#include "src/home/Widgets/F2WidgetMigrationCommandParser.h"

// Turns the market commands of an older home screen into widgets: "WEI" into the tile widget, the
// other market views ("WCR", "KTMM", the known view mnemonics, "MKT" for the last viewed view,
// "CUSTOM_VIEW <key>") into market grid widgets on application 117. Other commands go on to the
// next parser.
class F2MarketWidgetMigrationCommandParser : public F2WidgetMigrationCommandParser {
public:
    using F2WidgetMigrationCommandParser::F2WidgetMigrationCommandParser;
    std::shared_ptr<F2WidgetData> widgetDataForCommand(const std::shared_ptr<F2Command>& command,
                                                       const std::shared_ptr<F2WidgetMigrationContext>& context) override;
};
