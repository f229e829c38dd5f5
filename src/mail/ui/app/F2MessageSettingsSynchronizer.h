#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "src/mail/MSGManager/MSGSettings.h"
#include "src/settings/screens/F2SettingsViewControllerDelegate.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"

class F2SettingsStore;
class F2TableView;
class F2UserContext;
class MessageUser;
class TransactionManager;
namespace platform {
class Timer;
}
namespace platform::ui {
class ActivityIndicatorView;
class ViewController;
}

// Told when the account settings changed on the server (both optional).
class F2MessageSettingsListenerProtocol {
public:
    virtual ~F2MessageSettingsListenerProtocol() = default;
    virtual void messageMSG9DidUpdate() {}
    virtual void messageSettingsDidUpdate() {}
};

// What the copy-when-out and always-copy screens hand back.
class F2WhenOutCopyViewControllerDelegate {
public:
    virtual ~F2WhenOutCopyViewControllerDelegate() = default;
    // `recipient` empty: no copy-when-out.
    virtual void updateWhenOutCopySettings(const std::shared_ptr<MessageUser>& recipient, bool includeInternetMessages) = 0;
};
class F2AlwaysCopyViewControllerDelegate {
public:
    virtual ~F2AlwaysCopyViewControllerDelegate() = default;
    virtual void updateAlwaysCopySettings(const std::vector<std::shared_ptr<MessageUser>>& recipients) = 0;
};

// Keeps the mail account settings the server holds (the MSG9 greeting, copy-when-out, always-copy,
// the compose settings) in step with the mail app's settings store, and carries the user's changes
// back: an update shows a spinner over the screen it came from, disables that screen's bar buttons
// and waits at most 10 s for its answer. Also the delegate of the mail settings screens (their own
// rows). Every answer is handled on the main thread; listeners are held weakly. One per user.
class F2MessageSettingsSynchronizer : public platform::Object,
                                      public TarvoTransportStateRunningObserver,
                                      public F2SettingsViewControllerDelegate,
                                      public F2WhenOutCopyViewControllerDelegate,
                                      public F2AlwaysCopyViewControllerDelegate {
public:
    static constexpr double kRefreshInterval = 86400;
    static constexpr double kRequestTimeout = 10;
    static constexpr double kSpinnerTop = 80;
    static constexpr double kDefaultBadgeRowHeight = 130;
    static constexpr const char* kInAppBadgeCellIdentifier = "inAppBadgeCell";  // the badge row's reuse id
    static constexpr unsigned kMailApp = 0;
    // The store keys.
    static constexpr const char* kGreeting = "MSG9Greeting";
    static constexpr const char* kWhenOutCopyRecipient = "WhenOutCopyRecipient";
    static constexpr const char* kWhenOutCopyIncludeInternet = "WhenOutCopyIncludeInternetMessages";
    static constexpr const char* kAlwaysCopyRecipient = "AlwaysCopyRecipient";
    static constexpr const char* kSettingsReceived = "SettingsReceived";
    static constexpr const char* kEmailModeEnabled = "EmailModeEnabled";
    static constexpr const char* kDefaultsToBcc = "DefaultsToBcc";
    static constexpr const char* kExpnTortureEnabled = "ExpnTortureEnabled";
    static constexpr const char* kAutoFwdRestricted = "AutoFwdRestricted";
    static constexpr const char* kDefaultsToBccLastCompose = "DefaultsToBccLastCompose";
    static constexpr const char* kEmailModeEnabledLastCompose = "EmailModeEnabledLastCompose";
    static constexpr const char* kDownloadContent = "DownloadContent";
    static constexpr const char* kDownloadOnDemand = "OnDemand";

    using Clock = std::function<std::int64_t()>;

    static std::shared_ptr<F2MessageSettingsSynchronizer> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                              TransactionManager* transactionManager,
                                                                              const std::shared_ptr<F2SettingsStore>& settingsStore,
                                                                              Clock clock = {});
    F2MessageSettingsSynchronizer(const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2SettingsStore>& settingsStore,
                                  Clock clock);
    ~F2MessageSettingsSynchronizer() override;

    // --- Refresh: the four fetches (greeting, copy-when-out, always-copy, compose settings).
    void refreshSettings();
    // Only when the last refresh through here is more than a day old.
    void refreshIfNeeded();
    void runningStateDidStart() override { refreshIfNeeded(); }

    // --- Listeners (weak; a listener gone is skipped and forgotten).
    void addListener(const std::shared_ptr<F2MessageSettingsListenerProtocol>& listener);
    void removeListener(const F2MessageSettingsListenerProtocol* listener);

    // --- Reading.
    std::string msg9Greeting() const;
    bool shouldBackgroundDownloadContent() const;
    void setBackgroundDownloadingFlag();

    // --- Updates.
    void updateWhenOutCopySettings(const std::shared_ptr<MessageUser>& recipient, bool includeInternetMessages) override;
    void updateAlwaysCopySettings(const std::vector<std::shared_ptr<MessageUser>>& recipients) override;
    // Both always answer NO: the store takes the greeting only once the server confirms it.
    bool willChangeGreeting(platform::ui::ViewController& screen, const std::string& text);
    bool willChangeGreetingFromEditor(const std::shared_ptr<platform::ui::ViewController>& editor, const std::string& text);
    // The handler of every answer (main thread).
    void responseCallback(MSG::MSGSettings::ResponseType type, bool success);

    bool isUpdatePending() const;
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& activityIndicatorView() const { return activityIndicatorView_; }
    std::shared_ptr<platform::ui::ViewController> pendingViewController() const { return pendingViewController_.lock(); }
    void setPendingViewController(const std::shared_ptr<platform::ui::ViewController>& screen) { pendingViewController_ = screen; }
    void setMsgSettingsTableView(const std::shared_ptr<F2TableView>& tableView) { msgSettingsTableView_ = tableView; }
    const std::shared_ptr<MSG::MSGSettings>& msgSettings() const { return msgSettings_; }

    const Selectors& settingsSelectors() const override { return selectors_; }

private:
    void makeSelectors();
    void startSpinnerAndTimer(const std::shared_ptr<platform::ui::View>& view);
    void stopSpinnerAndTimer();
    void requestTimedOut();
    void setBarButtonsEnabled(bool enabled);
    std::weak_ptr<F2MessageSettingsSynchronizer> weakSelf();
    void notifyListeners(void (F2MessageSettingsListenerProtocol::*method)());
    void storeOutCopy();
    void storeAutoForward();
    void pushScreen(platform::ui::ViewController& from, const std::shared_ptr<platform::ui::ViewController>& screen);

    std::weak_ptr<F2UserContext> userContext_;
    std::weak_ptr<F2SettingsStore> settingsStore_;
    std::shared_ptr<MSG::MSGSettings> msgSettings_;
    Clock clock_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> activityIndicatorView_;
    std::shared_ptr<platform::Timer> requestTimer_;
    std::weak_ptr<platform::ui::ViewController> pendingViewController_;
    std::weak_ptr<F2TableView> msgSettingsTableView_;
    mutable std::mutex listenersMutex_;  // guards listeners_
    std::vector<std::weak_ptr<F2MessageSettingsListenerProtocol>> listeners_;
    std::int64_t lastRefresh_ = 0;
    Selectors selectors_;
};
