#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "src/shell/Interfaces/F2Interface.h"

class F2Segue;

// What an event list of a security list shows: the list over a date range, and where the pad's
// back action goes. The events calendar turns it into its own list query (a separate name, so
// that the calendar's query class and this shell-level value never meet in one program).
struct F2EVTSSecurityListParameters {
    // Date range settings of the event list; 3 is the one a security list opens with.
    static constexpr int kDateRangeForSecurityList = 3;
    // Back action targets: 0 the event list's own, 1 the list of the screen that opened it (the
    // monitors), 2 the portfolios.
    static constexpr int kBackGoesToDefault = 0;
    static constexpr int kBackGoesToOpener = 1;
    static constexpr int kBackGoesToPortfolios = 2;

    // The security filter becomes the list and the date range the security list's.
    void setPrambleList(std::string list) {
        prambleList = std::move(list);
        dateRange = kDateRangeForSecurityList;
    }
    void setBackGoesTo(int target) { backGoesTo = target; }

    std::optional<std::string> prambleList;
    int dateRange = 0;
    int backGoesTo = kBackGoesToDefault;
    // When set, the segue the pad's back action performs (whatever the target).
    std::function<std::shared_ptr<F2Segue>()> backSegue;
};

// Offered by the events calendar once it is set up: its event list segues, which need an app stack.
class F2EVTSInterface : public virtual F2Interface {
public:
    static constexpr const char* kInterfaceName = "F2EVTSInterface";
    static constexpr const char* kMetricsEventListOpened = "EVTS_OPEN_EVENT_LIST";

    // The event list pushed on the stack.
    virtual std::shared_ptr<F2Segue> eventListWithParameters(const F2EVTSSecurityListParameters& parameters, const std::string& title) = 0;
    // The event list as master with an empty event detail.
    virtual std::shared_ptr<F2Segue> masterDetailWithParameters(const F2EVTSSecurityListParameters& parameters, const std::string& title) = 0;
};
