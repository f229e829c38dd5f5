#pragma once

#include <memory>
#include <string>

#include "src/shell/Commands/F2CommandParser.h"
#include "src/shell/F2App/F2App.h"

// "Monitors": the user's own monitors, server-defined views on application 144.
class F2MonitorsApp : public F2App {
public:
    static constexpr const char* kClassName = "F2MonitorsApp";

    explicit F2MonitorsApp(const std::shared_ptr<F2UserContext>& userContext) : F2App(userContext) {}

    std::string name() const override { return kF2AppNameMonitors; }
    std::string userDescription() const override { return "Monitors"; }
    std::string menuIconName() const override { return "monitors"; }
    std::shared_ptr<F2Segue> launchSegue() override;
    std::shared_ptr<F2AppStackController> createAppStack() override;
    void setup() override;
    // "Monitor Widget", "Last Viewed Monitor Widget", "IBCM Summary Widget"; other keys none.
    std::shared_ptr<platform::Object> createWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                             const std::shared_ptr<F2UserContext>& userContext) override;
    // The monitors catalogue (last viewed, coverage, the user's monitors).
    std::vector<std::shared_ptr<F2AppWidgets>> appWidgets() const override;

    // Whether a monitor screen offers adding securities to its list: not in this system.
    static bool isAddSecurityEnabled() { return false; }
};

// "NW" opens the monitors list; on the pad "IBCM" alone opens it with the coverage dashboard.
class F2MonitorsCommandParser : public F2CommandParser {
public:
    explicit F2MonitorsCommandParser(const std::shared_ptr<F2UserContext>& userContext);

    bool canParseCommand(const F2Command& command) override;
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) override;
};
