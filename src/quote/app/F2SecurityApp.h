#pragma once

#include <functional>
#include <memory>
#include <string>

#include "src/home/autocomplete/F2RecentAutoCompleteModelOwner.h"
#include "src/shell/F2App/F2App.h"

class F2QuoteCommandParser;
class F2RecentAutoCompleteModel;

// The feature app "Security" ("Securities" on the launcher): registers the quote commands and keeps
// the recently viewed securities ("QuoteSearch"), which starts with the last viewed security.
// Other features open a quote through its two class operations or a "Q" command. Main thread only.
class F2SecurityApp : public F2App, public F2RecentAutoCompleteModelOwner {
public:
    static constexpr const char* kClassName = "F2SecurityApp";
    static constexpr const char* kRecentContextName = "QuoteSearch";
    static constexpr const char* kLastViewedDescription = "Last viewed security";
    static constexpr double kMasterWidth = 320;
    static constexpr const char* kIMOVWidgetReuseIdentifier = "IMOV Widget";

    // The index movers widget comes with the market views; until they fill the slot the key makes
    // no widget.
    using WidgetMaker = std::function<std::shared_ptr<platform::Object>(const std::shared_ptr<F2WidgetData>&,
                                                                        const std::shared_ptr<F2UserContext>&)>;
    static void setIMOVWidgetMaker(WidgetMaker maker);

    explicit F2SecurityApp(const std::shared_ptr<F2UserContext>& userContext);

    static std::shared_ptr<F2Segue> hardLandingSegueWithParsekey(const std::string& parsekey);
    static std::shared_ptr<F2Segue> segueWithParsekey(const std::string& parsekey);

    std::string name() const override { return kF2AppNameSecurity; }
    std::string userDescription() const override { return "Securities"; }
    std::string menuIconName() const override { return "quote"; }
    std::shared_ptr<F2Segue> launchSegue() override;
    std::shared_ptr<F2AppStackController> createAppStack() override;
    void setup() override;
    // The last viewed security's widget, then a section of quote widgets per recent-securities
    // section, in the recent list's order.
    std::vector<std::shared_ptr<F2AppWidgets>> appWidgets() const override;
    std::shared_ptr<platform::Object> createWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                             const std::shared_ptr<F2UserContext>& userContext) override;

    void addSecurityToRecentModel(const std::string& ticker, const std::string& description);
    const std::shared_ptr<F2RecentAutoCompleteModel>& recentAutoCompleteModel() const override { return recentAutoCompleteModel_; }
    const std::shared_ptr<F2QuoteCommandParser>& quoteCommandParser() const { return quoteCommandParser_; }

private:
    std::shared_ptr<F2RecentAutoCompleteModel> recentAutoCompleteModel_;
    std::shared_ptr<F2QuoteCommandParser> quoteCommandParser_;
};
