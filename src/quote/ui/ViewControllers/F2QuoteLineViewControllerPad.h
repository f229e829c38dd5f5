#pragma once

#include <memory>
#include <string>

#include "src/quote/ui/ViewControllers/F2QuoteLineViewController.h"

class F2QuoteDetailsViewController;
class F2QuoteViewControllerDelegate;
class QuoteSecurityModel;

namespace platform::ui {
class Button;
class ImageView;
class Label;
class ScrollView;
}  // namespace platform::ui

// The quote line on the pad: the primary block and the groups side by side in a top row, the general
// rows and the ancillary line below; in the condensed line, when asked, the security's ticker in
// capitals at the left; under the values, once the screen set up the security's details, the
// "Show Security Details" drop-down: a 325-point panel of the details grid that rolls up with the
// page and closes when the page has scrolled by its height. Without a details screen there is no
// button; without a containing scroll view a tap closes the panel at once.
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
    static constexpr double kDetailsDropdownHeight = 325;
    static constexpr double kDetailsButtonHeight = 25;
    static constexpr double kToggleDuration = 0.35;
    static constexpr const char* kShowDetailsTitle = "Show Security Details";
    static constexpr const char* kHideDetailsTitle = "Hide Security Details";

    // The details button's height in the stacking: none until the drop-down views exist.
    double detailsButtonHeight() const { return detailsButton_ ? kDetailsButtonHeight : 0; }

    void setupDetailVCWithModel(const QuoteSecurityModel& model);
    void setupPriceDetailsViews();
    void handleDetailsButtonTapped();
    void toggleDetailsDropdownWithAnimationDuration(double duration);
    void handleChangeInDetailsDropDownState();
    void scrollViewDidScroll(platform::ui::ScrollView& scrollView);
    void hideDetails();
    double fullHeight() const;
    void setInCondensedMode(bool condensed) override;

    bool showingDetails() const { return showingDetails_; }
    const std::shared_ptr<F2QuoteDetailsViewController>& detailViewController() const { return m_detailVc; }
    const std::shared_ptr<platform::ui::Button>& detailsButton() const { return detailsButton_; }
    const std::shared_ptr<platform::ui::ImageView>& detailsButtonIndicator() const { return detailsButtonIndicator_; }
    const std::shared_ptr<View>& bottomLineDividerView() const { return bottomLineDividerView_; }
    std::shared_ptr<platform::ui::ScrollView> containingScrollView() const { return containingScrollView_.lock(); }
    void setContainingScrollView(const std::shared_ptr<platform::ui::ScrollView>& scrollView) { containingScrollView_ = scrollView; }
    std::shared_ptr<F2QuoteViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<F2QuoteViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }

private:
    void tellDelegate(bool open);
    std::shared_ptr<View> detailsView() const;

    std::shared_ptr<F2QuoteDetailsViewController> m_detailVc;
    double m_detailsDropdownStandardHeight = 0;
    bool showingDetails_ = false;
    std::shared_ptr<platform::ui::Button> detailsButton_;
    std::shared_ptr<platform::ui::ImageView> detailsButtonIndicator_;
    std::shared_ptr<View> bottomLineDividerView_;
    std::weak_ptr<platform::ui::ScrollView> containingScrollView_;
    std::weak_ptr<F2QuoteViewControllerDelegate> delegate_;
    std::shared_ptr<View> bottomDivider_;
    std::shared_ptr<View> ancillaryDivider_;
    std::shared_ptr<platform::ui::Label> condensedTickerNameLabel_;
    std::shared_ptr<View> condensedBottomBorder_;
    std::string ticker_;
    bool showsTicker_ = false;
};
