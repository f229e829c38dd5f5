/*
 * Answers SPDL, in upper or lower case, with the People widget's data; a null command or any other
 * mnemonic goes to the base class, whose result is returned unchanged.
 */
#include "src/people/ui/App/F2PeopleWidgetMigrationCommandParser.h"

#include <strings.h>

#include "src/people/ui/Widgets/F2PeopleWidget.h"
#include "src/shell/core/Commands/F2Command.h"

std::shared_ptr<F2WidgetData> F2PeopleWidgetMigrationCommandParser::widgetDataForCommand(
    const std::shared_ptr<F2Command>& command, const std::shared_ptr<F2WidgetMigrationContext>& context) {
    if (command && strcasecmp(command->mnemonic().c_str(), "SPDL") == 0) return F2PeopleWidget::peopleWidgetData();
    return F2WidgetMigrationCommandParser::widgetDataForCommand(command, context);
}
