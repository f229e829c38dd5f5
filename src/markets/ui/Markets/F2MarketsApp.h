#pragma once

#include <memory>
#include <string>

#include "src/shell/Commands/F2CommandParser.h"
#include "src/shell/F2App/F2App.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"

class F2MarketMonitorsListModel;
class TarvoTransport;

// "Markets": the service's market monitors. Its model follows the transport (a refresh whenever it
// runs again); its parsers make every monitor's short name a command, then route the index map's.
class F2MarketsApp : public F2App {
public:
    static constexpr const char* kClassName = "F2MarketsApp";

    explicit F2MarketsApp(const std::shared_ptr<F2UserContext>& userContext);
    ~F2MarketsApp() override;

    std::string name() const override { return kF2AppNameMarkets; }
    std::string userDescription() const override { return "Markets"; }
    std::string menuIconName() const override { return "markets"; }
    std::shared_ptr<F2Segue> launchSegue() override;
    std::shared_ptr<F2AppStackController> createAppStack() override;
    void setup() override;
    // "Market Data Widget": the view's tiles; "Market Widget": its grid; other keys none.
    std::shared_ptr<platform::Object> createWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                             const std::shared_ptr<F2UserContext>& userContext) override;
    // One catalogue: each group of the stored market monitors, "WEI" as its tiles and every other
    // view as a grid widget (monitor-service components offer none).
    std::vector<std::shared_ptr<F2AppWidgets>> appWidgets() const override;

    const std::shared_ptr<F2MarketMonitorsListModel>& marketMonitorsListModel() const { return m_marketMonitorsListModel; }

private:
    std::shared_ptr<F2MarketMonitorsListModel> m_marketMonitorsListModel;
    std::weak_ptr<TarvoTransport> m_transport;
};

// A command whose mnemonic is the short name of a market monitor opens that monitor. Refreshes the
// model whenever the transport runs again.
class F2MarketsCommandParser : public F2CommandParser, public platform::Object, public TarvoTransportStateRunningObserver {
public:
    static std::shared_ptr<F2MarketsCommandParser> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                       std::shared_ptr<F2MarketMonitorsListModel> model);
    F2MarketsCommandParser(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2MarketMonitorsListModel> model);

    bool canParseCommand(const F2Command& command) override;
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) override;
    std::shared_ptr<F2Segue> segueForCommandLandingMode(const std::shared_ptr<F2Command>& command, std::uint32_t landingMode) override;
    void runningStateDidStart() override;

    const std::shared_ptr<F2MarketMonitorsListModel>& model() const { return m_model; }

private:
    std::shared_ptr<F2MarketMonitorsListModel> m_model;
};
