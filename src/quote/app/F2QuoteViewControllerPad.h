#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/ScrollViewDelegate.h"
#include "src/markets/IBCM/F2IBCMCoreDelegates.h"
#include "src/markets/IBCM/F2IBCMCorePresence.h"
#include "src/quote/app/F2QuoteViewController.h"
#include "src/quote/ui/ViewControllers/F2QuoteViewControllerDelegate.h"
#include "src/shell/popover/F2PopoverControllerDelegate.h"

class F2AttributedLabel;
class F2ChartViewControllerPad;
class F2IBCMCore;
class F2QuoteIMOVSummaryViewControllerPad;
class F2QuotePriceLineViewControllerPad;
class F2QuoteSearchViewController;
class F2RotatingWidgetContainer;
class F2WidgetController;
namespace platform::ui {
class BarButtonItem;
class ImageView;
}  // namespace platform::ui

// The panels of the pad quote column that later features bring: each entry makes its panel for
// the screen's security, and an empty entry (or none made) leaves the panel out.
struct F2QuotePadPanelSlots {
    using WidgetMaker =
        std::function<std::shared_ptr<F2WidgetController>(const std::shared_ptr<F2UserContext>&, const QuoteSecurityModel&)>;
    using ScreenMaker = std::function<std::shared_ptr<platform::ui::ViewController>(const std::shared_ptr<F2UserContext>&,
                                                                                    const std::shared_ptr<QuoteSecurityModel>&)>;
    WidgetMaker news;        // the company news beside or under the column
    WidgetMaker events;      // equities
    WidgetMaker management;  // equities
    WidgetMaker filings;     // equities
    ScreenMaker marketMap;   // indices
    // The analyst recommendations overview of any security but an index, when available for it;
    // asked again after each completed load until it answers yes, and whenever the availability
    // may have changed: `recommendationsAvailabilityChanged` calls its function back (main thread)
    // while the handle it returns lives, so an answer that arrives after the last load still
    // brings the panel.
    std::function<bool(const std::shared_ptr<F2UserContext>&, const QuoteSecurityModel&)> recommendationsAvailable;
    std::function<std::shared_ptr<void>(const std::shared_ptr<F2UserContext>&, std::function<void()>)> recommendationsAvailabilityChanged;
    ScreenMaker recommendations;
    // The coverage monitor's company developments, first under the description, for a security
    // with a unique id whose company the user covers. Each screen has its own coverage core, made
    // with it: every refresh of the screen asks it for the covered companies again, and the panel
    // comes as soon as they include the security's (or at a completed load after). `developments`
    // makes the panel over the screen's core.
    std::function<std::shared_ptr<F2IBCMCore>(const std::shared_ptr<F2UserContext>&)> coverageCore;
    std::function<std::shared_ptr<F2WidgetController>(const std::shared_ptr<F2UserContext>&, const QuoteSecurityModel&,
                                                      const std::shared_ptr<F2IBCMCore>&)>
        developments;
};

// The tablet quote screen: one 768-point column that scrolls — the quote header (the price line,
// or the new quote line), the chart panel, the security's description, then the panels of the
// security (events, management and filings for an equity; the market map and the movers for an
// index; the analyst recommendations otherwise) — with the company news beside it in landscape and
// under it in portrait. "Find Securities" opens the security search in a popover. Main thread only.
class F2QuoteViewControllerPad : public F2QuoteViewController,
                                 public F2QuoteViewControllerDelegate,
                                 public F2PopoverControllerDelegate,
                                 public F2IBCMCorePresenceDelegate,
                                 public F2IBCMCoreCompanyDevelopmentsDelegate,
                                 public platform::ui::ScrollViewDelegate {
public:
    static constexpr double kColumnWidth = 768;
    static constexpr double kPriceLineWidth = 1024;
    static constexpr double kChartHeight = 500;
    static constexpr double kChartBackgroundHeight = 200;
    static constexpr double kDescriptionWidth = 738;
    static constexpr double kDescriptionMaxHeight = 105;
    static constexpr double kDescriptionFontSize = 15;
    // A long description is made smaller down to this size, then the panel grows to fit.
    static constexpr double kDescriptionMinFontSize = 8;
    static constexpr double kNewsSideWidth = 256;
    static constexpr double kNewsStripHeight = 150;
    static constexpr double kEventsHeight = 167;
    static constexpr double kManagementHeight = 147;
    static constexpr double kFilingsHeight = 147;
    static constexpr double kRecommendationsHeight = 320;
    static constexpr double kDevelopmentsHeight = 160;
    static constexpr const char* kFindTitle = "Find Securities";
    static constexpr const char* kNoDescription = "No description available.";
    static constexpr const char* kFailedTitle = "Failed to load security";
    static constexpr const char* kFailedMessage = "Unable to load security";

    static void setPanelSlots(F2QuotePadPanelSlots slots);
    static const F2QuotePadPanelSlots& panelSlots();

    static std::shared_ptr<F2QuoteViewControllerPad> initWithSecurityModel(const std::shared_ptr<QuoteSecurityModel>& model,
                                                                           const std::shared_ptr<F2UserContext>& userContext);
    F2QuoteViewControllerPad(const std::shared_ptr<QuoteSecurityModel>& model, const std::shared_ptr<F2UserContext>& userContext);
    ~F2QuoteViewControllerPad() override;

    bool usesMarketData() const override { return true; }
    bool shouldAutoRefresh() const override { return true; }
    void refresh(bool force) override;
    bool overridesRefresh() const override { return true; }
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidUnload() override;
    // Once the header is chosen, the quote line learns the ticker its condensed form names over
    // the full-screen chart.
    void checkDisplayMode() override;
    void willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) override;
    // Turning between the news strip and the news column shows a picture of the panel where it
    // was while the live panel comes in from outside.
    void willAnimateRotationToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) override;
    void prepareLayoutForAnimationToInterfaceOrientation(platform::ui::InterfaceOrientation orientation);
    void layoutForInterfaceOrientation(platform::ui::InterfaceOrientation orientation, bool animated);
    const std::shared_ptr<platform::ui::ImageView>& newsSnapshotView() const { return m_newsWidgetImageView; }

    void observedObjectDidChange(QuoteSecurityModel& model) override;
    void modelDataLoadCompleted(bool complete, double timestamp) override;
    void modelDataLoadFailedWithFailType(int type) override;
    // The events and management panels follow the security the quote line identifies.
    void quoteLineDataLoadCompleted(bool hasDate, double timestamp) override;
    // The quote line's company id ("kxidCompany"), empty while unknown.
    std::string quoteLineKXID() const;

    // --- Panels.
    void viewControllerDidChangeHeight(platform::ui::ViewController& panel) override;
    void chartViewControllerDidExpand(platform::ui::ViewController& chart, bool expand) override;
    void priceLineControllerDidOpenDetails(platform::ui::ViewController& priceLine, bool open) override;
    void setUpSecuritySpecificPanels();
    void changeDescriptionForModel(const QuoteSecurityModel& model);
    void setDescriptionLabel(const std::string& text, const std::string& securityName, bool separateSecurityName);

    // --- Search.
    void findQuote();
    void popoverControllerDidDismissPopover(F2PopoverController& popover) override;

    // --- Scrolling.
    void didScroll(platform::ui::ScrollView& scrollView) override;
    void didEndDecelerating(platform::ui::ScrollView& scrollView) override;
    void didEndDragging(platform::ui::ScrollView& scrollView, bool willDecelerate) override;

    const std::shared_ptr<F2QuotePriceLineViewControllerPad>& priceLineViewController() const { return m_priceLineViewController; }
    const std::shared_ptr<F2ChartViewControllerPad>& chartViewController() const { return m_chartViewController; }
    const std::shared_ptr<platform::ui::View>& descriptionView() const { return m_descriptionView; }
    const std::shared_ptr<F2AttributedLabel>& descriptionLabel() const { return m_descriptionLabel; }
    double descriptionFontSize() const { return descriptionFontSize_; }
    const std::shared_ptr<F2QuoteIMOVSummaryViewControllerPad>& moversViewController() const { return m_moversViewController; }
    const std::shared_ptr<platform::ui::ViewController>& marketMapViewController() const { return m_sectorsViewController; }
    const std::shared_ptr<platform::ui::ViewController>& recommendationsViewController() const { return m_anrViewController; }
    const std::shared_ptr<F2RotatingWidgetContainer>& eventsContainer() const { return m_evtWidgetContainer; }
    const std::shared_ptr<F2RotatingWidgetContainer>& managementContainer() const { return m_mgmtWidgetContainer; }
    const std::shared_ptr<F2RotatingWidgetContainer>& filingsContainer() const { return m_cfWidgetContainer; }
    const std::shared_ptr<F2RotatingWidgetContainer>& newsContainer() const { return m_newsWidgetContainer; }
    const std::shared_ptr<F2RotatingWidgetContainer>& developmentsContainer() const { return m_ibcmWidgetContainer; }
    void addIBCMWidgetIfRequired();
    // The covered companies arrived: the developments panel when they hold the security's company,
    // and its developments asked again.
    void didGetPresenceStatusForCoverageMonitor() override;
    // The developments of the security shown go into its panel.
    void didGetDevelopments(const std::vector<std::shared_ptr<const F2IBCMEventModel>>& developments,
                            const std::string& uniqueId) override;
    // A failed fetch ends the panel's wait and keeps what it lists; the next refresh asks again.
    void didNotGetDevelopments(const std::string& uniqueId) override;
    const std::shared_ptr<F2IBCMCore>& coverageCore() const { return m_ibcmCore; }
    const std::shared_ptr<platform::ui::ScrollView>& columnScrollView() const { return column_; }
    const std::shared_ptr<F2QuoteSearchViewController>& searchViewController() const { return searchVc_; }
    const std::shared_ptr<platform::ui::BarButtonItem>& findButton() const { return findButton_; }
    bool isFullScreenChart() const { return m_fullScreenChart; }

protected:
    void positionViews() override;
    void addOldQuoteLineView() override;
    void removeOldQuoteLineView() override;

private:
    std::shared_ptr<platform::ui::ScrollView> createScrollView();
    void setupViews();
    std::shared_ptr<F2RotatingWidgetContainer> containerFor(const std::shared_ptr<F2WidgetController>& widget, std::int32_t layout,
                                                            double height);
    void animateChartHeight(double height, double width, double duration, bool expand);
    void invokeScrollDelegate(platform::ui::ScrollView& scrollView);
    // Makes the recommendations panel when the slot says it is available; true when made. A NO
    // keeps listening for changes of the availability.
    bool addRecommendationsIfAvailable();
    void refreshIBCMDevelopments();

    std::shared_ptr<F2QuotePriceLineViewControllerPad> m_priceLineViewController;
    std::shared_ptr<F2ChartViewControllerPad> m_chartViewController;
    std::shared_ptr<platform::ui::View> m_chartBackgroundView;
    std::shared_ptr<platform::ui::View> m_descriptionView;
    std::shared_ptr<F2AttributedLabel> m_descriptionLabel;
    std::shared_ptr<platform::ui::ViewController> m_sectorsViewController;
    std::shared_ptr<F2QuoteIMOVSummaryViewControllerPad> m_moversViewController;
    std::shared_ptr<platform::ui::ViewController> m_anrViewController;
    std::shared_ptr<void> m_anrAvailabilityObservation;
    std::shared_ptr<F2RotatingWidgetContainer> m_evtWidgetContainer;
    std::shared_ptr<F2RotatingWidgetContainer> m_mgmtWidgetContainer;
    std::shared_ptr<F2RotatingWidgetContainer> m_cfWidgetContainer;
    std::shared_ptr<F2RotatingWidgetContainer> m_newsWidgetContainer;
    std::shared_ptr<platform::ui::ImageView> m_newsWidgetImageView;
    std::shared_ptr<F2RotatingWidgetContainer> m_ibcmWidgetContainer;
    std::shared_ptr<F2IBCMCore> m_ibcmCore;
    std::shared_ptr<platform::ui::ScrollView> background_;
    std::shared_ptr<platform::ui::ScrollView> column_;
    std::shared_ptr<F2QuoteSearchViewController> searchVc_;
    std::shared_ptr<platform::ui::BarButtonItem> findButton_;
    double descriptionFontSize_ = kDescriptionFontSize;
    bool m_fullScreenChart = false;
    bool m_equityPanels = false;
    std::weak_ptr<platform::ui::ViewController> m_scrollDelegate;
    // What the events and management widgets were made for.
    std::string eventsTicker_, managementCompany_;
};
