#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/home/ui/Widgets/F2WidgetController.h"
#include "src/home/ui/Widgets/F2WidgetView.h"
#include "src/quote/Model/QuoteSecurityModelObserver.h"
#include "src/shell/LastViewed/F2LastViewedSecurity.h"

class F2ChartFetchOperation;
class F2ChartWidgetView;
class F2QuotePriceLineViewControllerPad;
class F2QuoteWidgetHeadlineList;
class F2QuoteWidgetHeadlineLoader;
class F2TableView;
class QuoteSecurityModel;

// The quote widget's content: the price line strip on top, and below it the one-year sparkline
// (left half, on a grey panel) beside at most two company headlines (right half).
class F2QuoteWidgetView : public F2WidgetView {
public:
    static std::shared_ptr<F2QuoteWidgetView> create(std::string reuseIdentifier);
    explicit F2QuoteWidgetView(std::string reuseIdentifier);

    const std::shared_ptr<platform::ui::View>& priceLine() const { return priceLine_; }
    // Takes the view out of its parent; the old price line leaves this view.
    void setPriceLine(const std::shared_ptr<platform::ui::View>& priceLine);
    const std::shared_ptr<F2ChartWidgetView>& chartView() const { return chartView_; }
    const std::shared_ptr<F2TableView>& newsHeadlinesTableView() const { return newsHeadlinesTableView_; }
    const std::shared_ptr<platform::ui::View>& chartBackgroundView() const { return m_chartBackgroundView; }
    void layoutSubviews() override;

private:
    void build();

    std::shared_ptr<platform::ui::View> m_chartBackgroundView;
    std::shared_ptr<platform::ui::View> priceLine_;
    std::shared_ptr<F2ChartWidgetView> chartView_;
    std::shared_ptr<F2TableView> newsHeadlinesTableView_;
    std::shared_ptr<platform::ui::View> separator_;
};

// The home widget of one security: its price line, a one-year daily sparkline of its closes and
// its two latest company headlines. A tap on the price line or the sparkline opens the quote; a
// tap on a headline opens the story. Refreshes when the transport starts running (forced), when
// its view is added, when the ticker changes while connected, and on the screens' auto-refresh.
// A widget whose data names no ticker shows an empty price line and asks for nothing. Main
// thread only.
class F2QuoteWidgetController : public F2WidgetController,
                                public QuoteSecurityModelObserver,
                                public platform::ui::TableViewDataSource,
                                public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kWidgetKey = "Quote";
    static constexpr const char* kTickerProperty = "tickerString";
    static constexpr const char* kReuseIdentifier = "F2QuoteWidgetController";
    static constexpr std::int32_t kVersion = 1;
    static constexpr double kPreferredHeight = 210;
    static constexpr std::size_t kMaxHeadlines = 2;

    static std::shared_ptr<F2WidgetData> widgetDataWithTickerString(const std::string& ticker);
    static std::shared_ptr<F2WidgetPrototype> widgetPrototypeFromData(const std::shared_ptr<F2WidgetData>& data);
    // initWithData:userContext:.
    static std::shared_ptr<F2QuoteWidgetController> create(const std::shared_ptr<F2WidgetData>& data,
                                                           const std::shared_ptr<F2UserContext>& userContext);

    F2QuoteWidgetController(std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext);
    ~F2QuoteWidgetController() override;

    const std::string& tickerString() const { return m_tickerString; }
    void setTickerString(const std::string& ticker);
    const std::shared_ptr<QuoteSecurityModel>& securityModel() const { return m_securityModel; }
    const std::shared_ptr<F2QuotePriceLineViewControllerPad>& priceLineController() const { return m_priceLineController; }
    std::shared_ptr<F2QuoteWidgetView> quoteWidgetView() const;
    const std::shared_ptr<F2QuoteWidgetHeadlineList>& newsModel() const { return newsModel_; }
    const std::shared_ptr<F2QuoteWidgetHeadlineLoader>& headlineListLoader() const { return newsHeadlineListLoader_; }
    bool isFetching() const { return isFetching_.load(); }
    // How many sparkline fetches this widget started.
    int sparklineFetchCount() const { return sparklineFetchCount_; }

    // --- Widget hooks.
    bool usesMarketData() const override { return true; }
    bool shouldAutoRefresh() const override { return true; }
    std::shared_ptr<F2WidgetView> createWidgetView() override;
    void widgetViewWillBeAdded() override;
    void widgetViewWasAdded() override;
    void widgetViewWillRemove() override;
    void refreshWidget(bool force) override;
    void didAddToWidgetConfiguration(F2WidgetConfiguration& configuration) override;
    void transportRunningStateDidStart() override;
    void transportRunningStateDidStop() override {}
    // Opens the security's quote. The tap handlers count the widget metric once per tap.
    void seeMore(const std::shared_ptr<platform::Object>& sender) override;
    void done();

    // --- Model.
    void observedObjectDidChange(QuoteSecurityModel& model) override;
    void modelDataLoadCompleted(bool complete, double timestamp) override;

    // --- Sparkline.
    void fetchChartData();
    void updateChartContextTicker() { fetchChartData(); }

    // --- Headlines.
    void refreshHeadlines(bool force);
    void updateHeadlineListModel(const std::shared_ptr<F2QuoteWidgetHeadlineList>& model);
    void didFailRefreshingListWithError(const std::string& errorMessage);
    void subscribeToArticleChangesInHeadlineList(const std::shared_ptr<F2QuoteWidgetHeadlineList>& model);
    void unsubscribeToArticleChangesInHeadlineList();
    void reloadNewsData();
    bool isRefreshingHeadlines() const { return newsRefreshPending_; }

    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    // The rest of the initialiser, once the widget is held.
    virtual void initialise();

private:
    void tapOpensQuote(platform::ui::View& view);

    std::string m_tickerString;
    bool hasTicker_ = false;
    std::shared_ptr<QuoteSecurityModel> m_securityModel;
    std::shared_ptr<F2QuotePriceLineViewControllerPad> m_priceLineController;
    std::atomic<bool> isFetching_{false};
    int sparklineFetchCount_ = 0;
    std::shared_ptr<F2ChartFetchOperation> fetchOperation_;
    bool newsRefreshPending_ = false;
    std::shared_ptr<F2QuoteWidgetHeadlineList> newsModel_;
    std::shared_ptr<F2QuoteWidgetHeadlineLoader> newsHeadlineListLoader_;
    std::shared_ptr<F2QuoteWidgetHeadlineList> observedHeadlines_;
};

// The quote widget of whatever security the user last opened on a quote screen; it follows that
// security as it changes.
class F2LastViewedSecurityWidget : public F2QuoteWidgetController, public F2LastViewedSecurityObserver {
public:
    static constexpr const char* kWidgetKey = "Last viewed security";
    static constexpr const char* kReuseIdentifier = "F2LastViewedSecurityWidget";
    static constexpr const char* kPrototypeTitle = "Last Viewed Security";

    // widgetData (of the class): the widget data of this widget.
    static std::shared_ptr<F2WidgetData> lastViewedWidgetData();
    static std::shared_ptr<F2WidgetPrototype> widgetPrototypeFromData(const std::shared_ptr<F2WidgetData>& data);
    static std::shared_ptr<F2LastViewedSecurityWidget> create(const std::shared_ptr<F2WidgetData>& data,
                                                              const std::shared_ptr<F2UserContext>& userContext);
    using F2QuoteWidgetController::F2QuoteWidgetController;

    void lastViewedSecurityDidChange(F2LastViewedSecurity& lastViewedSecurity) override;

protected:
    void initialise() override;
};
