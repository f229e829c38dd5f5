#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/KeyValueObserving.h"
#include "platform/ui/TableViewDataSource.h"
#include "src/mail/lists/F2MessageFilter.h"
#include "src/mail/lists/F2MessageListProtocols.h"
#include "src/mail/lists/F2VirtualList.h"
#include "src/mail/ui/lists/F2MessageEditToolbar.h"
#include "src/mail/ui/lists/F2MessageFilterControlView.h"
#include "src/mail/ui/lists/F2MessageHeaderListCell.h"
#include "src/mail/ui/lists/F2MessageSearchTableView.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/tables/F2TableView/F2SearchTableViewDelegate.h"
#include "src/theme/Utility/KXKeyboardEventCallbacks.h"
#include "src/uihelpers/MessageViews/F2MessageSearchBarView.h"

namespace platform::ui {
class BarButtonItem;
}
class F2MessageFolderCountObserver;
class F2RefreshControl;
class F2MessageNotifications;
class F2MessageSegueTarget;
class F2MessageSearchSuggestionProvider;
class F2TableView;
namespace platform {
struct Notification;
}

// One message list on screen: the window of a sliding-window list as rows of 70 points, and a
// loading row under them while the list has more (or offers to go on searching on the server).
// Updates and window changes the list reports are applied 0.1 s after the last report, never while
// the user drags, swipes a row or confirms a bulk action; they wait and run as one batch when the
// gesture ends, and a window change keeps the first visible message where it was. Made through
// `controllerWithUserContext`, which makes the phone or the pad form. Main thread.
class F2MessageHeaderListViewController : public F2ViewController,
                                          public platform::ui::TableViewDataSource,
                                          public F2SearchTableViewDelegate,
                                          public F2MessageSearchBarViewDelegate,
                                          public F2MessageHeaderListCellDelegate,
                                          public F2MessageFilterControlViewDelegate,
                                          public F2MessageEditToolbarDelegate,
                                          public F2MessageTagControllerDelegate,
                                          public F2DraftMessageDelegate,
                                          public KXKeyboardEventCallbacks {
public:
    static constexpr double kDelay = 0.1;
    static constexpr std::size_t kNotFound = F2VirtualList::kNotFound;

    // A new list for the filter through the user context's message service (an empty list without one).
    static std::shared_ptr<F2MessageHeaderListViewController> controllerWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                                         F2MessageFilter::Ptr filter);
    static std::shared_ptr<F2MessageHeaderListViewController> controllerWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                                         F2VirtualList::Ptr list);
    F2MessageHeaderListViewController(const std::shared_ptr<F2UserContext>& userContext, F2VirtualList::Ptr list);
    ~F2MessageHeaderListViewController() override;

    const F2VirtualList::Ptr& list() const { return list_; }
    void setList(F2VirtualList::Ptr list);
    const std::shared_ptr<F2MessageSearchTableView>& tableView() const { return tableView_; }
    // The search bar, for a filter that supports search (the inbox or the sent mailbox).
    const std::shared_ptr<F2MessageSearchBarView>& searchBar() const { return searchBar_; }
    const std::shared_ptr<F2MessageSearchSuggestionProvider>& searchSuggestionProvider() const { return searchSuggestionProvider_; }
    // The strip under the status bar while the navigation bar is hidden for a search.
    const std::shared_ptr<platform::ui::View>& statusBarBackdrop() const { return statusBarBackdrop_; }
    // The quick filters, for a filter that supports filtering (the inbox).
    const std::shared_ptr<F2MessageFilterControlView>& filterView() const { return filterView_; }
    const std::shared_ptr<F2MessageEditToolbar>& editToolbar() const { return editToolbar_; }
    // The message section's header for a list filtered by a person or a subject (none otherwise).
    const std::shared_ptr<platform::ui::View>& messageSectionHeaderView() const { return messageSectionHeaderView_; }
    double messageSectionHeaderHeight() const { return messageSectionHeaderHeight_; }
    const std::shared_ptr<platform::ui::BarButtonItem>& selectAllButton() const { return selectAllButton_; }
    const std::shared_ptr<platform::ui::BarButtonItem>& deselectAllButton() const { return deselectAllButton_; }
    const std::shared_ptr<F2MessageNotifications>& messageNotifications() const { return messageNotifications_; }
    const std::shared_ptr<F2MessageFolderCountObserver>& folderCountObserver() const { return folderCountObserver_; }
    void setFolderCountObserver(std::shared_ptr<F2MessageFolderCountObserver> counts);
    const std::shared_ptr<F2MessageSegueTarget>& segueTarget() const { return segueTarget_; }
    void setSegueTarget(std::shared_ptr<F2MessageSegueTarget> target) { segueTarget_ = std::move(target); }
    const std::optional<platform::Date>& lastFetched() const { return lastFetched_; }

    // The reader's selection the list follows (held weakly): the reader's paging selects and
    // scrolls to its row; the list's window changes are told to it.
    std::shared_ptr<F2MessageSelectionProtocol> messageSelection() const { return messageSelection_.lock(); }
    void setMessageSelection(const std::shared_ptr<F2MessageSelectionProtocol>& selection);
    // The selection of the reader on the detail side, if it has one.
    virtual std::shared_ptr<F2MessageSelectionProtocol> messageSelectionFromDetailViewController();
    void selectedMessageDidChange();
    void selectionListDidChange();
    void reconnectMessageSelectionIfVisible();
    // Opens the segue target's message once it is in the window (or the first suitable one).
    void evaluateSegueTarget();
    void displayMessageWithHeader(const F2MessageHeader::Ptr& header);
    void composeWithDraftMessage(const F2MessageHeader::Ptr& draft);
    void draftPopoverWasDismissed() override;

    std::size_t searchSuggestionSection() const { return searchSuggestionSection_; }
    std::size_t messageSection() const { return messageSection_; }
    std::size_t loadingSection() const { return loadingSection_; }
    std::size_t numberOfSectionsShown() const { return numberOfSections_; }
    unsigned loadingCellState() const { return loadingCellState_; }
    bool scrolling() const { return scrolling_; }
    void setScrolling(bool value);
    bool swipeEditing() const { return swipeEditing_; }
    void setSwipeEditing(bool value);
    bool confirmingBulkEdit() const { return confirmingBulkEdit_; }
    void setConfirmingBulkEdit(bool value);
    bool bulkEditing() const { return bulkEditing_; }
    bool searchOnly() const { return searchOnly_; }
    bool searching() const { return searching_; }
    void setSearching(bool value);
    bool replaceWithOrPushSuggestedSearch() const { return replaceWithOrPushSuggestedSearch_; }
    bool moveToTopOnNextWindowChange() const { return moveToTopOnNextWindowChange_; }
    void setMoveToTopOnNextWindowChange(bool value) { moveToTopOnNextWindowChange_ = value; }

    void scheduleProcessUpdates();
    void processUpdates();
    void scheduleAdjustWindow();
    void adjustWindow();
    bool shouldProcessUpdates() const;
    bool shouldAdjustWindow() const;
    void scheduleUpdateLoadingCellState();
    void updateLoadingCellState();
    void setLoadingCellState(unsigned state);
    void updateTitle();
    std::string description() const override;

    // Search. Typing searches the device 0.5 s after the last change; the keyboard's search button
    // (or "Continue Search on Server...") searches the server too. Texts are trimmed and upper-cased;
    // an empty text returns to the list without words (an empty list in a search-only screen).
    void scheduleQuickSearch(const std::optional<std::string>& text, const std::optional<std::string>& previous);
    void performQuickSearch(const std::string& text);
    void performSearch(const std::optional<std::string>& text, bool quickSearch);
    void cancelPendingQuickSearch();
    void cancelSearch();
    static std::string normalisedSearchText(const std::optional<std::string>& text);
    bool hasPendingQuickSearch() const { return pendingQuickSearch_.has_value(); }
    // The same screen shows the filter when it searches and filters as the current one does;
    // otherwise a new screen for it takes this one's place.
    void replaceWithFilter(const F2MessageFilter::Ptr& filter);
    void pushFilter(const F2MessageFilter::Ptr& filter);
    void scheduleUpdateSearchSuggestions();
    void updateSearchSuggestions();
    void showSearchSuggestionSection();
    void hideSearchSuggestionSection();
    // A suggestion becomes a search of its own: in place in a search-only screen, else a new screen.
    void selectSearchSuggestionAtIndex(std::size_t index);
    void continueSearchOnServer();

    // Search bar.
    bool searchBarShouldBeginEditing(F2SearchBar& searchBar) override;
    bool searchBarShouldChangeTextInRange(F2SearchBar& searchBar, platform::text::Range range, const std::string& replacement) override;
    bool searchBarShouldClear(F2SearchBar& searchBar) override;
    void searchBarCancelButtonClicked(F2SearchBar& searchBar) override;
    void searchBarSearchButtonClicked(F2SearchBar& searchBar) override;
    void didTapSearchBar(F2MessageSearchBarView& view) override;
    void searchTableViewDidTapDisableOverlay(F2SearchTableView& tableView) override;

    // Pull to refresh: the list refreshes; "Last updated %@" (or "Recently updated") renewed every
    // 9 to 15 s while the screen lives; a successful refresh puts the window back at the top.
    const std::shared_ptr<F2RefreshControl>& refreshControl() const { return refreshControl_; }
    void didBeginRefreshing();
    void didEndRefreshing(bool success);
    void updateRefreshMessage();
    std::string refreshText() const;
    void refreshVisibleSentMessages();

    // Editing: bulk selection with the editing toolbar, confirmed bulk actions, single deletes.
    void selectAll();
    void deselectAll();
    void updateUIForSelectedItems();
    void showEditToolbar(bool show, bool animated);
    std::vector<F2MessageHeader::Ptr> selectedMessages() const;
    // "%@ Confirmation" / "%@ %d %@?" with Cancel and OK; updates wait while it shows.
    void performActionOnSelectedMessages(const std::function<void(const std::vector<F2MessageHeader::Ptr>&)>& action,
                                         const std::string& alertName);
    void deleteMessages(const std::vector<F2MessageHeader::Ptr>& headers, bool reportSuspicious);
    virtual bool hasMoreSwipeActionsForMessage(const F2MessageHeader& header) const;
    void showMoreOptionsForCell(F2MessageHeaderListCell& cell, const F2MessageHeader::Ptr& header,
                                const std::shared_ptr<platform::ui::View>& fromView);
    // The labelled text of the tag picker's result: quoted labels while they fit in 50 characters,
    // then " + others".
    static std::string labelledMessageText(const std::vector<std::string>& labels);
    // Mail from outside the firm: not from a user and not at the internal e-mail domain.
    static bool isMessageFromInternet(bool isInternal, const std::string& email);
    // The firm whose people may report mail from outside as suspicious.
    static constexpr std::int32_t kReportingFirmId = 9001;
    // The phone tag picker for the message (0 move, 1 label), presented as a form sheet.
    void presentTagControllerForMessageHeader(const F2MessageHeader::Ptr& header, int taggingMode);
    void messageDidMoveToFolders(const std::vector<std::string>& folderNames) override;
    void messageWasLabelledWithLabels(const std::optional<std::vector<std::string>>& labelNames) override;
    // A transient message over the screen, or over the master on a pad while it shows; a duration
    // of 0 is the dialog's own.
    void displayMessage(const std::string& message, unsigned duration = 0);

    void viewDidLoad() override;
    // Coming on screen: the edit button, the folder's trip count kept at 0 and its envelope
    // cleared, the search field focused for a search without words, the editing toolbar.
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void setEditing(bool editing, bool animated) override;
    // The keyboard narrows the rows, so the last ones can still be scrolled above it.
    void keyboardWillShow(const platform::Notification& notification) override;
    void keyboardWillHide(const platform::Notification& notification) override;

    // Table.
    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    bool canEdit(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    bool shouldIndentWhileEditing(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::View> viewForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<platform::ui::TableViewCellEditingStyle> editingStyleForRow(platform::ui::TableView& tableView,
                                                                             const platform::ui::IndexPath& indexPath) override;
    // A platform swipe that edits one row (its delete confirmation) enters edit mode for that row
    // alone, not bulk editing; its end leaves it. Confirming that delete deletes the one message.
    void willBeginEditing(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didEndEditing(platform::ui::TableView& tableView, const std::optional<platform::ui::IndexPath>& indexPath) override;
    void commitEditingStyle(platform::ui::TableView& tableView, platform::ui::TableViewCellEditingStyle style,
                            const platform::ui::IndexPath& indexPath) override;
    std::optional<platform::ui::IndexPath> willSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<platform::ui::IndexPath> willDeselect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didDeselect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void willDisplayCell(platform::ui::TableView& tableView, platform::ui::TableViewCell& cell,
                         const platform::ui::IndexPath& indexPath) override;
    void didEndDisplayingCell(platform::ui::TableView& tableView, platform::ui::TableViewCell& cell,
                              const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    // Scrolling.
    void willBeginDragging(platform::ui::ScrollView& scrollView) override;
    void didEndDragging(platform::ui::ScrollView& scrollView, bool willDecelerate) override;
    void didEndDecelerating(platform::ui::ScrollView& scrollView) override;
    bool shouldScrollToTop(platform::ui::ScrollView& scrollView) override;
    void didScrollToTop(platform::ui::ScrollView& scrollView) override;
    // Cells.
    std::optional<bool> tableViewCellWillStartSwiping(F2TableViewCell& cell) override;
    void tableViewCellDidCloseSwipeItems(F2TableViewCell& cell) override;
    bool answersDidSetStarredStatus() const override { return true; }
    void messageHeaderListCellDidSetStarredStatus(F2MessageHeaderListCell& cell, bool starred) override;
    // The filter bar: a new list for the chosen quick filter ("UNREAD" again rebuilds it, so that
    // messages read meanwhile leave it).
    void didTapFilterControlView(F2MessageFilterControlView& view) override;
    void messageHeaderListCellWasLongPressed(F2MessageHeaderListCell& cell) override;
    bool answersWasLongPressed() const override { return true; }
    // The editing toolbar.
    void toolbarDidTapDelete(F2MessageEditToolbar& toolbar) override;
    void toolbarDidTapStar(F2MessageEditToolbar& toolbar) override;
    void toolbarDidTapRetract(F2MessageEditToolbar& toolbar) override;
    void toolbarDidTapCancel(F2MessageEditToolbar& toolbar) override;
    void toolbarDidTapEdit(F2MessageEditToolbar& toolbar) override;

protected:
    // The hooks the phone and pad forms refine.
    virtual void openMessageAtIndex(std::size_t index);
    // Makes the filter bar and the search bar; the forms place them.
    virtual void initialiseSearchAndFilterViews();
    // Shows the mode: navigation bar hidden, cancel button, dimming overlay and editing toolbar
    // while searching.
    virtual void configureSearchAndFilterViewsAnimated(bool animated);
    virtual void layoutViewsWillEnterSearch();
    virtual void layoutViewsWillExitSearch();
    void leaveSearchMode();
    void setMessageSectionHeader(std::shared_ptr<platform::ui::View> view, double height) {
        messageSectionHeaderView_ = std::move(view);
        messageSectionHeaderHeight_ = height;
    }

private:
    // Whether a list change may reach the table now; logs why not with the asking operation.
    bool gateAllows(const char* operation) const;
    // The editing toolbar lies over the bottom rows of the screen's own view (outside an app stack).
    bool editToolbarCoversRows();
    void startObservingList();
    void stopObservingList();
    void showLoadingSection();
    void hideLoadingSection();
    void folderNotification(const platform::Notification& notification);
    std::vector<platform::ui::IndexPath> messageRows(const F2IndexSet& indexes) const;
    void perform(char& target, void (F2MessageHeaderListViewController::*operation)());
    void attachRefreshControl();
    void scheduleRefreshMessageLoop();

    F2VirtualList::Ptr list_;
    std::shared_ptr<F2MessageNotifications> messageNotifications_;
    std::shared_ptr<F2MessageFolderCountObserver> folderCountObserver_;
    std::shared_ptr<F2MessageSearchTableView> tableView_;
    std::shared_ptr<F2MessageFilterControlView> filterView_;
    std::shared_ptr<F2MessageSearchBarView> searchBar_;
    std::shared_ptr<F2MessageSearchSuggestionProvider> searchSuggestionProvider_;
    std::shared_ptr<platform::ui::View> statusBarBackdrop_;
    std::optional<std::string> pendingQuickSearch_;
    std::shared_ptr<F2RefreshControl> refreshControl_;
    std::shared_ptr<platform::ui::View> messageSectionHeaderView_;
    double messageSectionHeaderHeight_ = 0;
    std::shared_ptr<F2MessageEditToolbar> editToolbar_;
    std::shared_ptr<platform::ui::BarButtonItem> selectAllButton_, deselectAllButton_;
    std::shared_ptr<F2MessageSegueTarget> segueTarget_;
    std::weak_ptr<F2MessageSelectionProtocol> messageSelection_;
    platform::KeyValueObservation selectionListObservation_, selectionIndexObservation_;
    std::optional<platform::Date> lastFetched_;
    std::size_t numberOfSections_ = 1;
    std::size_t searchSuggestionSection_ = kNotFound;
    std::size_t messageSection_ = 0;
    std::size_t loadingSection_ = kNotFound;
    unsigned loadingCellState_ = 0;
    bool scrolling_ = false, swipeEditing_ = false, confirmingBulkEdit_ = false, bulkEditing_ = false, searchOnly_ = false;
    bool searching_ = false, replaceWithOrPushSuggestedSearch_ = false;
    bool moveToTopOnNextWindowChange_ = false;
    platform::KeyValueObservation pendingUpdatesObservation_, windowObservation_, moreObservation_, unreadObservation_;
    platform::KeyValueObservation suggestionObservation_;
    std::shared_ptr<int> observerToken_ = std::make_shared<int>(0);
    bool observingFolder_ = false;
    // Targets of the delayed performs, one per operation.
    char processTarget_ = 0, windowTarget_ = 0, loadingTarget_ = 0, quickSearchTarget_ = 0, suggestionTarget_ = 0;
};
