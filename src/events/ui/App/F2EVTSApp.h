#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/shell/F2App/F2App.h"

class F2EVTSEventDetailFetcher;
class F2EVTSEventListFetcher;
class F2EVTSProvider;

// The events calendar's app ("Events"): no launcher icon and no command of its own; the quote,
// monitors and portfolios open the calendar. Its setup builds the list and detail services once
// over the user's data requester, whose replies live in the offline cache the core wipes at
// log-off; it offers the monitors and portfolios their event lists through the interface manager.
// Every user gets it.
class F2EVTSApp : public F2App {
public:
    static constexpr const char* kClassName = "F2EVTSApp";
    static constexpr const char* kUserDescription = "Events";
    // The security the calendar opens with when the last one viewed is not an equity.
    static constexpr const char* kDefaultTicker = "AAPL US Equity";

    using F2App::F2App;
    ~F2EVTSApp() override;

    std::string name() const override { return kF2AppNameEvts; }
    std::string userDescription() const override { return kUserDescription; }
    std::string menuIconName() const override { return {}; }
    std::shared_ptr<F2Segue> launchSegue() override;
    std::shared_ptr<F2AppStackController> createAppStack() override;
    void setup() override;

    // An equity ticker ("<name> Equity"); nothing else, not even an empty text.
    static bool isSecuritySupported(const std::string& ticker);
    // Only equities (security type 1).
    static bool isSecurityTypeSupported(std::int64_t securityType) { return securityType == 1; }
    // The registered events app of the user, or none.
    static std::shared_ptr<F2EVTSApp> evtsAppFromUserContext(const F2UserContext& context);

    const std::shared_ptr<F2EVTSProvider>& provider() const { return provider_; }
    const std::shared_ptr<F2EVTSEventListFetcher>& eventListFetcher() const { return eventListFetcher_; }
    const std::shared_ptr<F2EVTSEventDetailFetcher>& eventDetailFetcher() const { return eventDetailFetcher_; }

private:
    std::shared_ptr<F2EVTSEventListFetcher> eventListFetcher_;
    std::shared_ptr<F2EVTSEventDetailFetcher> eventDetailFetcher_;
    std::shared_ptr<F2EVTSProvider> provider_;
};
