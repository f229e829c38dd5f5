#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "src/mail/ui/compose/F2MessageInputFieldDelegate.h"
#include "src/mail/ui/compose/F2SPDLDeviceContactPickerController.h"
#include "src/settings/screens/F2SettingsViewController.h"

class F2MessageInputField;
class F2SettingsStore;
class MessageUser;
namespace MSG {
class MSGSettings;
}
namespace platform {
class Bundle;
}
namespace platform::ui {
class Button;
}

// The two copy settings screens share this one: a recipient token field in the first row of a
// property-list settings table, with an add button (the contact picker, address book only) and a
// clear button, filled from the server's values the mail engine holds. On leaving, the subclass
// turns the tokens into copy recipients and hands them to its delegate (the settings
// synchroniser), which sends them and reports failures. Main thread.
class F2AutoCopyViewController : public F2SettingsViewController,
                                 public F2MessageInputFieldDelegate,
                                 public F2SPDLDeviceContactPickerControllerDelegate {
public:
    static constexpr const char* kRecipientCellSelector = "autoCopyRecipientCellWithSectionDictionary:rowDictionary:";
    static constexpr const char* kIncludeInternetWillChange = "settingsViewControllerWillChangeIncludeInternetMessages:";
    static constexpr const char* kRecipientCellId = "autoCopyRecipientCell";
    static constexpr double kInitialRowHeight = 44;

    F2AutoCopyViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<MSG::MSGSettings> msgSettings,
                             const std::shared_ptr<F2SettingsStore>& msgSettingsStore);
    ~F2AutoCopyViewController() override;

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // What leaving sends; nothing here.
    virtual void valueUpdated() {}

    std::shared_ptr<platform::ui::TableViewCell> autoCopyRecipientCellWithSectionDictionary(const platform::Value& section,
                                                                                            const platform::Value& row);
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void viewDidChangeHeight(platform::ui::View& view, double height) override;
    bool settingsViewControllerWillChangeIncludeInternetMessages(bool value);
    void addUserPressed();
    void clearUsersPressed();
    void messageInputFieldDidAddRecipient();
    void messageInputFieldDidBecomeEmpty();
    // A server copy recipient as a token.
    void addRecipient(const std::shared_ptr<MessageUser>& user);
    bool contactPickerNavigationController(F2SPDLDeviceContactPickerController& picker,
                                           const std::shared_ptr<MSG::cPersonage>& person) override;

    std::shared_ptr<F2SettingsStore> msgSettingsStore() const { return m_msgSettingsStore.lock(); }
    void setMsgSettingsStore(const std::shared_ptr<F2SettingsStore>& store) { m_msgSettingsStore = store; }
    const std::shared_ptr<F2MessageInputField>& recipientInputField() const { return m_recipientInputField; }
    const std::shared_ptr<platform::ui::Button>& addButton() const { return m_addButton; }
    const std::shared_ptr<platform::ui::Button>& clearButton() const { return m_clearButton; }
    bool includeInternetMessages() const { return m_includeInternetMessages; }
    double recipientFieldHeight() const { return m_recipientFieldHeight; }

protected:
    // The tokens as copy recipients: an address-book entry by its alias, else a user by id. False
    // (the alert shown, nothing collected) at the first that is neither.
    bool collectRecipients(std::size_t limit, std::vector<std::shared_ptr<MessageUser>>& out) const;
    const std::shared_ptr<MSG::MSGSettings>& msgSettings() const { return m_msgSettings; }

    double m_recipientFieldHeight = kInitialRowHeight;
    std::shared_ptr<F2MessageInputField> m_recipientInputField;
    bool m_includeInternetMessages = false;
    std::shared_ptr<MSG::MSGSettings> m_msgSettings;
    std::shared_ptr<platform::ui::Button> m_addButton;
    std::shared_ptr<platform::ui::Button> m_clearButton;
    std::weak_ptr<F2SettingsStore> m_msgSettingsStore;

private:
    void reloadRecipientRow();
    std::vector<platform::ObserverToken> observers_;
};

// Who receives a copy of mail while the user is out: one recipient, and whether internet mail is
// copied too. The layout "F2MSGWhenOutCopySettingsLayout".
class F2WhenOutCopyViewController : public F2AutoCopyViewController {
public:
    static constexpr const char* kLayout = "F2MSGWhenOutCopySettingsLayout";
    using F2AutoCopyViewController::F2AutoCopyViewController;
    void loadView() override;
    void valueUpdated() override;
    bool messageInputFieldShouldExcludeDeviceUsersFromAutoComplete(F2MessageInputField&) override { return true; }
};

// Who receives a copy of all mail: one recipient, or any number when the login restricts
// auto-forwarding (then directory users are suggested too). The layout
// "F2MSGAlwaysCopySettingsLayout".
class F2AlwaysCopyViewController : public F2AutoCopyViewController {
public:
    static constexpr const char* kLayout = "F2MSGAlwaysCopySettingsLayout";
    using F2AutoCopyViewController::F2AutoCopyViewController;
    void loadView() override;
    void valueUpdated() override;
    bool messageInputFieldShouldExcludeDeviceUsersFromAutoComplete(F2MessageInputField&) override { return true; }
    bool messageInputFieldShouldExcludeKestrolanFromAutoComplete(F2MessageInputField& field) override;

private:
    bool autoForwardRestricted() const;
};

// Makes either screen with its layout, its delegate and the engine's settings (the mail app's
// copy-settings slot).
std::shared_ptr<F2AutoCopyViewController> makeCopySettingsController(const std::shared_ptr<F2UserContext>& userContext, bool whenOut,
                                                                     const std::shared_ptr<MSG::MSGSettings>& msgSettings,
                                                                     const std::shared_ptr<F2SettingsStore>& store,
                                                                     std::weak_ptr<F2SettingsViewControllerDelegate> delegate);
