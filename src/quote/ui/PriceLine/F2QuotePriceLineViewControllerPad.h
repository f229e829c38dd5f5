#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2AttributedLabel;
class F2QuoteDetailsViewController;
class F2QuoteViewControllerDelegate;
class QuoteSecurityModel;

namespace platform::ui {
class Button;
class ImageView;
class Label;
class View;
class ScrollView;
}  // namespace platform::ui

// The price-line panel of one security on the tablet: name, price, changes, the day's high, low and
// volume, the last update, the 52-week figures, P/E and market capitalisation and, in the full form,
// the pre/post-market line and the "Show Security Details" drop-down of the security's details grid.
//
// Two forms, fixed at creation: 0 heads the pad quote screen (compacts when the page scrolls past
// `transitionThreshold`, unfolds the details, rearranges when the screen's chart goes full screen);
// 1 is the strip at the top of the home quote widget (none of that). The panel fetches nothing: its
// host passes the model to `updateFromModel` after each change and forwards its scroll events.
// Without a security (a widget with no ticker) there is no details screen and the values stay
// empty. Main thread only.
class F2QuotePriceLineViewControllerPad : public F2ViewController {
public:
    using Label = platform::ui::Label;
    using View = platform::ui::View;
    static constexpr std::uint32_t kFullForm = 0;
    static constexpr std::uint32_t kWidgetForm = 1;
    static constexpr double kDetailsDropdownHeight = 325;
    static constexpr double kDetailsWidth = 768;
    static constexpr double kFullHeight = 150;
    static constexpr double kWidgetHeight = 50;
    static constexpr double kCompactHeight = 55;
    static constexpr double kToggleDuration = 0.35;
    static constexpr double kSnapBackDuration = 0.2;
    static constexpr double kSnapBackUnfolded = 200;
    static constexpr double kCompactionDuration = 0.4;
    static constexpr const char* kShowDetailsTitle = "Show Security Details";
    static constexpr const char* kHideDetailsTitle = "Hide Security Details";

    // initWithSecurityModel:userContext:quoteContext:. None for a context other than 0 and 1.
    static std::shared_ptr<F2QuotePriceLineViewControllerPad> create(const std::shared_ptr<QuoteSecurityModel>& model,
                                                                     const std::shared_ptr<F2UserContext>& userContext,
                                                                     std::uint32_t quoteContext);
    F2QuotePriceLineViewControllerPad(const std::shared_ptr<F2UserContext>& userContext, std::uint32_t quoteContext);
    ~F2QuotePriceLineViewControllerPad() override;

    std::uint32_t quoteContext() const { return m_context; }
    bool isWidgetForm() const { return m_context == kWidgetForm; }

    void loadView() override;
    void viewDidLoad() override;

    // --- Values.
    void updateFromModel(const QuoteSecurityModel& model);
    void setLabelValue(const std::optional<std::string>& value, const std::string& key);
    std::string labelValueForKey(const std::string& key) const;
    // The label of a model key; none (and a log line) for a key without one.
    std::shared_ptr<Label> labelForKey(const std::string& key) const;
    void setMarketInfoType(std::uint32_t type, const QuoteSecurityModel* model, bool delayed);
    void setMarketInfoLabelTextForType(std::uint32_t type, const QuoteSecurityModel* model);
    void setLastUpdateValueForString(const std::optional<std::string>& value, bool delayed);
    static platform::ui::Color colorForValue(const std::optional<std::string>& value);
    void refresh(bool force) override;
    bool overridesRefresh() const override { return true; }

    // --- Details drop-down (full form).
    void detailsButtonPressed();
    void toggleDetailsDropdownWithAnimationDuration(double duration);
    void handleChangeInDetailsDropDownState();
    bool showingDetails() const { return showingDetails_; }
    const std::shared_ptr<F2QuoteDetailsViewController>& detailViewController() const { return m_detailVc; }

    // --- The host's scroll view and chart.
    void scrollViewDidScroll(platform::ui::ScrollView& scrollView);
    void scrollViewDidEndDragging(platform::ui::ScrollView& scrollView, bool willDecelerate);
    void scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView);
    void handleDetailsSnapBackForScrollView(platform::ui::ScrollView& scrollView);
    void fullScreenChartMode(bool fullScreen);
    bool isFullScreenChartMode() const { return m_fullScreenChartMode; }
    bool isOverThreshold() const { return m_overThreshold; }
    void changeForFullViewPriceLine();
    void changeForMinimumViewPriceLine();

    bool allowTransition() const { return allowTransition_; }
    void setAllowTransition(bool allow) { allowTransition_ = allow; }
    double transitionThreshold() const { return transitionThreshold_; }
    void setTransitionThreshold(double threshold) { transitionThreshold_ = threshold; }
    std::shared_ptr<platform::ui::ScrollView> containingScrollView() const { return containingScrollView_.lock(); }
    void setContainingScrollView(const std::shared_ptr<platform::ui::ScrollView>& scrollView) { containingScrollView_ = scrollView; }
    std::shared_ptr<F2QuoteViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<F2QuoteViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    // --- Views (absent ones are none in the widget form).
    const std::shared_ptr<platform::ui::Button>& detailsButton() const { return detailsButton_; }
    const std::shared_ptr<platform::ui::ImageView>& detailsButtonIndicator() const { return detailsButtonIndicator_; }
    const std::shared_ptr<View>& fullPriceLineView() const { return fullPriceLineView_; }
    const std::shared_ptr<Label>& securityName() const { return securityName_; }
    const std::shared_ptr<Label>& lastPrice() const { return lastPrice_; }
    const std::shared_ptr<Label>& absoluteChange() const { return absoluteChange_; }
    const std::shared_ptr<Label>& percentageChange() const { return percentageChange_; }
    const std::shared_ptr<Label>& absoluteChangeMin() const { return absoluteChange_min_; }
    const std::shared_ptr<Label>& percentageChangeMin() const { return percentageChange_min_; }
    const std::shared_ptr<Label>& todaysHigh() const { return todaysHigh_; }
    const std::shared_ptr<Label>& todaysVolume() const { return todaysVolume_; }
    const std::shared_ptr<F2AttributedLabel>& lastUpdate() const { return lastUpdate_; }
    const std::shared_ptr<View>& lineDividerView() const { return lineDividerView_; }
    const std::shared_ptr<View>& bottomLineDividerView() const { return bottomLineDividerView_; }
    const std::shared_ptr<View>& marketInformationContainer() const { return marketInformationContainer_; }
    const std::shared_ptr<F2AttributedLabel>& marketInformationLabel() const { return marketInformationLabel_; }
    const std::shared_ptr<Label>& marketInformationPrice() const { return marketInformationPrice_; }
    const std::shared_ptr<Label>& marketInformationChange() const { return marketInformationChange_; }
    const std::shared_ptr<Label>& marketInformationPercentChange() const { return marketInformationPercentChange_; }

private:
    void buildFullForm(View& root);
    void buildWidgetForm(View& root);
    std::shared_ptr<View> detailsView() const;
    void closeDetailsAtOnce();
    void tellDelegate(bool open);
    // The labels the compact layout and the full-screen chart hide.
    std::vector<std::shared_ptr<View>> secondaryViews() const;

    std::uint32_t m_context;
    double m_detailsDropdownStandardHeight = kDetailsDropdownHeight;
    std::shared_ptr<F2QuoteDetailsViewController> m_detailVc;
    bool m_overThreshold = false;
    bool m_fullScreenChartMode = false;
    bool showingDetails_ = false;
    bool allowTransition_ = true;
    double transitionThreshold_ = 0;
    std::weak_ptr<platform::ui::ScrollView> containingScrollView_;
    std::weak_ptr<F2QuoteViewControllerDelegate> delegate_;

    std::shared_ptr<platform::ui::Button> detailsButton_;
    std::shared_ptr<platform::ui::ImageView> detailsButtonIndicator_;
    std::shared_ptr<View> fullPriceLineView_;
    std::shared_ptr<Label> securityName_, lastPrice_, absoluteChange_, percentageChange_;
    std::shared_ptr<Label> absoluteChange_min_, percentageChange_min_;
    std::shared_ptr<Label> todaysHighLabel_, todaysHigh_, todaysLowLabel_, todaysLow_, todaysVolumeLabel_, todaysVolume_;
    std::shared_ptr<Label> lastUpdateLabel_;
    std::shared_ptr<F2AttributedLabel> lastUpdate_;
    std::shared_ptr<Label> price2EarningsLabel_, price2Earnings_, marketCapLabel_, marketCap_;
    std::shared_ptr<Label> fiftyTwoWeekHighLabel_, fiftyTwoWeekHigh_, fiftyTwoWeekHighDate_;
    std::shared_ptr<Label> fiftyTwoWeekLowLabel_, fiftyTwoWeekLow_, fiftyTwoWeekLowDate_;
    std::shared_ptr<Label> fiftyTwoWeekReturn_;
    std::shared_ptr<View> lineDividerView_, bottomLineDividerView_, marketInformationContainer_;
    std::shared_ptr<F2AttributedLabel> marketInformationLabel_;
    std::shared_ptr<Label> marketInformationPrice_, marketInformationChange_, marketInformationPercentChange_;
};
