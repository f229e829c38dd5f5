#pragma once

#include <memory>
#include <vector>

class F2Command;
class F2UserContext;
class F2WidgetData;
class F2WidgetMigrationContext;

// Turns the command of an older home-screen summary into the widget data of its feature; each
// feature supplies a subclass for the commands it recognises. The base declines every command.
class F2WidgetMigrationCommandParser {
public:
    explicit F2WidgetMigrationCommandParser(std::shared_ptr<F2UserContext> userContext)
        : m_userContext(std::move(userContext)) {}
    virtual ~F2WidgetMigrationCommandParser() = default;

    const std::shared_ptr<F2UserContext>& userContext() const { return m_userContext; }
    // The widget data for a recognised command; none otherwise.
    virtual std::shared_ptr<F2WidgetData> widgetDataForCommand(const std::shared_ptr<F2Command>& command,
                                                               const std::shared_ptr<F2WidgetMigrationContext>& context);

private:
    std::shared_ptr<F2UserContext> m_userContext;
};

// Asks its parsers, in the order they were registered, for a command's widget data.
class F2WidgetMigrationCommandManager {
public:
    void registerParser(std::shared_ptr<F2WidgetMigrationCommandParser> parser);
    // The first parser's answer that is not none.
    std::shared_ptr<F2WidgetData> widgetDataForCommand(const std::shared_ptr<F2Command>& command,
                                                       const std::shared_ptr<F2WidgetMigrationContext>& context) const;
    std::size_t parserCount() const { return m_parsers.size(); }

private:
    std::vector<std::shared_ptr<F2WidgetMigrationCommandParser>> m_parsers;
};
