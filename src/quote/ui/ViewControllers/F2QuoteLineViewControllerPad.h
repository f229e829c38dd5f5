#pragma once

#include <memory>
#include <string>

#include "src/quote/ui/ViewControllers/F2QuoteLineViewController.h"

namespace platform::ui {
class Label;
}

// The quote line on the pad: the primary block and the groups side by side in a top row, the general
// rows and the ancillary line below; in the condensed line, when asked, the security's ticker in
// capitals at the left. The details drop-down comes with the pad quote screen: until then there is
// no details button (it takes no height in the stacking).
class F2QuoteLineViewControllerPad : public F2QuoteLineViewController {
public:
    explicit F2QuoteLineViewControllerPad(const std::shared_ptr<F2UserContext>& userContext);

    void loadView() override;
    void updateContent() override;
    void layoutContent() override;
    void layoutCondensedView() override;
    void animateChangeToCondensedMode(bool condensed, double duration) override;

    bool showsTicker() const { return showsTicker_; }
    void setShowsTicker(bool showsTicker);
    const std::string& ticker() const { return ticker_; }
    void setTicker(std::string ticker) { ticker_ = std::move(ticker); }

    const std::shared_ptr<View>& bottomDivider() const { return bottomDivider_; }
    const std::shared_ptr<View>& ancillaryDivider() const { return ancillaryDivider_; }
    const std::shared_ptr<platform::ui::Label>& condensedTickerNameLabel() const { return condensedTickerNameLabel_; }
    const std::shared_ptr<View>& condensedBottomBorder() const { return condensedBottomBorder_; }
    // The details button's height in the stacking: none yet.
    double detailsButtonHeight() const { return 0; }

private:
    std::shared_ptr<View> bottomDivider_;
    std::shared_ptr<View> ancillaryDivider_;
    std::shared_ptr<platform::ui::Label> condensedTickerNameLabel_;
    std::shared_ptr<View> condensedBottomBorder_;
    std::string ticker_;
    bool showsTicker_ = false;
};
