#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "src/mail/ui/compose/F2MessageInputFieldDelegate.h"
#include "src/notificationsettings/F2SettingsServiceNotificationSettingsModelObserver.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/theme/Utility/KXKeyboardEventCallbacks.h"

class F2MessageInputField;
class F2NotificationManageSendersDelegate;
class F2SettingsServiceNotificationSettingsModel;
class KXAMessagePerson;
namespace platform::ui {
class ScrollView;
class View;
}  // namespace platform::ui

// "Senders": the people whose messages should notify ("Notify me of messages from:") and those
// whose messages should not, for mail (app 0) or chat (app 1). Each list is a recipient token
// field of the compose screens, so senders are typed, looked up and picked as recipients are; the
// tokens are written back into the model's two sender lists when the screen is about to
// disappear, and the opener saves. A person is in at most one list: adding one twice is refused,
// adding one from the other list moves it once the user agrees. Chat offers no device contacts
// and takes no outside address, nor a person without a user id or address. Main thread only.
class F2NotificationManageSendersViewController : public F2ViewController,
                                                  public F2SettingsServiceNotificationSettingsModelObserver,
                                                  public F2MessageInputFieldDelegate,
                                                  public KXKeyboardEventCallbacks {
public:
    using Persons = std::vector<std::shared_ptr<KXAMessagePerson>>;
    static constexpr unsigned kMail = 0;
    static constexpr unsigned kChat = 1;

    static std::shared_ptr<F2NotificationManageSendersViewController> initWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2SettingsServiceNotificationSettingsModel>& model,
        unsigned app);
    F2NotificationManageSendersViewController(const std::shared_ptr<F2UserContext>& userContext,
                                              const std::shared_ptr<F2SettingsServiceNotificationSettingsModel>& model, unsigned app);
    ~F2NotificationManageSendersViewController() override;

    void setDelegate(std::weak_ptr<F2NotificationManageSendersDelegate> delegate) { delegate_ = std::move(delegate); }
    unsigned app() const { return app_; }
    // The persons of each field's tokens, in token order (none before the view is loaded).
    Persons allowedTokens() const;
    Persons blockedTokens() const;
    const std::shared_ptr<F2MessageInputField>& allowedInput() const { return allowedInput_; }
    const std::shared_ptr<F2MessageInputField>& blockedInput() const { return blockedInput_; }
    // Adds the person to the allowed (or blocked) field as a pick of the field would, asking
    // where needed; false when it was not added at once.
    bool addSender(const std::shared_ptr<KXAMessagePerson>& person, bool toBlocked);
    void removeSender(const std::shared_ptr<KXAMessagePerson>& person);
    // The lists into the model's arrays, in order; the delegate is told.
    void didApplySenders();
    void didClearSenders();

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void notificationsModelDidUpdateForAppTypes(F2SettingsServiceNotificationSettingsModel* model, std::uint32_t appTypes) override;

    // --- The token fields' questions.
    bool messageInputFieldShouldExcludeDeviceUsersFromAutoComplete(F2MessageInputField& field) override;
    bool messageInputFieldShouldRejectInternetAddresses(F2MessageInputField& field) override;
    bool messageInputFieldShouldRejectNoUUIDOrAddress(F2MessageInputField& field) override;
    // The duplicate check: a person already in this field is refused, one in the other field
    // moves once the user agrees.
    bool messageInputShouldAddRecipient(const std::shared_ptr<KXAMessagePerson>& person, F2MessageInputField& field) override;
    // A field grew or shrank as its tokens wrapped: its container follows, the blocked one below.
    void viewDidChangeHeight(platform::ui::View& view, double height) override;
    void textFieldDidBeginEditing(platform::ui::TextField& textField) override;
    void textFieldDidEndEditing(platform::ui::TextField& textField) override;
    // The scroll view ends where the keyboard begins, so the field being typed in stays reachable.
    void keyboardWillShow(const platform::Notification& notification) override;
    void keyboardWillHide(const platform::Notification& notification) override;

private:
    Persons* modelList(bool blocked) const;
    void reloadTokenData();
    void fitScrollViewAboveKeyboard(const platform::Notification& notification);
    void endEditing();
    static Persons personsOf(const std::shared_ptr<F2MessageInputField>& field);
    static bool contains(const std::shared_ptr<F2MessageInputField>& field, const KXAMessagePerson& person);

    unsigned app_;
    std::weak_ptr<F2SettingsServiceNotificationSettingsModel> model_;
    std::weak_ptr<F2NotificationManageSendersDelegate> delegate_;
    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::shared_ptr<platform::ui::View> allowedContainer_;
    std::shared_ptr<platform::ui::View> blockedContainer_;
    std::shared_ptr<F2MessageInputField> allowedInput_;
    std::shared_ptr<F2MessageInputField> blockedInput_;
    double allowedBaseHeight_ = 0;
    double blockedBaseHeight_ = 0;
};
