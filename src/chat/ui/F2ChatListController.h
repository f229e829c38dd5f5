#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/KeyValueObserving.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/chat/app/F2ChatListModel.h"
#include "src/chat/ui/F2ChatCellController.h"
#include "src/tables/F2TableView/F2TableViewCellDelegate.h"

class F2ChatCellView;
class F2ChatListController;
class F2TableView;
class F2ZQChatLandingViewController;
class F2ZQSegueFactory;
class F2ZQSessionModel;
class F2ZQSignInTracker;
namespace platform::ui {
class TapGestureRecognizer;
class View;
}  // namespace platform::ui

// The target of the list's delayed updates: holds the list weakly, so a pending update never
// keeps it alive.
class F2ChatListUpdateProxy {
public:
    explicit F2ChatListUpdateProxy(std::weak_ptr<F2ChatListController> owner) : owner_(std::move(owner)) {}
    void updateCells();
    void reloadTableView();
    // Distinct targets, so each kind of delayed update is cancelled alone.
    const void* updateCellsTarget() const { return &updateTag_; }
    const void* reloadTarget() const { return &reloadTag_; }

private:
    std::weak_ptr<F2ChatListController> owner_;
    char updateTag_ = 0;
    char reloadTag_ = 0;
};

// Drives the landing screen's table of chats: "OPEN CHATS" (invitations among them) and
// "PERSISTENT CHATS", one cell controller per room, row heights by what a row shows, the empty,
// loading and failed headers, opening rooms, accept and decline, closing an open chat from its
// swipe button, the next row on the pad when the selected chat goes, and batched updates (the
// model's frequent activity reaches the table at the latest on the eleventh event). Main thread.
class F2ChatListController : public std::enable_shared_from_this<F2ChatListController>,
                             public platform::ui::TableViewDataSource,
                             public platform::ui::TableViewDelegate,
                             public F2ChatListObserver,
                             public F2ChatInviteAcceptDeclineObserver,
                             public F2TableViewCellDelegate {
public:
    static constexpr const char* kTransientTitle = "OPEN CHATS";
    static constexpr const char* kPersistentTitle = "PERSISTENT CHATS";
    static constexpr const char* kCloseTitle = "CLOSE";
    static constexpr const char* kNoChatsText = "No chats";
    static constexpr const char* kLoadingText = "Loading chats...";
    static constexpr const char* kFailedText = "Chats could not be loaded. Tap to try again.";
    static constexpr int kMaxPostponements = 9;
    static constexpr double kUpdateDelaySeconds = 1.0;

    static std::shared_ptr<F2ChatListController> initWithChatList(
        std::shared_ptr<F2ChatListProtocol> chatList, std::shared_ptr<F2TableView> tableView,
        const std::shared_ptr<F2ZQChatLandingViewController>& parent, std::shared_ptr<platform::ui::View> transientHeader,
        std::shared_ptr<platform::ui::View> persistentHeader, std::shared_ptr<F2ZQSegueFactory> segueFactory,
        std::shared_ptr<F2ZQSignInTracker> tracker);
    F2ChatListController(std::shared_ptr<F2ChatListProtocol> chatList, std::shared_ptr<F2TableView> tableView,
                         const std::shared_ptr<F2ZQChatLandingViewController>& parent,
                         std::shared_ptr<platform::ui::View> transientHeader, std::shared_ptr<platform::ui::View> persistentHeader,
                         std::shared_ptr<F2ZQSegueFactory> segueFactory, std::shared_ptr<F2ZQSignInTracker> tracker);
    ~F2ChatListController() override;

    // For the landing screen.
    void reloadTableView();
    void refreshSortOrder();
    void clearUnreadCounts();
    bool clearCloseButtonsFromTableView();
    void fetchLatestHistory();
    void enableAcceptDeclineStateForRoom(const std::optional<std::string>& roomId);
    void setParent(const std::shared_ptr<F2ZQChatLandingViewController>& parent) { parent_ = parent; }
    void updateCells();

    std::shared_ptr<F2TransientChatCellController> controllerForTransientChatRoom(const std::shared_ptr<TransientChatRoom>& room) const;
    std::shared_ptr<F2PersistentChatCellController> controllerForPersistentChatRoom(const std::shared_ptr<PersistentChatRoom>& room) const;
    std::optional<platform::ui::IndexPath> indexPathForChatRoomId(const std::optional<std::string>& roomId) const;
    const std::optional<platform::ui::IndexPath>& lastSelectedIndexPath() const { return lastSelectedIndexPath_; }
    int delayedUpdateCounter() const { return delayedUpdateCounter_; }
    bool delayedForceNextReload() const { return delayedForceNextReload_; }
    const std::shared_ptr<platform::ui::View>& tableHeader() const { return header_; }
    // Closes the open chat of the cell (its swipe button's action).
    void closeRoomForCell(F2ChatCellView& cell);
    bool selectNextChatRoom();
    // The failure header's tap.
    void refreshChatList();

    // Table.
    std::size_t numberOfSections(platform::ui::TableView&) override { return 2; }
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                           const platform::ui::IndexPath& indexPath) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    bool canEdit(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didEndDisplayingCell(platform::ui::TableView& tableView, platform::ui::TableViewCell& cell,
                              const platform::ui::IndexPath& indexPath) override;
    std::optional<platform::ui::IndexPath> willSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<platform::ui::TableViewCellEditingStyle> editingStyleForRow(platform::ui::TableView& tableView,
                                                                            const platform::ui::IndexPath& indexPath) override;
    // Scrolling the list ends editing in its window: on the pad the keyboard of the room beside it
    // goes down.
    void didScroll(platform::ui::ScrollView& scrollView) override;

    // Swiping.
    std::optional<bool> tableViewCellWillStartSwiping(F2TableViewCell& cell) override;

    // Model.
    void didAddTransientChatRoom(const std::shared_ptr<TransientChatRoom>& room) override;
    void didRemoveTransientChatRoom(const std::shared_ptr<TransientChatRoom>& room) override;
    void didAddPersistentChatRoom(const std::shared_ptr<PersistentChatRoom>& room) override;
    void didRemovePersistentChatRoom(const std::shared_ptr<PersistentChatRoom>& room) override;
    void selectTransientChatRoom(const std::shared_ptr<TransientChatRoom>& room) override;
    void selectPersistentChatRoom(const std::shared_ptr<PersistentChatRoom>& room) override;
    void chatRoomActivityDidOccur() override;
    void chatSortOrderDidChange() override;

    // Invitations.
    void didAcceptTransientChatInvite(const std::shared_ptr<TransientChatRoom>& room) override;
    void didDeclineTransientChatInvite(const std::shared_ptr<TransientChatRoom>& room) override;
    void chatAcknowledgedElsewhere() override { reloadTableView(); }

private:
    void start();
    void createControllers();
    void destroyControllers();
    void resetAcceptDeclineStateForTransientControllers();
    void setupTableView();
    void openExisting(const std::shared_ptr<TransientChatRoom>& transient, const std::shared_ptr<PersistentChatRoom>& persistent);
    std::shared_ptr<F2TransientChatCellController> makeController(const std::shared_ptr<TransientChatRoom>& room);
    std::shared_ptr<F2PersistentChatCellController> makeController(const std::shared_ptr<PersistentChatRoom>& room);
    bool isSelectableRow(std::size_t section, std::size_t row) const;
    std::shared_ptr<F2ZQSessionModel> sessionModel() const;
    std::shared_ptr<platform::ui::View> emptyView(int index);
    // The batching's timing. A postponement moves the due time of one pending perform instead of
    // cancelling and scheduling one per event; an update due "now" runs once at the start of the
    // next turn of the main loop, however many events of this turn asked for it (nothing is
    // drawn in between, so the table shows the same). A postponed update no longer wanted is
    // dropped when its perform comes, not cancelled on the loop.
    struct Postponed {
        platform::Date due;
        platform::Date fireAt;       // of the armed perform
        unsigned generation = 0;     // of the armed perform: an older one that still comes is ignored
        bool armed = false;          // a perform is scheduled (for `due` or earlier)
        bool wanted = false;         // the update is still to run at `due`
    };
    enum class Kind { Update, Reload };
    void postpone(Kind kind);
    void armPostponed(Kind kind, double delay);
    void postponedDue(Kind kind, unsigned generation);
    void cancelPostponed(Kind kind);
    void reloadThisTurn();
    void reloadTable();  // reloadTableView without the batching's state
    void refreshCellsThisTurn();
    void refreshVisibleCells();

    std::shared_ptr<F2ChatListProtocol> chatList_;
    std::shared_ptr<platform::ui::View> transientHeader_, persistentHeader_;
    std::shared_ptr<F2ZQSegueFactory> segueFactory_;
    std::shared_ptr<F2ZQSignInTracker> tracker_;
    std::map<std::string, std::shared_ptr<F2TransientChatCellController>> transientControllers_;
    std::map<std::string, std::shared_ptr<F2PersistentChatCellController>> persistentControllers_;
    bool delayedForceNextReload_ = false;
    std::weak_ptr<F2ZQChatLandingViewController> parent_;
    std::optional<platform::ui::IndexPath> lastSelectedIndexPath_;
    std::shared_ptr<F2TableView> tableView_;
    std::optional<platform::ui::IndexPath> rowToRemove_;
    int delayedUpdateCounter_ = 0;
    std::shared_ptr<F2ChatListUpdateProxy> proxy_;
    Postponed postponedUpdate_, postponedReload_;
    bool reloadQueued_ = false, refreshQueued_ = false;
    std::shared_ptr<platform::ui::View> header_;
    std::shared_ptr<platform::ui::TapGestureRecognizer> retryTap_;
    platform::KeyValueObservation downloadingObservation_;
    platform::KeyValueObservation failedObservation_;
};
