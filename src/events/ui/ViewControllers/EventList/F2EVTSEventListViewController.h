#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/events/Model/F2EVTSEventListParameters.h"
#include "src/shell/F2ViewController/F2ViewController.h"

namespace platform::ui {
class ViewController;
}
class F2AsyncTask;
class F2EVTSEventCell;
class F2EVTSEventList;
class F2EVTSEventListModelBase;
class F2EVTSEventListView;
class F2EVTSEventListViewPad;
class F2EVTSProvider;
class F2ModalLoadingView;
class F2Segue;
struct F2EVTSEvent;

// The events of one query, newest first in sections by year, trimmed to the chosen days, with the
// event-type and date-range filters. One reply of at most 1,500 events: no paging. At most one
// request is in flight; a request while one is pending is ignored. Replies reach the screen
// weakly, so a screen that is gone drops them. Main thread only.
class F2EVTSEventListViewController : public F2ViewController,
                                      public platform::ui::TableViewDataSource,
                                      public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kLoadingText = "Loading events...";
    static constexpr const char* kFailedText = "Failed to load events.";
    static constexpr const char* kTruncatedTitle = "Event list truncated";
    static constexpr const char* kTruncatedMessage = "First 1500 events displayed.";
    static constexpr double kSectionHeaderHeight = 20;

    // The segue that shows one event's details (not modal); none leaves a tap without effect.
    using EventSegueMaker = std::function<std::shared_ptr<F2Segue>(const std::shared_ptr<const F2EVTSEvent>& event)>;

    // The pad's form on a pad, else the phone's. The parameters are shared, not copied.
    static std::shared_ptr<F2EVTSEventListViewController> controllerWithEventListParameters(
        std::shared_ptr<F2EVTSEventListParameters> parameters, const std::string& title, std::shared_ptr<F2EVTSProvider> provider,
        const std::shared_ptr<F2UserContext>& userContext);

    F2EVTSEventListViewController(std::shared_ptr<F2EVTSEventListParameters> parameters, const std::string& title,
                                  std::shared_ptr<F2EVTSProvider> provider, const std::shared_ptr<F2UserContext>& userContext);
    ~F2EVTSEventListViewController() override;

    void setEventSegueMaker(EventSegueMaker maker) { eventSegueMaker_ = std::move(maker); }
    // Where the pad's "Back" goes instead of the parameters' target (the screen that opened the list).
    using BackSegueMaker = std::function<std::shared_ptr<F2Segue>()>;
    void setBackSegueMaker(BackSegueMaker maker) { backSegueMaker_ = std::move(maker); }
    const BackSegueMaker& backSegueMaker() const { return backSegueMaker_; }

    const std::shared_ptr<F2EVTSEventListParameters>& parameters() const { return parameters_; }
    const std::shared_ptr<F2EVTSEventListParameters>& tempParameters() const { return tempParameters_; }
    const std::shared_ptr<F2EVTSEventListModelBase>& eventListModel() const { return eventListModel_; }
    const std::shared_ptr<F2ModalLoadingView>& modalLoadingView() const { return modalLoadingView_; }
    std::shared_ptr<F2EVTSEventListView> eventListView();

    bool usesMarketData() const override { return true; }
    void refresh(bool byUser) override;
    bool overridesRefresh() const override { return true; }
    void loadView() override;
    void viewDidLoad() override;

    void requestEventsForce(bool force, bool isRefresh);
    void updateEventList(const std::shared_ptr<F2EVTSEventList>& list, bool isRefresh);
    void scrollToRelevantEvent();
    void setUpFilterLabels();
    void showEventWarningInfoIfNecessary();
    void displayEventsTruncatedInfo();

    // Filters: the filter screen edits a copy; Apply takes it and loads again, Cancel drops it.
    void eventFilterTapped();
    void didApplyFilter();
    virtual void presentFilterViewController(const std::shared_ptr<platform::ui::ViewController>& navigation);
    virtual void dismissFilterViewController();

    bool shouldShowYearInCells() const { return false; }
    bool shouldShowCompanyNameInCells() const;

    // Table.
    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<double> heightForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    virtual std::shared_ptr<F2EVTSEventListView> makeRootView() = 0;
    virtual void didUpdateEventList() {}
    void openEvent(const std::shared_ptr<const F2EVTSEvent>& event);

private:
    void configureCell(F2EVTSEventCell& cell, const F2EVTSEvent& event) const;

    std::shared_ptr<F2EVTSProvider> provider_;
    std::shared_ptr<F2EVTSEventListParameters> parameters_;
    std::shared_ptr<F2EVTSEventListParameters> tempParameters_;
    std::shared_ptr<F2EVTSEventListModelBase> eventListModel_;
    std::shared_ptr<F2ModalLoadingView> modalLoadingView_;
    std::shared_ptr<F2AsyncTask> refreshTask_;
    std::shared_ptr<F2EVTSEventCell> measurementCell_;
    EventSegueMaker eventSegueMaker_;
    BackSegueMaker backSegueMaker_;
};

// The phone's list: "Filter" at the right of the bar, the filter screen shown modally.
class F2EVTSEventListViewControllerPhone : public F2EVTSEventListViewController {
public:
    using F2EVTSEventListViewController::F2EVTSEventListViewController;
    void loadView() override;
    void viewWillAppear(bool animated) override;
    void presentFilterViewController(const std::shared_ptr<platform::ui::ViewController>& navigation) override;
    void dismissFilterViewController() override;

protected:
    std::shared_ptr<F2EVTSEventListView> makeRootView() override;
};

// The pad's list, the master of the events app: a "Back" button by where the list came from, the
// filter button in the view with its popover, and the first reply after it comes into view opens
// the relevant event's details by itself.
class F2EVTSEventListViewControllerPad : public F2EVTSEventListViewController {
public:
    using F2EVTSEventListViewController::F2EVTSEventListViewController;
    void loadView() override;
    void viewWillAppear(bool animated) override;
    void presentFilterViewController(const std::shared_ptr<platform::ui::ViewController>& navigation) override;
    void dismissFilterViewController() override;

    std::shared_ptr<F2EVTSEventListViewPad> eventListViewPad();
    bool isFirstRun() const { return isFirstRun_; }
    // Where "Back" goes: the opener's segue when given, else the monitors, the portfolios, else the
    // quote of the list's security (or of the last one viewed, or the default one).
    std::shared_ptr<F2Segue> backSegue() const;

protected:
    std::shared_ptr<F2EVTSEventListView> makeRootView() override;
    void didUpdateEventList() override;

private:
    bool isFirstRun_ = false;
};
