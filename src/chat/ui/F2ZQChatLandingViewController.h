#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/KeyValueObserving.h"
#include "platform/foundation/NotificationCenter.h"
#include "src/chat/ui/F2MultipleContactSelectionViewController.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2ActionItem;
class F2ActionSheet;
class F2ChatListController;
class F2ChatRoomLauncherViewController;
class F2ChatRoomSwipeViewController;
class F2SortedContactList;
class F2TableView;
class F2ZQSegueFactory;
class F2ZQSessionModel;
class F2ZQSignInController;
class F2ZQSignInTracker;

// The chat app's root screen: the list of chats with "Clear Alerts" and "Sign Out", the new-chat
// button, the sign-in area while signed out (phone), and on the pad the master pane whose detail
// shows the selected room. Follows the sign-in tracker: nothing but the sign-in overlay while
// signing in, a wait screen while signing out, the list while signed in. Main thread only.
class F2ZQChatLandingViewController : public F2ViewController, public F2MultipleContactSelectionDelegate {
public:
    static constexpr const char* kPadTitle = "Chats";
    static constexpr const char* kSignOutConfirmTitle = "Sign out of ZQ";
    static constexpr const char* kHintsContext = "ChatLanding";
    static constexpr const char* kNewChatImage = "global_toolbar_btn_compose_normal";

    static std::shared_ptr<F2ZQChatLandingViewController> initWithZQSignInTracker(
        const std::shared_ptr<F2ZQSignInTracker>& tracker, std::optional<std::string> acceptDeclineChat,
        const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2ZQSegueFactory>& segueFactory);
    static std::shared_ptr<F2ZQChatLandingViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    F2ZQChatLandingViewController(const std::shared_ptr<F2ZQSignInTracker>& tracker, std::optional<std::string> acceptDeclineChat,
                                  const std::shared_ptr<F2UserContext>& userContext,
                                  const std::shared_ptr<F2ZQSegueFactory>& segueFactory);
    ~F2ZQChatLandingViewController() override;

    // "Chats" for 0 or less, "Chats (98)", "Chats (99+)" from 99 on.
    static std::string countStringForBaseString(const std::string& base, long count);

    const std::optional<std::string>& selectedRoomId() const { return selectedRoomId_; }
    void setSelectedRoomId(std::optional<std::string> roomId);
    const std::shared_ptr<F2ChatRoomSwipeViewController>& reusableChatRoomSwipeViewController() const { return reusablePager_; }
    void setReusableChatRoomSwipeViewController(std::shared_ptr<F2ChatRoomSwipeViewController> pager) {
        reusablePager_ = std::move(pager);
    }
    const std::optional<std::string>& acceptDeclineChat() const { return acceptDeclineChat_; }

    // Views, for the list and the tests.
    const std::shared_ptr<F2TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<platform::ui::View>& signInView() const { return signInView_; }
    const std::shared_ptr<platform::ui::View>& transientChatSectionHeader() const { return transientHeader_; }
    const std::shared_ptr<platform::ui::View>& persistentChatSectionHeader() const { return persistentHeader_; }
    const std::shared_ptr<F2ActionItem>& signOutButton() const { return signOutButton_; }
    const std::shared_ptr<F2ActionItem>& clearUnreadCountsButton() const { return clearButton_; }
    const std::shared_ptr<F2ZQSignInController>& signInController() const { return signInController_; }
    const std::shared_ptr<F2ZQSignInTracker>& signInTracker() const { return signInTracker_; }
    const std::shared_ptr<F2ZQSegueFactory>& zqSegueFactory() const { return zqSegueFactory_; }
    bool viewVisible() const { return viewVisible_; }

    // Actions.
    void invite();
    // "Contacts": the address book's groups and service users in the contact picker; a choice
    // starts a chat with them. On the pad the picker is a popover pointing up from the sender (a
    // bar button item, or the view of an action item; any other sender shows nothing); on the
    // phone a form sheet.
    void chatFromContacts(const std::shared_ptr<platform::Object>& sender);
    void showContactPicker(const std::shared_ptr<F2SortedContactList>& people, const std::shared_ptr<platform::Object>& sender);
    void selectionViewControllerCompleted(F2MultipleContactSelectionViewController& controller, const Contacts& contacts,
                                          const Aliases& spdls) override;
    void selectionViewControllerWasCancelled(F2MultipleContactSelectionViewController& controller) override;
    void signIn();
    void signOut(const std::shared_ptr<platform::ui::View>& sender);
    void clearUnreadCounts();
    void dismissZQ();
    void dismissActiveChatRoom(bool force);
    void presentEmptyChatRoom();
    bool chatsAvailable() const;
    // Opens a new transient room with these people and groups once the picker is gone.
    void createTransientChatRoomWithContactUuids(const std::vector<std::uint32_t>& uuids, const std::vector<std::string>& groups);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void masterViewWillAppear(bool animated) override;
    void masterViewWillDisappear(bool animated) override;
    void refresh(bool byUser) override;
    bool overridesRefresh() const override { return true; }
    void dismissedSettings() override;
    const std::shared_ptr<F2ChatListController>& chatListController() const { return chatListController_; }

    void setupViewsForInitialState();
    void setupViewsForCurrentState();

private:
    void start();
    void trackerStateDidChange(int state);
    bool needsToSetupViewsBasedOnNewState(int state) const;
    void showToolbarButtons();
    void hideToolbarButtons();
    void updateBackButton();
    void updateClearAlertsButton();
    void setTableShown(bool shown);
    void setSignInAreaShown(bool shown);
    void setupChatRoomController();
    void teardownChatRoomController();
    void setMasterViewIsVisible(bool visible);
    void clearAllNotifications();
    void applicationDidBecomeActive();

    bool dismissOnSignout_ = false;
    std::shared_ptr<F2ChatRoomLauncherViewController> signoutWaitScreen_;
    std::shared_ptr<F2ZQSessionModel> session_;
    std::shared_ptr<F2ZQSignInTracker> signInTracker_;
    bool viewVisible_ = false;
    std::shared_ptr<F2ZQSegueFactory> zqSegueFactory_;
    std::optional<std::string> acceptDeclineChat_;
    std::shared_ptr<F2ZQSignInController> signInController_;
    std::weak_ptr<F2ActionSheet> signOutActionSheet_;
    std::shared_ptr<F2TableView> tableView_;
    std::shared_ptr<platform::ui::View> signInView_;
    std::shared_ptr<platform::ui::View> transientHeader_;
    std::shared_ptr<platform::ui::View> persistentHeader_;
    std::optional<std::string> selectedRoomId_;
    std::shared_ptr<F2ActionItem> signOutButton_;
    std::shared_ptr<F2ActionItem> clearButton_;
    std::shared_ptr<F2ChatRoomSwipeViewController> reusablePager_;
    std::shared_ptr<F2ChatListController> chatListController_;
    platform::KeyValueObservation stateObservation_;
    platform::KeyValueObservation unreadObservation_;
    platform::ObserverToken activeObservation_;
    platform::ObserverToken activityObservation_;
    platform::ObserverToken dismissObservation_;
};
