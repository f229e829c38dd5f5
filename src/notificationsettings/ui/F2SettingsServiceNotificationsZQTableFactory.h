/*
 * Declares the builder of one settings page, which also listens to the settings model, the sender
 * screen and the chat sign-in tracker. createModel is the entry the factory protocol gives, and
 * the section and row builders are separate methods. The model, the owner and the tracker are held
 * weakly, while the table, the spinner and one cell are held strongly, so the page parts can
 * outlive what they describe.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/KeyValueObserving.h"
#include "src/notificationsettings/F2SettingsServiceNotificationSettingsModelObserver.h"
#include "src/notificationsettings/ui/F2NotificationManageSendersDelegate.h"
#include "src/notificationsettings/ui/F2SettingsServiceNotificationsTableFactoryProtocol.h"

// Names are enough here because the header uses these types just through pointers and references;
// a source file that calls into one of them needs its full header.
class F2SettingsServiceNotificationsTableFactory;
class F2TableRow;
class F2TableSection;
class F2TableViewCell;
class F2ZQSignInTracker;
class PersistentChatRoom;
namespace platform::ui {
class ActivityIndicatorView;
class Image;
}  // namespace platform::ui

// The chat ("ZQ") page: the master switch, delivery options, the chat events with their sounds,
// the persistent chats ("PChats") that notify and the senders. It keeps the page it built last and
// follows the model (sender details) and the chat sign-in state (the PChat list exists only while
// signed in). Sign-in changes may come from any thread: they are handled on the main queue,
// asynchronously, with the state read when the handling runs.
class F2SettingsServiceNotificationsZQTableFactory : public F2SettingsServiceNotificationsTableFactoryProtocol,
                                                     public F2NotificationManageSendersDelegate,
                                                     public F2SettingsServiceNotificationSettingsModelObserver,
                                                     public std::enable_shared_from_this<F2SettingsServiceNotificationsZQTableFactory> {
public:
    static constexpr double kPChatListDelay = 2;

    // Hands out a shared pointer, which the class depends on: shared_from_this works only while a
    // shared_ptr owns the object, so an instance on the stack could not give asynchronous work a
    // reference to itself.
    static std::shared_ptr<F2SettingsServiceNotificationsZQTableFactory> initWithNotificationSettingsModel(
        const std::shared_ptr<F2SettingsServiceNotificationSettingsModel>& model,
        const std::shared_ptr<F2SettingsServiceNotificationsTableFactory>& owner);
    ~F2SettingsServiceNotificationsZQTableFactory() override;

    std::shared_ptr<F2Table> createModel() override;
    std::shared_ptr<F2TableSection> createEnableSection();
    std::shared_ptr<F2TableSection> createNotificationEnablementSection();
    std::shared_ptr<F2TableRow> createEnablementRowForFeature(std::uint32_t feature);
    std::shared_ptr<F2TableSection> createManageSendersSection();
    std::shared_ptr<F2TableSection> createPChatSelectionSection();
    std::shared_ptr<F2TableRow> createZQPChatRowForPChat(const std::shared_ptr<PersistentChatRoom>& room);
    bool pChatIsSelected(const std::string& roomId) const;
    int relativeSectionIndex(std::uint32_t position) const;
    void setupForSignInState(int state);
    void showSigningIn();
    void showSigningOut();
    void showPChatList();
    void showSignInRow();
    // Returns a reference to the member, not a copy. A caller that must hold on to one page across
    // a rebuild has to copy the pointer first. It is null until a table has been stored.
    const std::shared_ptr<F2Table>& table() const { return table_; }
    // Gives null when no tracker was set or the tracker is gone, so test the result; while the
    // returned pointer is held, the tracker stays alive.
    std::shared_ptr<F2ZQSignInTracker> signInTracker() const { return signInTracker_.lock(); }

    void didApplySenders(F2NotificationManageSendersViewController* screen) override;
    void didClearSenders(F2NotificationManageSendersViewController* screen) override;
    void notificationsModelDidUpdateForAppTypes(F2SettingsServiceNotificationSettingsModel* model, std::uint32_t appTypes) override;

private:
    void observeTracker();
    bool anyEventCached() const;
    bool pChatSectionWanted() const;
    bool tableHoldsPChatSection() const;
    void reloadSection(int index);
    void fillStatusCell(F2TableViewCell& cell, const std::shared_ptr<platform::ui::Image>& placeholder);
    void save();

    // Not owned: each use has to lock these three pointers and cope with null, since the object
    // behind them can go away between two calls.
    std::weak_ptr<F2SettingsServiceNotificationSettingsModel> model_;
    std::weak_ptr<F2SettingsServiceNotificationsTableFactory> owner_;
    std::weak_ptr<F2ZQSignInTracker> signInTracker_;
    std::shared_ptr<F2Table> table_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> spinner_;
    std::shared_ptr<F2TableViewCell> selectAllCell_;
    // Declared after the pointers above, so on destruction the two observations end before the
    // table, the spinner and the cell are released. Keep that order when adding members.
    platform::KeyValueObservation trackerObservation_;
    platform::KeyValueObservation stateObservation_;
    // These flags belong to the factory and not to a table, so they start false once per instance
    // and replacing table_ does not reset them.
    bool serverDeliveryOptionCached_ = false;
    bool deliveryOptionSectionCreated_ = false;
    bool serverSignOffWarningEventCached_ = false;
    bool serverNewChatInviteEventCached_ = false;
    bool serverNewChatMessageEventCached_ = false;
    bool serverNewPChatMessageEventCached_ = false;
    bool serverManageSendersCached_ = false;
};
