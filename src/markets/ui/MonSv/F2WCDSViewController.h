#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/ui/AnimationDelegate.h"
#include "src/markets/ui/MonSv/F2MonSvGridViewController.h"

// World CDS: a movers item in the toolbar (its selected state is the "movers_mode" sent: only that
// option goes with a grid request), the grid toggle and "Views" at once, no settings. The movers
// state is remembered per view; the grid flips when it changes. A hint context "WCDSHome" while
// shown.
class F2WCDSViewController : public F2MonSvGridViewController {
public:
    static constexpr const char* kHintContext = "WCDSHome";

    static std::shared_ptr<F2WCDSViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                     const std::string& title, const std::string& componentID,
                                                                     std::optional<std::string> layoutID = std::nullopt,
                                                                     std::optional<std::string> gridID = std::nullopt);
    using F2MonSvGridViewController::F2MonSvGridViewController;

    void setupControls() override;
    std::vector<F2MonSvOption> gridOptions() const override;
    bool shouldLoadReceivedLayoutDetails(const std::shared_ptr<F2MarketViewData>& gridData, const std::optional<std::string>& gridID,
                                         const std::optional<std::string>& gridName, const std::vector<F2MonSvOption>& options,
                                         platform::Date requestDate) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void toggleMovers();
    void animationDidStop();
    bool moversOn() const;
    const std::shared_ptr<F2ActionItem>& moversButton() const { return m_moversButton; }
    const std::map<std::string, bool>& viewsMovers() const { return m_viewsMovers; }

private:
    void setMovers(bool on);

    std::map<std::string, bool> m_viewsMovers;
    std::shared_ptr<F2ActionItem> m_moversButton;
};
