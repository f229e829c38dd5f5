#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/home/Widgets/F2WidgetMigrationCommandParser.h"

class F2MessageFilter;

// The older home screen's mail summaries, which were commands ("MSG", "MSG1", "MSG4" with "TAG:<id>",
// "UNREAD" or "STAR"), become message-list widget data of the main user's mailbox.
class F2MessageWidgetMigrationCommandParser : public F2WidgetMigrationCommandParser {
public:
    using F2WidgetMigrationCommandParser::F2WidgetMigrationCommandParser;

    std::shared_ptr<F2WidgetData> widgetDataForCommand(const std::shared_ptr<F2Command>& command,
                                                       const std::shared_ptr<F2WidgetMigrationContext>& context) override;
    std::shared_ptr<F2MessageFilter> filterForCommand(const F2Command& command) const;
};
