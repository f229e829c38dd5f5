/*
 * Shows one category's alerts as a table and leads from a row, or from a pushed alert, to its
 * details. Changes arrive as data view events through the bridge delegate, and the table asks this
 * same object, as its data source and delegate, for counts, cells and heights, so those answers
 * have to agree with each other at any moment. Detail screens call back into it to read the
 * current alert, star it, page and close. The base class leaves the showing and closing of the
 * calendar editor empty, and the phone and tablet subclasses fill in those two steps.
 */
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/EventEditViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "src/alerts/Settings/F2ACGetAlertContentDelegate.h"
#include "src/alerts/ui/ACDataLayerBridgeDelegates.h"
#include "src/alerts/ui/Cells/F2ACAlertActionDelegate.h"
#include "src/alerts/ui/Settings/F2ACViewOptionsPresenter.h"
#include "src/alerts/ui/ViewControllers/F2ACDetailViewDatasource.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/tables/F2TableView/F2TableViewDelegate.h"
#include "src/theme/F2SearchBar/F2SearchBarDelegate.h"

namespace ACMobAlCatHttp {
class AlertContentRequestType;
}
namespace F2ACSettingsModelInternal {
class ServerRequesterGetAlertContent;
}
namespace platform {
class Timer;
}
namespace platform::ui {
class View;
}
// These types appear below only behind pointers and references, so naming them is enough here.
// Code that calls into one of them has to include its header itself.
class F2ACCellHeightCache;
class F2ACSettingsModel;
class F2AlertCell;
class F2AlertDetailContainer;
class F2AlertListDelegate;
class F2AlertWrapper;
class F2BlockingView;
class F2ContentAvailableControl;
class F2RefreshControl;
class F2SearchBar;
class F2TableView;

// The alerts of one category, one row per alert in the sections and order of its data view. Keeps
// the reader's place while alerts come and go, covers itself while the view loads or is empty,
// marks the first new alert with a divider, offers a new-alerts button, pulls to refresh, searches
// (the data view matches), and opens the detail container of a row or of a pushed alert, which it
// pages through. Main thread only.
class F2AlertListViewController : public F2ViewController,
                                  public platform::ui::TableViewDataSource,
                                  public F2TableViewDelegate,
                                  public F2ACDetailViewDatasource,
                                  public F2SearchBarDelegate,
                                  public F2ACAlertActionDelegate,
                                  public F2ACViewOptionsPresenter,
                                  public F2ACDetailViewDelegate,
                                  public F2ACGetAlertContentDelegate,
                                  public ACDataLayerBridgeDataViewDelegate,
                                  public platform::ui::EventEditViewDelegate {
public:
    using DataView = std::shared_ptr<DurirUzidido::DataLayer::IDataView>;
    using Alert = DurirUzidido::DataLayer::Alert;
    using IndexPath = platform::ui::IndexPath;

    static constexpr double kNoAlertsDelay = 2.0;
    static constexpr double kRefreshDuration = 2.0;
    static constexpr double kSearchDelay = 0.5;
    static constexpr double kSearchBarHeight = 44;
    static constexpr const char* kLoadingFailedText = "There was a problem loading the alert details";

    // A reading position: the tops of up to 20 visible rows with their alert ids, and the offset.
    struct ConstantScrollOffsetData {
        // The two arrays run in parallel: the row whose id is in ids[3] has its top in tops[3].
        // There is no count beside them, so with 8 rows recorded the other 12 entries keep a top
        // of 0 and an empty id.
        std::array<float, 20> tops{};
        float offset = 0;
        std::array<std::string, 20> ids;
    };

    // The list made for the device (the tablet's presents the calendar editor in a popover).
    static std::shared_ptr<F2AlertListViewController> listForDevice(const std::shared_ptr<F2UserContext>& userContext, const DataView& dataView,
                                                                    const std::shared_ptr<F2ACCellHeightCache>& cellHeightCache,
                                                                    const std::shared_ptr<F2ACSettingsModel>& settingsModel);
    // Ownership differs by argument. The data view and the height cache are held by shared
    // pointers and stay alive with the list, while the settings model is kept as a weak pointer,
    // so someone else has to keep it alive.
    F2AlertListViewController(const std::shared_ptr<F2UserContext>& userContext, DataView dataView,
                              std::shared_ptr<F2ACCellHeightCache> cellHeightCache, const std::shared_ptr<F2ACSettingsModel>& settingsModel);
    ~F2AlertListViewController() override;

    // --- The category list's.
    void registerAlerts(const std::string& cellClassName);
    // Held weakly, so the list does not keep its delegate alive and the two cannot form an
    // ownership cycle. The pointer has to be locked and checked before each use.
    void setDelegate(std::weak_ptr<F2AlertListDelegate> delegate) { m_delegate = std::move(delegate); }
    // Stores the date and does nothing else: no row is redrawn and no divider moves because of
    // this call.
    void setLastViewed(platform::Date lastViewed) { m_lastViewed = lastViewed; }
    platform::Date lastViewed() const { return m_lastViewed; }
    void appShown();
    void appHidden();
    int inViewCount() const;
    // A pushed alert to fetch and show at once.
    void setPushedAlertRequest(const std::shared_ptr<ACMobAlCatHttp::AlertContentRequestType>& request);

    // --- Screen.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // --- Data view events.
    void onConfigStartProcessing(ACDataLayerBridge* bridge, const View& view) override;
    void onConfigApplied(ACDataLayerBridge* bridge, const View& view) override;
    void onAllAlertsUpdated(ACDataLayerBridge* bridge, const View& view) override;
    // Index paths and alerts for the same change come side by side. The alert collections are
    // plain pointers, which own nothing and may be null as far as their type goes, so they are not
    // to be kept after the call.
    void onAlertsUpdated(ACDataLayerBridge* bridge, const View& view, const std::vector<IndexPath>& indexPathsDeleted,
                         const DurirUzidido::DataLayer::VisibleAlerts* alertsDeleted, const std::vector<IndexPath>& indexPathsAdded,
                         const DurirUzidido::DataLayer::VisibleAlerts* alertsAdded) override;
    void onNewAlerts(ACDataLayerBridge* bridge, const View& view, int count) override;

    // --- Table.
    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    // The count is per section, whereas totalNumberOfRows covers the table. An index path needs
    // both its section and its row to name an alert.
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView, const IndexPath& indexPath) override;
    void willDisplayCell(platform::ui::TableView& tableView, platform::ui::TableViewCell& cell, const IndexPath& indexPath) override;
    // Returns an optional double, while heightForIndexPathRow works in float, so a height passing
    // between them changes precision. Avoid comparing the two for exact equality.
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const IndexPath& indexPath) override;
    std::optional<double> heightForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<double> heightForFooter(platform::ui::TableView& tableView, std::size_t section) override;
    void didSelect(platform::ui::TableView& tableView, const IndexPath& indexPath) override;
    // Every row offers the edit menu with Copy alone, which copies the row's text.
    bool shouldShowMenu(platform::ui::TableView& tableView, const IndexPath& indexPath) override;
    bool canPerformAction(platform::ui::TableView& tableView, const std::string& action, const IndexPath& indexPath) override;
    void performAction(platform::ui::TableView& tableView, const std::string& action, const IndexPath& indexPath) override;
    void didScroll(platform::ui::ScrollView& scrollView) override;
    void didEndDragging(platform::ui::ScrollView& scrollView, bool willDecelerate) override;
    // The copy action of a row's menu: the text of the row's cell's detail label (else the
    // alert's display text) on the general pasteboard.
    void copyRow(const IndexPath& indexPath);

    // --- Search.
    void searchBarTextDidBeginEditing(F2SearchBar& searchBar) override;
    void searchBarTextDidChange(F2SearchBar& searchBar, const std::string& text) override;
    void searchBarCancelButtonClicked(F2SearchBar& searchBar) override;
    // Reports the stored flag. Changes go through setSearchMode, which is not a plain inline
    // setter like setLastViewed.
    bool searchMode() const { return m_searchMode; }
    void setSearchMode(bool searchMode);
    void triggerSearch();
    void snapToSearch();

    // --- Details.
    bool isInDeveloperMode() override { return false; }
    bool toggleStarForAlert(Alert& alert) override;
    void setInteractedForAlert(Alert& alert) override;
    // A plain pointer that hands over no ownership, and null is a possible answer.
    // F2ECODetailViewController's factory dereferences it, but not before hasAlertToShow has
    // accepted the data source.
    const Alert* alert() override;
    std::shared_ptr<F2AlertDetailViewController> detailViewController() override;
    bool hasNext() override;
    bool hasPrev() override;
    void gotoNext() override;
    void gotoPrev() override;
    void dismissed() override;
    void requestDismiss(F2AlertDetailContainer& container) override;
    void setStarred(bool starred) override;
    void addToCalendar(const std::shared_ptr<platform::Object>& sender) override;
    // The event of the alert (its text, its time, one hour) in the editor.
    void presentEventEditViewControllerWitAlertWrapper(const std::shared_ptr<F2AlertWrapper>& wrapper, const std::shared_ptr<platform::Object>& sender);
    void presentEventInPastAlert();
    void presentNoPermissionsAlert();
    // Gives the shared pointer by reference. Copy it if the store has to outlive the list or be
    // used in a later callback.
    const std::shared_ptr<platform::EventStore>& eventStore() const { return m_eventStore; }
    bool toggleStar(const std::shared_ptr<platform::Object>& sender) override;
    // The alert arrives with shared ownership, so it can be shown without a row in the data view.
    // That is what lets a pushed alert be opened when the list does not contain it.
    void OnGetAlertContentSuccess(std::shared_ptr<DurirUzidido::DataLayer::Alert> alert) override;
    void OnGetAlertContentError(const std::string& message) override;
    void showDetailForAlert();
    void fetchPushedAlert(const std::shared_ptr<ACMobAlCatHttp::AlertContentRequestType>& request);

    // --- View options.
    std::shared_ptr<F2ACSettingsModel> settingsModel() const override { return m_settingsModel.lock(); }
    std::shared_ptr<F2UserContext> presenterUserContext() const override { return userContext(); }
    void viewOptionsUpdated() override;
    void showViewOptions();

    // --- Pieces other parts use (and tests read).
    void reloadTableViewWithAnimation(bool animated);
    // Returns a reference and not a copy, so the result is good only while the alert it refers to
    // lives. There is no empty answer either: the caller has to pass a path that names an existing
    // row.
    const Alert& alertForIndexPath(const IndexPath& indexPath) const;
    // Row comes first and section second, the reverse of the usual spoken order. Both are
    // std::size_t, so the compiler accepts a swapped pair without a word: (4, 0) is the fifth row
    // of the first section, (0, 4) the first row of the fifth.
    const Alert& alertForIndexPathRow(std::size_t row, std::size_t section) const;
    std::size_t totalNumberOfRows();
    bool atTop() const;
    void refreshVisibleCells();
    void showNoAlerts();
    void hideSearch();
    const std::shared_ptr<F2BlockingView>& blockingView();
    // Fills the caller's record before the rows change; the same record then goes to
    // endMaintainScrollPosition after the change. Ids are recorded because positions go stale:
    // when two rows are inserted above row 3 of a section, the same alert is row 5, and only its
    // id still finds it.
    void beginMaintainScrollPosition(ConstantScrollOffsetData& data);
    // Takes the record as const, so it reads the saved position without altering it. A record that
    // was never filled holds empty ids and an offset of 0.
    float endMaintainScrollPosition(const ConstantScrollOffsetData& data);
    void showDividerAtCell(F2AlertCell& cell);
    // Takes row before section, as alertForIndexPathRow does, with the same risk of an unnoticed
    // swap.
    float heightForIndexPathRow(std::size_t row, std::size_t section);
    void updateRefreshMessage();
    void showMoreContent();
    void didBeginRefreshing();
    void didEndRefreshing();
    void updateTimestamps();

    // The const covers the pointer, not the data view behind it: a caller cannot swap the view for
    // another, but can still call functions that change it.
    const DataView& dataView() const { return m_dataView; }
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<F2SearchBar>& searchBar() const { return m_searchBar; }
    const std::shared_ptr<F2ContentAvailableControl>& contentAvailableControl() const { return m_contentAvailableControl; }
    const std::shared_ptr<platform::ui::View>& dividerView() const { return m_dividerView; }
    const std::shared_ptr<F2RefreshControl>& refreshControl() const { return m_refreshControl; }
    // Null when no detail screen is alive. The list does not own the screen, so a caller that
    // needs it for several steps should hold the returned pointer.
    std::shared_ptr<F2AlertDetailViewController> currentDetailViewController() const { return m_currentDetailViewController.lock(); }
    std::shared_ptr<F2AlertDetailContainer> detailContainer() const { return m_detailContainer.lock(); }
    bool waitingForData() const { return m_waitingForData; }
    bool firstShown() const { return m_firstShown; }
    std::uint32_t alertsInTableCount() const { return m_alertsInTableCount; }
    bool noAlertsScheduled() const { return m_noAlertsScheduled; }

    // The base list offers no editor and ignores its end.
    void eventEditViewControllerDidCompleteWithAction(platform::ui::EventEditViewController& controller,
                                                      platform::ui::EventEditViewAction action) override {
        (void)controller;
        (void)action;
    }

protected:
    // How the calendar editor is shown and closed: the phone's and the tablet's.
    virtual void presentCalendarViewController(const std::shared_ptr<platform::ui::ViewController>& editor,
                                               const std::shared_ptr<platform::Object>& sender) {
        (void)editor;
        (void)sender;
    }

private:
    // An owning pointer to the list itself, which can exist only while a shared pointer already
    // manages the object. It is therefore of no use in the constructor or the destructor.
    std::shared_ptr<F2AlertListViewController> self();
    void scheduleNoAlerts();
    void cancelNoAlerts();
    void fadeOutBlockingView();
    void setInteractedForIndexPath(const IndexPath& indexPath);
    // Empty when the sender leads to no row, so check the result before using it as a path.
    std::optional<IndexPath> indexPathForAlertFrom(const std::shared_ptr<platform::Object>& sender);
    void gotoIndexPath(const IndexPath& indexPath);
    void openContainer(bool withNavigation);
    void connectionStatusChanged();
    void hideContentAvailable();

    DataView m_dataView;
    // Kept apart from the data view and owned here, so the pushed alert stays valid whatever rows
    // come and go. It is const: nothing may change it through this pointer.
    std::shared_ptr<const Alert> m_pushedAlert;
    std::shared_ptr<F2ACSettingsModelInternal::ServerRequesterGetAlertContent> m_requester;
    std::shared_ptr<ACMobAlCatHttp::AlertContentRequestType> m_request;
    bool m_searchMode = false;
    bool m_waitingForData = false;
    // Starts true, before the list has been on screen.
    bool m_firstShown = true;
    platform::Date m_lastViewed;
    std::weak_ptr<F2AlertListDelegate> m_delegate;
    std::uint32_t m_alertsInTableCount = 0;
    std::shared_ptr<F2ContentAvailableControl> m_contentAvailableControl;
    std::shared_ptr<F2SearchBar> m_searchBar;
    std::shared_ptr<F2BlockingView> m_blockingView;
    std::shared_ptr<F2TableView> m_tableView;
    std::shared_ptr<platform::ui::View> m_dividerView;
    std::vector<std::string> m_registeredTypes;
    std::shared_ptr<F2ACCellHeightCache> m_cellHeightCache;
    // Weak, so the list does not prolong the life of the settings model. settingsModel() is the
    // way to reach it.
    std::weak_ptr<F2ACSettingsModel> m_settingsModel;
    std::shared_ptr<platform::Timer> m_searchTriggerTimer;
    // Both detail pointers are weak, so once the screens are released they turn empty by
    // themselves and need no reset to avoid dangling.
    std::weak_ptr<F2AlertDetailViewController> m_currentDetailViewController;
    std::weak_ptr<F2AlertDetailContainer> m_detailContainer;
    std::shared_ptr<F2RefreshControl> m_refreshControl;
    platform::Date m_lastFetched;
    platform::ObserverToken m_connectionObservation;
    std::vector<platform::ObserverToken> m_notificationTokens;
    // A plain flag with no timer object beside it, unlike the search trigger, which keeps its
    // timer in m_searchTriggerTimer.
    bool m_noAlertsScheduled = false;
    std::shared_ptr<platform::EventStore> m_eventStore;
    std::shared_ptr<F2AlertWrapper> m_pastWrapper;
    std::shared_ptr<platform::Object> m_pastSender;
};

// The phone's list: the calendar editor covers the screen.
class F2AlertListViewControllerPhone : public F2AlertListViewController {
public:
    using F2AlertListViewController::F2AlertListViewController;

    // Replaces the base class's empty handler. It belongs with presentCalendarViewController
    // below: the class that chose how to show the editor also has to close it, so change the two
    // together.
    void eventEditViewControllerDidCompleteWithAction(platform::ui::EventEditViewController& controller,
                                                      platform::ui::EventEditViewAction action) override;

protected:
    void presentCalendarViewController(const std::shared_ptr<platform::ui::ViewController>& editor,
                                       const std::shared_ptr<platform::Object>& sender) override;
};

// The tablet's list: the calendar editor in a popover pointing down at the tapped item.
class F2AlertListViewControllerPad : public F2AlertListViewController {
public:
    using F2AlertListViewController::F2AlertListViewController;

    // The tablet's counterpart to the phone's handler. The base constructors are inherited and no
    // state is added, so the two subclasses differ from each other in nothing but these two
    // overrides.
    void eventEditViewControllerDidCompleteWithAction(platform::ui::EventEditViewController& controller,
                                                      platform::ui::EventEditViewAction action) override;

protected:
    // The sender matters here because a popover needs something to point at, whereas a full-screen
    // editor can do without it.
    void presentCalendarViewController(const std::shared_ptr<platform::ui::ViewController>& editor,
                                       const std::shared_ptr<platform::Object>& sender) override;
};
