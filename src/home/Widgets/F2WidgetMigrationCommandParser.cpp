#include "src/home/Widgets/F2WidgetMigrationCommandParser.h"

#include "src/home/Widgets/F2WidgetData.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/home/Widgets/F2WidgetMigrationContext.h"

std::shared_ptr<F2WidgetData> F2WidgetMigrationCommandParser::widgetDataForCommand(
    const std::shared_ptr<F2Command>&, const std::shared_ptr<F2WidgetMigrationContext>&) {
    return nullptr;
}

void F2WidgetMigrationCommandManager::registerParser(std::shared_ptr<F2WidgetMigrationCommandParser> parser) {
    if (parser) m_parsers.push_back(std::move(parser));
}

std::shared_ptr<F2WidgetData> F2WidgetMigrationCommandManager::widgetDataForCommand(
    const std::shared_ptr<F2Command>& command, const std::shared_ptr<F2WidgetMigrationContext>& context) const {
    for (const auto& parser : m_parsers) {
        if (auto data = parser->widgetDataForCommand(command, context)) return data;
    }
    return nullptr;
}
