#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

class F2VFobAuthCheckDelegate;
class TarvoTransport;

// Carries out the gateway's policy that makes users who have not yet logged in with their V-Fob
// on this device do so by a deadline. The policy (application id 313) says whether prompting is
// on and gives three intervals: how long the answer stays valid, how often to remind, and how
// long after the start of prompting the deadline falls. Values and event times live in the user
// defaults and outlive the check, log-offs and restarts; `removeAllKeys` is the one way to clear
// them all. Once a V-Fob login is recorded the check is silent; the record belongs to the user
// who made it and is removed when the user changes (`userDidChange`), so it never silences the
// check of a later user.
//
// Replies arrive on a transport queue, where they are taken in and the decision runs; stored
// values and the one-reminder-at-a-time flag are guarded by the check's lock. Dialogs show on the
// main thread.
class F2VFobAuthCheck : public std::enable_shared_from_this<F2VFobAuthCheck> {
public:
    static constexpr std::int32_t kPolicyApplicationId = 313;

    enum class DateEvent { VFobLogin = 1, LastReminder = 2, PromptingStart = 3, LastPolicyReply = 4 };
    enum class IntervalEvent { Check = 0, Prompt = 1, Deadline = 2 };
    static std::string keyForDateEvent(DateEvent event);
    static std::string keyForIntervalEvent(IntervalEvent event);
    static constexpr const char* kPromptingKey = "F2VFobAuthCheck-VFobPrompting";

    // Sends a policy request and hands the reply's data (or nothing, on a transport failure) to
    // the callback. The default sends it on the transport.
    using RequestSender = std::function<void(const platform::Data& request, std::function<void(const platform::Data& reply)> onReply)>;
    // Shows the customer-support screen over the application and calls `onDismiss` once it has
    // gone. Filled by the owner of that screen; until then the main dialog comes straight back.
    using CustomerSupportPresenter = std::function<void(std::function<void()> onDismiss)>;

    static std::shared_ptr<F2VFobAuthCheck> create(std::weak_ptr<F2VFobAuthCheckDelegate> delegate,
                                                   std::shared_ptr<TarvoTransport> transport);
    F2VFobAuthCheck(std::weak_ptr<F2VFobAuthCheckDelegate> delegate, std::shared_ptr<TarvoTransport> transport);
    ~F2VFobAuthCheck();

    // Removes every key of the check from the standard user defaults.
    static void removeAllKeys();
    // The user of the device changed (log-off with wipe, or a login as another user): the
    // previous user's V-Fob login no longer counts.
    static void userDidChange();

    // The entry point: sends the policy request or uses the stored policy, then reminds if due.
    void displayWarningIfRequired();
    // Records a login with a V-Fob code now.
    void userDidVFobLogin();
    // The main dialog asked for from the Info screen (ends with "Cancel").
    void showReauthenticateDialog();

    void unpackTarvodResponseData(const platform::Data& data, platform::Date requestDate);
    void checkIntervalsAndDisplayIfRequired();
    void actuallyDisplayVFobReminderDialogWithDeadline(std::optional<platform::Date> deadline);
    // " within the next %u days", " within the next day", " today", or none once the deadline has
    // passed (seconds left 0 or less).
    static std::optional<std::string> daysLeftString(double secondsLeft);

    void showMainVFobAuthenticationDialog(const std::string& daysLeft, bool userInitiated);
    void showVFobAvailableDialog(const std::string& daysLeft, bool userInitiated);
    void showLoggedIntoTerminalDialog(const std::string& daysLeft, bool userInitiated);
    void showUserDeferredVFobAuthenticationDialog();
    void showCustomerSupportScreen(const std::string& daysLeft);
    void logoutUser();
    void causeVFobLogout();
    void userWillRecieveVFobReminderDialog();

    // The user-defaults store.
    static std::optional<platform::Date> eventDateForKey(const std::string& key);
    static double eventIntervalForKey(const std::string& key);
    static void saveDate(platform::Date date, const std::string& key);
    static void saveCurrentDateForKey(const std::string& key);
    static void saveInterval(double interval, const std::string& key);
    static void removeEventForKey(const std::string& key);
    static bool vfobPromptingEnabled();
    static void setVfobPromptingEnabled(bool enabled);

    std::shared_ptr<F2VFobAuthCheckDelegate> delegate() const { return m_delegate.lock(); }
    const std::shared_ptr<TarvoTransport>& transport() const { return m_transport; }
    bool currentlyShowingDialog() const;
    void setRequestSender(RequestSender sender) { m_requestSender = std::move(sender); }
    void setCustomerSupportPresenter(CustomerSupportPresenter presenter) { m_customerSupportPresenter = std::move(presenter); }

private:
    void displayLoginWarningIfRequired();
    void sendPolicyRequest();
    void showOnMain(std::function<void()> work);

    std::weak_ptr<F2VFobAuthCheckDelegate> m_delegate;
    std::shared_ptr<TarvoTransport> m_transport;
    RequestSender m_requestSender;
    CustomerSupportPresenter m_customerSupportPresenter;
    mutable std::recursive_mutex m_lock;  // stored policy values and m_currentlyShowingDialog
    bool m_currentlyShowingDialog = false;
};
