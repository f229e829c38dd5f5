#pragma once

#include "src/home/Widgets/F2WidgetMigrationCommandParser.h"

// An older home screen's speed-dial summary ("SPDL") becomes the People widget.
class F2PeopleWidgetMigrationCommandParser : public F2WidgetMigrationCommandParser {
public:
    using F2WidgetMigrationCommandParser::F2WidgetMigrationCommandParser;
    std::shared_ptr<F2WidgetData> widgetDataForCommand(const std::shared_ptr<F2Command>& command,
                                                       const std::shared_ptr<F2WidgetMigrationContext>& context) override;
};
