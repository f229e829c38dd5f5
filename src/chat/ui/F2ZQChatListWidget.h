#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/KeyValueObserving.h"
#include "src/chat/app/F2ZQChatListAggregator.h"
#include "src/home/ui/Widgets/F2TableWidgetCell.h"
#include "src/home/ui/Widgets/F2TableWidgetController.h"
#include "src/home/ui/Widgets/F2TableWidgetView.h"

class F2WidgetPrototype;
class F2ZQSessionModel;
class F2ZQSignInController;
class F2ZQSignInTracker;

namespace platform::ui {
class Control;
class ImageView;
class Label;
}  // namespace platform::ui

// The widget's view: the table, and the signed-out face over it ("ZQ SIGNED OUT", "(Tap to
// Sign-in)").
class F2ZQChatListWidgetView : public F2TableWidgetView {
public:
    static constexpr const char* kSignedOutText = "ZQ SIGNED OUT";
    static constexpr const char* kTapToSignInText = "(Tap to Sign-in)";

    static std::shared_ptr<F2ZQChatListWidgetView> create(std::string reuseIdentifier);
    explicit F2ZQChatListWidgetView(std::string reuseIdentifier);

    const std::shared_ptr<platform::ui::Control>& signInView() const { return signInView_; }
    const std::shared_ptr<platform::ui::Label>& signInLabel() const { return signInLabel_; }
    const std::shared_ptr<platform::ui::Label>& unlockLabel() const { return unlockLabel_; }
    void layoutSubviews() override;

private:
    void buildFace();

    std::shared_ptr<platform::ui::Control> signInView_;
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::ImageView> iconView_;
    std::shared_ptr<platform::ui::Label> signInLabel_;
    std::shared_ptr<platform::ui::Label> unlockLabel_;
};

// One row: title, last message, time, the unread badge and the other person's presence; an open
// invitation in yellow.
class F2ZQChatListWidgetCell : public F2TableWidgetCell {
public:
    static std::shared_ptr<F2ZQChatListWidgetCell> create(std::string reuseIdentifier);
    F2ZQChatListWidgetCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::Label>& detailLabel() const { return detailLabel_; }
    const std::shared_ptr<platform::ui::Label>& dateLabel() const { return dateLabel_; }
    const std::shared_ptr<platform::ui::View>& unreadMessagesContainer() const { return unreadContainer_; }
    const std::shared_ptr<platform::ui::Label>& unreadMessagesLabel() const { return unreadLabel_; }
    const std::shared_ptr<platform::ui::ImageView>& presenceView() const { return presenceView_; }

    bool invitation() const { return invitation_; }
    void setInvitation(bool invitation);
    void setDefaultColorScheme();
    void setInvitationColorScheme();
    void setColorsForHighlighted(bool highlighted);
    void setHighlighted(bool highlighted, bool animated = false) override;
    void setSelected(bool selected, bool animated = false) override;
    void layoutSubviews() override;

private:
    void build();

    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> detailLabel_;
    std::shared_ptr<platform::ui::Label> dateLabel_;
    std::shared_ptr<platform::ui::View> unreadContainer_;
    std::shared_ptr<platform::ui::Label> unreadLabel_;
    std::shared_ptr<platform::ui::ImageView> presenceView_;
    bool invitation_ = false;
};

// The home widget "Open Chats": every chat of the signed-in user, newest activity first; a tap
// opens the chat in a modal screen over home (an invitation asks Accept / Decline first). Signed
// out it shows the tap-to-sign-in face. Main thread only.
class F2ZQChatListWidget : public F2TableWidgetController, public F2ZQChatListAggregatorDelegate {
public:
    static constexpr const char* kWidgetKey = "ZQChatListWidget";
    static constexpr const char* kReuseIdentifier = "F2ZQChatListWidget";
    static constexpr const char* kSubtitle = "Open Chats";
    static constexpr double kRowHeight = 191;

    static std::shared_ptr<F2WidgetData> chatListWidgetData();
    static std::shared_ptr<F2WidgetPrototype> widgetPrototypeFromData(const std::shared_ptr<F2WidgetData>& data);
    static std::shared_ptr<F2ZQChatListWidget> create(const std::shared_ptr<F2WidgetData>& data,
                                                      const std::shared_ptr<F2UserContext>& userContext);
    F2ZQChatListWidget(std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext);
    ~F2ZQChatListWidget() override;

    std::shared_ptr<F2WidgetPrototype> prototype() override;
    std::shared_ptr<F2WidgetView> createWidgetView() override;
    std::shared_ptr<F2ZQChatListWidgetView> chatListView() const;
    void widgetViewWasAdded() override;
    void widgetViewWillRemove() override;
    void widgetDidAppear() override;
    void seeMore(const std::shared_ptr<platform::Object>& sender) override;

    void signInToZQ();
    void setupWidgetForSignInState(int state);
    void showTapToSignIn(bool show);
    void setupChatList();
    void teardownChatList();
    std::shared_ptr<F2ZQWidgetChatModel> chatForIndexPath(const platform::ui::IndexPath& indexPath) const;
    // Presents the room ("TRANSIENT" or "PERSISTENT") in a modal navigation screen with "Done".
    void openChatRoom(const std::string& roomId, const std::string& type);
    void dismissChatPopover();

    const std::shared_ptr<F2ZQChatListAggregator>& chatListAggregator() const { return m_chatListAggregator; }
    const std::shared_ptr<F2ZQSignInController>& signInController() const { return m_signInController; }
    // The modal screen opened last (tests).
    const std::shared_ptr<platform::ui::ViewController>& presentedChat() const { return presentedChat_; }

    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    // The rows are reloaded once at the start of the next turn of the main loop, however many
    // room events of this turn changed them.
    void didUpdateChatList() override;

private:
    void reloadRows();
    void detachSignInAction();

    bool reloadQueued_ = false;
    // The face's sign-in action, on the view it was given to: a view handed back and added again
    // (or to another widget) must not keep an earlier widget's action, or one tap signs in twice.
    std::weak_ptr<platform::ui::Control> signInFace_;
    std::uint64_t signInAction_ = 0;  // a Control::ActionId; 0 for none
    std::shared_ptr<F2ZQSignInTracker> m_signInTracker;
    std::shared_ptr<F2ZQSessionModel> m_session;
    std::shared_ptr<F2ZQSignInController> m_signInController;
    std::shared_ptr<F2ZQChatListAggregator> m_chatListAggregator;
    std::shared_ptr<platform::ui::ViewController> presentedChat_;
    platform::KeyValueObservation stateObservation_;
};
