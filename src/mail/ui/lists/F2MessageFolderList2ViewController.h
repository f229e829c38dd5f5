#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/foundation/KeyValueObserving.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "src/mail/lists/F2MessageFilter.h"
#include "src/mail/lists/F2MessageFolderList.h"
#include "src/mail/ui/lists/F2MessageFolderEditToolbar.h"
#include "src/mail/ui/lists/F2MessageFolderListCell.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/tables/F2TableView/F2TableViewDelegate.h"

class F2MessageFolderCountObserver;
class F2MessageNotifications;
class F2MessageContent;
class F2MessageContentFetcher;
class F2MessageSegueTarget;
class F2ModalLoadingView;
class F2TableView;
namespace platform::ui {
class BarButtonItem;
}
namespace platform {
class Notification;
}

// One account's folder list: a search row, then "MAILBOXES", "CATEGORIES" and "FOLDERS" with their
// counts (in edit mode the folders alone, with check boxes). A row opens the message list of that
// folder (the search row: of the owner's inbox and sent mail, ready to search). Model bursts and
// count notifications are applied 0.1 s after the last, once. Main thread.
class F2MessageFolderList2ViewController : public F2ViewController,
                                           public platform::ui::TableViewDataSource,
                                           public F2TableViewDelegate,
                                           public F2MessageFolderListCellDelegate,
                                           public F2MessageFolderEditToolbarDelegate,
                                           public platform::ui::AlertViewDelegate {
public:
    static constexpr double kProcessDelay = 0.1;
    static constexpr double kBackfillAge = 604800;  // 7 days
    static constexpr const char* kFolderCountSetting = "MSGFolderCount";
    static constexpr const char* kFolderCountTripCount = "MSGFolderCountTripCount";

    // The filter a screen made with `controllerWithUserContext` shows: its categories always, its
    // hidden folders as the mail settings say. Whoever compares a filter with a shown list's
    // (`isFilterEqualTo`) passes it through here first.
    static F2MessageFolderFilter shownFilter(const std::shared_ptr<F2UserContext>& userContext, F2MessageFolderFilter filter);
    // Through the user context's message service.
    static std::shared_ptr<F2MessageFolderList2ViewController> controllerWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                                          F2MessageFolderFilter filter);
    // Over a given model, notification hub and counter (any may be missing).
    static std::shared_ptr<F2MessageFolderList2ViewController> controllerWithList(const std::shared_ptr<F2UserContext>& userContext,
                                                                                   std::shared_ptr<F2MessageFolderList> list,
                                                                                   std::shared_ptr<F2MessageNotifications> notifications,
                                                                                   std::shared_ptr<F2MessageFolderCountObserver> counts);
    F2MessageFolderList2ViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2MessageFolderList> list,
                                       std::shared_ptr<F2MessageNotifications> notifications,
                                       std::shared_ptr<F2MessageFolderCountObserver> counts);
    ~F2MessageFolderList2ViewController() override;

    bool isFilterEqualTo(const F2MessageFolderFilter& filter) const { return list_ && list_->filter() == filter; }
    const std::shared_ptr<F2MessageFolderList>& list() const { return list_; }
    const std::shared_ptr<F2TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<F2MessageSegueTarget>& segueTarget() const { return segueTarget_; }
    void setSegueTarget(std::shared_ptr<F2MessageSegueTarget> target) { segueTarget_ = std::move(target); }
    const std::optional<std::string>& currentSelectedFolderId() const { return currentSelectedFolderId_; }
    F2MessageFolder::Ptr folderAtIndexPath(const platform::ui::IndexPath& indexPath) const;
    std::optional<platform::ui::IndexPath> indexPathForFolderId(const std::optional<std::string>& folderId) const;
    // The row's text: "%@ (%u)" with the folder's number, the bare name for 0.
    std::string textForFolder(const F2MessageFolder& folder) const;
    // The message list's filter the row opens (the backfill rule applied; the entering time noted).
    F2MessageFilter::Ptr filterForRow(const platform::ui::IndexPath& indexPath);

    // Folder management (while the user may change folders: "enable.msg.modifyFolder.ios", read
    // at creation): name prompts, creation on 202, renaming, deleting with a choice for the
    // messages, bulk deletion in edit mode; reordering and bells do not depend on it.
    static constexpr long kCreatePromptTag = 0;
    static constexpr long kRenamePromptTag = 1;
    bool modifyFolderEnabled() const { return modifyFolderEnabled_; }
    void setModifyFolderEnabled(bool enabled);
    const std::shared_ptr<F2MessageFolderEditToolbar>& editToolbar() const { return editToolbar_; }
    void showAddFolderUI();
    void promptRenameFolder(const F2MessageFolder::Ptr& folder);
    void showAlertViewWithTitle(const std::string& title, long tag, const std::string& text);
    bool hasFolderWithName(const std::string& name);
    void createNewFolder(const std::string& name);
    void didSelectRenameButton(const F2MessageFolder::Ptr& folder);
    void didSelectDeleteButton(const std::shared_ptr<platform::ui::View>& button, const F2MessageFolder::Ptr& folder);
    void didSelectBulkDeleteForFolders(const std::vector<F2MessageFolder::Ptr>& folders);
    // An empty action only takes the folder off its messages.
    void deleteFolder(const F2MessageFolder& folder, const std::string& action);
    void performAlertEnablementChange(bool enable, const F2MessageFolder& folder, std::size_t section);
    void displayMessage(const std::string& message);

    void toolbarDidTapDelete(F2MessageFolderEditToolbar& toolbar) override;
    void toolbarDidTapNewFolder(F2MessageFolderEditToolbar& toolbar) override;
    bool alertViewShouldEnableFirstOtherButton(platform::ui::AlertView& alert) override;
    void clickedButtonAtIndex(platform::ui::AlertView& alert, long buttonIndex) override;
    std::optional<bool> tableViewCellWillStartSwiping(F2TableViewCell& cell) override;
    bool canMove(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void moveRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& from, const platform::ui::IndexPath& to) override;
    std::optional<platform::ui::TableViewCellEditingStyle> editingStyleForRow(platform::ui::TableView& tableView,
                                                                             const platform::ui::IndexPath& indexPath) override;
    bool shouldIndentWhileEditing(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didDeselect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    void setEditing(bool editing, bool animated) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    // The edit toolbar lies over the stack's shared bottom toolbar: it leaves with the screen.
    void viewWillDisappear(bool animated) override;

    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    bool canEdit(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didEndDecelerating(platform::ui::ScrollView& scrollView) override;
    void didScrollToTop(platform::ui::ScrollView& scrollView) override;
    void messageFolderListCellDidPressAlertButton(F2MessageFolderListCell& cell, bool enabled) override;

    // The message a segue asked to open first: its header is asked for when the view loads, its
    // content fetched once the header is there, and its folder's list opened (without animation)
    // once this list holds one of its folders. "Waiting for message..." shows meanwhile; a row the
    // user opens, or "Cancel" on the phone, ends the wait.
    static constexpr const char* kWaitingText = "Waiting for message...";
    void messageDidUpdate(const platform::Notification& notification);
    void evaluateSegueTarget();
    void cancel();
    bool isWaitingForTarget() const { return waitingShown_; }
    const std::shared_ptr<platform::ui::BarButtonItem>& cancelButton() const { return cancelButton_; }

    void folderCountDidChange(const platform::Notification& notification);
    void scheduleProcessUpdates();
    void processUpdates();
    void scheduleProcessTagArrangement();
    void processTagArrangement();
    void refreshCounts();

private:
    std::size_t foldersSection() const { return isEditing() ? 0 : 3; }
    void updateEditButton();
    void applyBackButtonRule(bool animated);
    void startObserving();
    void stopObserving();
    void showEditToolbar(bool show, bool animated);
    // Shown exactly while editing.
    void updateEditToolbar(bool animated) { showEditToolbar(isEditing(), animated); }
    void updateSelectedCount();
    // The bottom toolbar: "Compose" on the phone, "New Folder" while folders may be changed.
    void updateToolbarItems();
    void showWaitingMessage();
    void hideWaitingMessage();
    void clearSegueTarget();
    void stopObservingMessageUpdates();

    std::shared_ptr<F2MessageFolderList> list_;
    std::shared_ptr<F2MessageNotifications> messageNotifications_;
    std::shared_ptr<F2MessageFolderCountObserver> counts_;
    std::shared_ptr<F2TableView> tableView_;
    std::shared_ptr<F2MessageFolderEditToolbar> editToolbar_;
    F2MessageFolder::Ptr folderBeingRenamed_;
    std::shared_ptr<platform::ui::AlertView> showingAlertView_;
    bool modifyFolderEnabled_ = false;
    std::shared_ptr<F2MessageSegueTarget> segueTarget_;
    std::optional<std::string> currentSelectedFolderId_;
    std::set<std::string> foldersWithNewCount_;
    std::shared_ptr<int> observerToken_ = std::make_shared<int>(0);
    platform::KeyValueObservation pendingObservation_, arrangementObservation_;
    bool observingCount_ = false, observingList_ = false, observingMessageUpdate_ = false;
    F2MessageHeader::Ptr targetMessage_;
    std::shared_ptr<const F2MessageContent> targetMessageContent_;
    std::shared_ptr<F2MessageContentFetcher> messageContentFetcher_;
    std::shared_ptr<F2ModalLoadingView> loadingView_;
    std::shared_ptr<platform::ui::BarButtonItem> cancelButton_;
    bool waitingShown_ = false;
    // Targets of the delayed performs, one per operation.
    char processTarget_ = 0, arrangementTarget_ = 0, countTarget_ = 0, targetEvaluation_ = 0;
};
