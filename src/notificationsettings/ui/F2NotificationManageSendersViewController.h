#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "src/notificationsettings/F2SettingsServiceNotificationSettingsModelObserver.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2NotificationManageSendersDelegate;
class F2SettingsServiceNotificationSettingsModel;
class KXAMessagePerson;
namespace platform::ui {
class Label;
class ScrollView;
class View;
}  // namespace platform::ui

// "Senders": the people whose messages should notify ("Notify me of messages from:") and those
// whose messages should not, for mail (app 0) or chat (app 1). It edits a working copy and writes
// the model's two sender lists back when it is about to disappear; the opener saves. A person is
// in at most one list: adding one twice is refused, adding one from the other list moves it once
// the user agrees. Chat takes only people of the service (a user id, or an address-book alias).
// Main thread only.
class F2NotificationManageSendersViewController : public F2ViewController, public F2SettingsServiceNotificationSettingsModelObserver {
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
    const Persons& allowedTokens() const { return allowed_; }
    const Persons& blockedTokens() const { return blocked_; }
    // Adds the person to the allowed (or blocked) list, asking where needed; false when it was
    // not added at once.
    bool addSender(const std::shared_ptr<KXAMessagePerson>& person, bool toBlocked);
    void removeSender(const std::shared_ptr<KXAMessagePerson>& person);
    // The lists into the model's arrays, in order; the delegate is told.
    void didApplySenders();
    void didClearSenders();

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void notificationsModelDidUpdateForAppTypes(F2SettingsServiceNotificationSettingsModel* model, std::uint32_t appTypes) override;

private:
    Persons* modelList(bool blocked) const;
    void reloadTokenData();
    static bool contains(const Persons& list, const KXAMessagePerson& person);

    unsigned app_;
    std::weak_ptr<F2SettingsServiceNotificationSettingsModel> model_;
    std::weak_ptr<F2NotificationManageSendersDelegate> delegate_;
    Persons allowed_;
    Persons blocked_;
    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::shared_ptr<platform::ui::View> allowedContainer_;
    std::shared_ptr<platform::ui::View> blockedContainer_;
    std::shared_ptr<platform::ui::Label> allowedField_;
    std::shared_ptr<platform::ui::Label> blockedField_;
};
