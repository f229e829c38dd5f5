#pragma once

#include <memory>
#include <string>

#include "src/shell/F2App/F2App.h"

class F2QuoteCommandParser;
class F2RecentAutoCompleteModel;

// The feature app "Security" ("Securities" on the launcher): registers the quote commands and keeps
// the recently viewed securities ("QuoteSearch"), which starts with the last viewed security.
// Other features open a quote through its two class operations or a "Q" command. Main thread only.
class F2SecurityApp : public F2App {
public:
    static constexpr const char* kClassName = "F2SecurityApp";
    static constexpr const char* kRecentContextName = "QuoteSearch";
    static constexpr const char* kLastViewedDescription = "Last viewed security";
    static constexpr double kMasterWidth = 320;

    explicit F2SecurityApp(const std::shared_ptr<F2UserContext>& userContext);

    static std::shared_ptr<F2Segue> hardLandingSegueWithParsekey(const std::string& parsekey);
    static std::shared_ptr<F2Segue> segueWithParsekey(const std::string& parsekey);

    std::string name() const override { return kF2AppNameSecurity; }
    std::string userDescription() const override { return "Securities"; }
    std::string menuIconName() const override { return "quote"; }
    std::shared_ptr<F2Segue> launchSegue() override;
    std::shared_ptr<F2AppStackController> createAppStack() override;
    void setup() override;

    void addSecurityToRecentModel(const std::string& ticker, const std::string& description);
    const std::shared_ptr<F2RecentAutoCompleteModel>& recentAutoCompleteModel() const { return recentAutoCompleteModel_; }
    const std::shared_ptr<F2QuoteCommandParser>& quoteCommandParser() const { return quoteCommandParser_; }

private:
    std::shared_ptr<F2RecentAutoCompleteModel> recentAutoCompleteModel_;
    std::shared_ptr<F2QuoteCommandParser> quoteCommandParser_;
};
