#pragma once

#include <string>

#include "src/home/Widgets/F2WidgetMigrationCommandParser.h"

class F2Command;

// Turns the older home screen's monitor command into a widget: "MONI" alone into the last viewed
// monitor widget (taking over the last viewed market view as that monitor when there was one other
// than "WEI"), "MONI <key>" into that monitor's widget on application 144.
class F2MonitorsWidgetMigrationCommandParser : public F2WidgetMigrationCommandParser {
public:
    using F2WidgetMigrationCommandParser::F2WidgetMigrationCommandParser;
    std::shared_ptr<F2WidgetData> widgetDataForCommand(const std::shared_ptr<F2Command>& command,
                                                       const std::shared_ptr<F2WidgetMigrationContext>& context) override;

    // The command's tokens after the first, joined by single spaces.
    static std::string tokensAfterFirst(const F2Command& command);
};
