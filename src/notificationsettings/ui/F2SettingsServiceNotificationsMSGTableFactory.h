/*
 * Declares the factory behind the mail notification page, which is also the delegate of the
 * senders screen and an observer of the settings model. createModel() has to run before the index
 * and reload methods are of use, because it fills the cached flags and table_ that they read. The
 * model, the owner and the folder list are held weakly, while the table and the two "Select All"
 * cells are owned.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "src/notificationsettings/F2SettingsServiceNotificationSettingsModelObserver.h"
#include "src/notificationsettings/ui/F2NotificationManageSendersDelegate.h"
#include "src/notificationsettings/ui/F2SettingsServiceNotificationsTableFactoryProtocol.h"

class F2MessageFolderList;
class F2SettingsServiceNotificationsTableFactory;
class F2TableRow;
class F2TableSection;
class F2TableViewCell;

// The mail ("Message") page: the master switch, delivery options, the sound, replies, the
// mailboxes, categories and folders that notify, and the senders. Sections stand at fixed slots
// (0-7) and are inserted and removed in place; every save is of the mail area.
class F2SettingsServiceNotificationsMSGTableFactory : public F2SettingsServiceNotificationsTableFactoryProtocol,
                                                      public F2NotificationManageSendersDelegate,
                                                      public F2SettingsServiceNotificationSettingsModelObserver,
                                                      public std::enable_shared_from_this<F2SettingsServiceNotificationsMSGTableFactory> {
public:
    // Folder row types.
    static constexpr int kCategory = 0;
    static constexpr int kFolder = 1;
    // Mailbox ids share the model's folder set with kFolder ids and are also kept in
    // selectedMailboxes_.
    static constexpr int kMailbox = 2;

    static std::shared_ptr<F2SettingsServiceNotificationsMSGTableFactory> initWithNotificationSettingsModel(
        const std::shared_ptr<F2SettingsServiceNotificationSettingsModel>& model,
        const std::shared_ptr<F2SettingsServiceNotificationsTableFactory>& owner);
    ~F2SettingsServiceNotificationsMSGTableFactory() override;

    std::shared_ptr<F2Table> createModel() override;
    // Gives the slot's section index while alerts are on, or -1 for a slot above 7.
    int relativeSectionIndex(std::uint32_t slot) const;
    bool folderIDIsSelected(const std::string& folderId, int type) const;
    // Null until createModel() has succeeded once.
    const std::shared_ptr<F2Table>& table() const { return table_; }

    void didApplySenders(F2NotificationManageSendersViewController* screen) override;
    void didClearSenders(F2NotificationManageSendersViewController* screen) override;
    void notificationsModelDidUpdateForAppTypes(F2SettingsServiceNotificationSettingsModel* model, std::uint32_t appTypes) override;

private:
    std::shared_ptr<F2TableSection> createEnableSection();
    std::shared_ptr<F2TableSection> createSoundSection();
    std::shared_ptr<F2TableSection> createRepliesSection();
    std::shared_ptr<F2TableSection> createMailboxesSection();
    std::shared_ptr<F2TableSection> createCategoriesSection();
    std::shared_ptr<F2TableSection> createFoldersSection();
    std::shared_ptr<F2TableSection> createManageSendersSection();
    std::shared_ptr<F2TableRow> createMessageFolderRowForFolderID(const std::string& folderId, const std::string& name, int type);
    std::shared_ptr<F2TableSection> sectionForSlot(std::uint32_t slot);
    bool slotHolds(std::uint32_t slot) const;
    bool folderSelectionEmpty() const;
    void updateSelectAll(int type);
    void reloadSendersSection();
    void save();

    // Must follow every mailbox tap, as folderSelectionEmpty() compares it with the model's folder
    // set.
    std::set<std::string> selectedMailboxes_;
    // Null until a section with at least two entries has been built; the same goes for the
    // category cell.
    std::shared_ptr<F2TableViewCell> folderSelectAllCell_;
    std::shared_ptr<F2TableViewCell> categorySelectAllCell_;
    bool serverDeliveryOptionCached_ = false;
    // Not a server flag: true only while the owner's delivery section stands in the table, which
    // moves all later slots by one.
    bool deliveryOptionSectionCreated_ = false;
    bool serverNewMessagesEventCached_ = false;
    bool serverManageSendersCached_ = false;
    bool serverReplyNotificationsCached_ = false;
    std::weak_ptr<F2SettingsServiceNotificationSettingsModel> model_;
    std::weak_ptr<F2SettingsServiceNotificationsTableFactory> owner_;
    std::weak_ptr<F2MessageFolderList> folderList_;
    // Owned here, so closures stored in its rows must capture the factory weakly.
    std::shared_ptr<F2Table> table_;
};
