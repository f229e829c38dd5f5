#pragma once

#include <memory>
#include <optional>
#include <string>

class F2NewsHeadlineList;
class F2Parsekey;

// One company of a ticker list, in the service's order. Prices are none when the user does not
// hold the market-data lock. Its headlines are loaded later by the screens (their own business).
class F2NewsCompanyData {
public:
    F2NewsCompanyData(std::shared_ptr<F2Parsekey> parsekey, std::string name, std::string newsTicker,
                      std::optional<double> lastPrice, std::optional<double> changeOnDay,
                      std::optional<double> changeOnDayPercent)
        : parsekey(std::move(parsekey)), name(std::move(name)), newsTicker(std::move(newsTicker)), lastPrice(lastPrice),
          changeOnDay(changeOnDay), changeOnDayPercent(changeOnDayPercent) {}

    bool emptySection = false;
    std::shared_ptr<F2Parsekey> parsekey;  // none when the reply's text is no security key
    std::string name;
    std::string newsTicker;
    std::optional<double> lastPrice;
    std::optional<double> changeOnDay;
    std::optional<double> changeOnDayPercent;
    // The company's headlines once fetched by the screen that shows it; none until then.
    std::shared_ptr<F2NewsHeadlineList> headlines;
};
