/*
 * Decides when a person who has not logged in with a V-Fob must be reminded to do so, and leads
 * them through dialogs that end in a log-out or a postponement. A trigger uses the stored policy
 * while it is fresh, or else requests a new one; the reply is unpacked into user defaults and then
 * checked against the clock. Dates and intervals live in user defaults, so the schedule outlasts a
 * restart. The flag m_currentlyShowingDialog, guarded by m_lock, spans the whole chain of reminder
 * dialogs, not just one alert, so every way out of the chain has to clear it.
 */
#include "src/startup/screens/F2VFobAuthCheck.h"

#include <cmath>
#include <optional>
#include <utility>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/UserDefaults.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/startup/screens/F2VFobAuthCheckDelegate.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"

namespace {

// Indexed by the numeric value of DateEvent, so the order here must follow the enum. Slot 0 is a
// filler, as the valid events run from 1 to 4. The strings are the names under which values are
// already saved; changing one orphans the stored value.
constexpr const char* kDateKeys[] = {"", "F2VFobAuthCheck-VFob", "F2VFobAuthCheck-VFobDialog", "F2VFobAuthCheck-TarvodFPing",
                                     "F2VFobAuthCheck-TarvodPing"};
// Indexed by IntervalEvent in the same way, but starting at 0 with no filler.
constexpr const char* kIntervalKeys[] = {"F2VFobAuthCheck-TarvodInterval", "F2VFobAuthCheck-TarvodPromptInterval",
                                         "F2VFobAuthCheck-TarvodDeadlineInterval"};

const std::string kWarning = "WARNING: If you continue, you must present a V-Fob token before you can use the app.";

platform::UserDefaults& defaults() { return platform::UserDefaults::standard(); }

}  // namespace

std::string F2VFobAuthCheck::keyForDateEvent(DateEvent event) {
    int index = static_cast<int>(event);
    // A value outside the table gives an empty key instead of reading past the array.
    return index >= 1 && index <= 4 ? kDateKeys[index] : std::string();
}

std::string F2VFobAuthCheck::keyForIntervalEvent(IntervalEvent event) {
    int index = static_cast<int>(event);
    return index >= 0 && index <= 2 ? kIntervalKeys[index] : std::string();
}

std::shared_ptr<F2VFobAuthCheck> F2VFobAuthCheck::create(std::weak_ptr<F2VFobAuthCheckDelegate> delegate,
                                                         std::shared_ptr<TarvoTransport> transport) {
    return std::make_shared<F2VFobAuthCheck>(std::move(delegate), std::move(transport));
}

F2VFobAuthCheck::F2VFobAuthCheck(std::weak_ptr<F2VFobAuthCheckDelegate> delegate, std::shared_ptr<TarvoTransport> transport)
    : m_delegate(std::move(delegate)), m_transport(std::move(transport)) {}

F2VFobAuthCheck::~F2VFobAuthCheck() = default;

void F2VFobAuthCheck::removeAllKeys() {
    // Starts at 1 to pass over the filler slot.
    for (int event = 1; event <= 4; ++event) defaults().remove(kDateKeys[event]);
    for (const char* key : kIntervalKeys) defaults().remove(key);
    defaults().remove(kPromptingKey);
    defaults().synchronize();
}

void F2VFobAuthCheck::userDidChange() {
    // Without a login date, displayLoginWarningIfRequired no longer returns early, so the new user
    // can be reminded. The policy, its intervals and the reminder dates are kept.
    removeEventForKey(keyForDateEvent(DateEvent::VFobLogin));
}

// --- The user-defaults store.

std::optional<platform::Date> F2VFobAuthCheck::eventDateForKey(const std::string& key) {
    platform::Value value = defaults().object(key);
    // A stored value of another type counts as no date.
    if (const platform::Date* date = value.date()) return *date;
    return std::nullopt;
}

double F2VFobAuthCheck::eventIntervalForKey(const std::string& key) {
    // The fallback of 0 makes an interval that was never saved elapse at once: with no check
    // interval, the last reply is already stale and a new request goes out.
    return defaults().object(key).doubleValue(0);
}

void F2VFobAuthCheck::saveDate(platform::Date date, const std::string& key) {
    defaults().set(key, platform::Value(date));
    defaults().synchronize();
}

void F2VFobAuthCheck::saveCurrentDateForKey(const std::string& key) {
    saveDate(platform::Date::now(), key);
}

void F2VFobAuthCheck::saveInterval(double interval, const std::string& key) {
    defaults().set(key, platform::Value(interval));
    defaults().synchronize();
}

void F2VFobAuthCheck::removeEventForKey(const std::string& key) {
    defaults().remove(key);
    defaults().synchronize();
}

bool F2VFobAuthCheck::vfobPromptingEnabled() {
    return defaults().boolValue(kPromptingKey);
}

void F2VFobAuthCheck::setVfobPromptingEnabled(bool enabled) {
    defaults().set(kPromptingKey, platform::Value(enabled));
    defaults().synchronize();
}

bool F2VFobAuthCheck::currentlyShowingDialog() const {
    std::lock_guard guard(m_lock);
    return m_currentlyShowingDialog;
}

// --- Triggers.

void F2VFobAuthCheck::displayWarningIfRequired() {
    displayLoginWarningIfRequired();
}

void F2VFobAuthCheck::userDidVFobLogin() {
    // From now on this date silences displayLoginWarningIfRequired, until userDidChange or
    // removeAllKeys deletes it.
    saveCurrentDateForKey(keyForDateEvent(DateEvent::VFobLogin));
}

void F2VFobAuthCheck::showReauthenticateDialog() {
    // Opened at the person's own wish, so it passes by the policy, the intervals and the showing
    // flag.
    showMainVFobAuthenticationDialog({}, true);
}

void F2VFobAuthCheck::displayLoginWarningIfRequired() {
    // The mere presence of a V-Fob login date ends the matter; its age is not looked at.
    if (eventDateForKey(keyForDateEvent(DateEvent::VFobLogin))) return;
    platform::Date now = platform::Date::now();
    auto lastReply = eventDateForKey(keyForDateEvent(DateEvent::LastPolicyReply));
    // The stored policy is reused until the check interval has run out. With a reply dated 10:00
    // and an interval of 3600, a call at 10:30 uses it and a call at 11:00 sends a request. A
    // reply date in the future, as after the clock was set back, is not relied on; otherwise the
    // policy could stay unrefreshed for a long time.
    if (lastReply && *lastReply <= now &&
        lastReply->addingTimeInterval(eventIntervalForKey(keyForIntervalEvent(IntervalEvent::Check))) > now) {
        checkIntervalsAndDisplayIfRequired();
        return;
    }
    sendPolicyRequest();
}

void F2VFobAuthCheck::sendPolicyRequest() {
    std::string body = platform::JsonSerialization::write(
        platform::Value::dictionary({{"promptForVfob", platform::Value::dictionary()}}));
    platform::Data request(body.begin(), body.end());
    platform::Date requestDate = platform::Date::now();
    // The callbacks hold only a weak reference, so a pending request does not keep this object
    // alive and a reply that arrives after its end is dropped.
    std::weak_ptr<F2VFobAuthCheck> weakSelf = weak_from_this();
    auto onReply = [weakSelf, requestDate](const platform::Data& reply) {
        auto self = weakSelf.lock();
        if (!self) return;
        self->unpackTarvodResponseData(reply, requestDate);
        self->checkIntervalsAndDisplayIfRequired();
    };
    // A sender that has been set takes the place of the transport. It passes back only the reply,
    // which is why the request time is captured above; the transport supplies its own.
    if (m_requestSender) {
        m_requestSender(request, std::move(onReply));
        return;
    }
    // With neither a sender nor a transport nothing is asked, and the stored policy stays as it
    // is.
    if (!m_transport) return;
    m_transport->enqueueRequestForAppId(
        kPolicyApplicationId, 0, std::move(request),
        [weakSelf](std::int32_t, const platform::Data&, const platform::Data& reply, platform::Date requestTime) {
            if (auto self = weakSelf.lock()) {
                self->unpackTarvodResponseData(reply, requestTime);
                self->checkIntervalsAndDisplayIfRequired();
            }
        },
        [](std::int32_t, const platform::Data&, int code) {
            // A failure saves no reply date, so a later trigger still finds the policy stale and
            // asks again.
            KXLOG_INFO(KXConsoleCategory::AUTH, "V-Fob policy request failed: %d", code);
        });
}

// --- Taking a reply in and deciding.

void F2VFobAuthCheck::unpackTarvodResponseData(const platform::Data& data, platform::Date requestDate) {
    // Each early return below leaves the stored policy untouched. The callers run
    // checkIntervalsAndDisplayIfRequired regardless, so after a bad reply the decision rests on
    // the policy saved before.
    std::optional<platform::Value> parsed;
    try {
        parsed = platform::JsonSerialization::parse(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    } catch (const platform::JsonError& e) {
        KXLOG_ERROR(KXConsoleCategory::AUTH, "Error decoding tarvodpull repsonse: %s", e.what());
        return;
    }
    // Valid JSON may also be an array or a plain value, while the lookups below need an object.
    if (!parsed->isDictionary()) {
        KXLOG_ERROR(KXConsoleCategory::AUTH, "Error decoding tarvodpull repsonse: %s", "not a JSON object");
        return;
    }
    // Tested before the policy, so a reply that carries both counts as an error.
    if (const platform::Value* error = parsed->find("errorResponse")) {
        KXLOG_ERROR(KXConsoleCategory::AUTH, "Error with tarvodpull repsonse: %d - %s", static_cast<int>((*error)["code"].intValue()),
                    (*error)["message"].stringValue().c_str());
        return;
    }
    const platform::Value* policy = parsed->find("promptForVfobResponse");
    if (!policy) {
        std::string names = "(";
        // Logs the names of the reply's members, not their values.
        for (const auto& [name, value] : parsed->asDictionary()) names += " " + name;
        names += " )";
        KXLOG_ERROR(KXConsoleCategory::AUTH, "Error with tarvodpull repsonse: %s", names.c_str());
        return;
    }

    // Held over all the writes, so that checkIntervalsAndDisplayIfRequired on another thread sees
    // the old policy or the new one, not a mixture.
    std::lock_guard guard(m_lock);
    bool enabled = (*policy)["enabled"].boolValue(false);
    // Must be read before the next line overwrites it; it tells whether prompting is being
    // switched on just now.
    bool wasEnabled = vfobPromptingEnabled();
    setVfobPromptingEnabled(enabled);
    // The time of the request, not of the reply's arrival, starts the check interval.
    saveDate(requestDate, keyForDateEvent(DateEvent::LastPolicyReply));
    saveInterval((*policy)["checkInterval"].doubleValue(0), keyForIntervalEvent(IntervalEvent::Check));
    if (enabled) {
        auto start = eventDateForKey(keyForDateEvent(DateEvent::PromptingStart));
        // The start is kept while prompting stays enabled, so that repeated replies do not push
        // the deadline back. With a start on day 0 and an expiry interval of 864000 seconds, a
        // reply on day 3 leaves the deadline at day 10. A new start is taken when there is none,
        // when it lies in the future, or when prompting was off before.
        if (!start || *start > platform::Date::now() || !wasEnabled)
            saveDate(requestDate, keyForDateEvent(DateEvent::PromptingStart));
        saveInterval((*policy)["promptInterval"].doubleValue(0), keyForIntervalEvent(IntervalEvent::Prompt));
        saveInterval((*policy)["expiryInterval"].doubleValue(0), keyForIntervalEvent(IntervalEvent::Deadline));
    } else {
        // Forgetting the last reminder lets the first check after prompting is enabled again show
        // the dialog at once. PromptingStart is left in place, but the next enabling reply
        // replaces it because wasEnabled is false by then.
        removeEventForKey(keyForDateEvent(DateEvent::LastReminder));
        removeEventForKey(keyForIntervalEvent(IntervalEvent::Prompt));
        removeEventForKey(keyForIntervalEvent(IntervalEvent::Deadline));
    }
}

void F2VFobAuthCheck::checkIntervalsAndDisplayIfRequired() {
    // Stays empty when no start date is stored; the dialog then names no time limit and offers no
    // postponement.
    std::optional<platform::Date> deadline;
    {
        std::lock_guard guard(m_lock);
        if (!vfobPromptingEnabled()) return;
        if (auto start = eventDateForKey(keyForDateEvent(DateEvent::PromptingStart)))
            deadline = start->addingTimeInterval(eventIntervalForKey(keyForIntervalEvent(IntervalEvent::Deadline)));
        platform::Date now = platform::Date::now();
        auto lastReminder = eventDateForKey(keyForDateEvent(DateEvent::LastReminder));
        // With no reminder yet, or one dated in the future, the tests below are skipped and the
        // dialog is shown.
        if (lastReminder && *lastReminder <= now) {
            // Before the deadline, reminders are spaced by the prompt interval: with 86400 seconds
            // and a last reminder on Monday at 09:00, a check on Monday evening stays quiet and
            // one on Tuesday at 09:01 shows the dialog. Once the deadline has passed, the spacing
            // no longer applies and every check gets through.
            bool deadlinePassed = deadline && *deadline < now;
            bool promptDue = lastReminder->addingTimeInterval(eventIntervalForKey(keyForIntervalEvent(IntervalEvent::Prompt))) < now;
            if (!deadlinePassed && !promptDue) return;
        }
    }
    // Called after the block has released m_lock, because the callee takes the same lock.
    actuallyDisplayVFobReminderDialogWithDeadline(deadline);
}

std::optional<std::string> F2VFobAuthCheck::daysLeftString(double secondsLeft) {
    // Written as a negation so that NaN is turned away together with zero and negative values,
    // before the conversion to an unsigned number.
    if (!(secondsLeft > 0)) return std::nullopt;
    // Part days are dropped: 50000 seconds give 0 and " today", 100000 give 1 and " within the
    // next day", 200000 give 2 and " within the next 2 days". The leading space lets the text
    // follow straight on the dialog's sentence.
    auto days = static_cast<unsigned long long>(std::floor(secondsLeft / 86400.0));
    if (days == 0) return std::string(" today");
    if (days == 1) return std::string(" within the next day");
    return " within the next " + std::to_string(days) + " days";
}

void F2VFobAuthCheck::actuallyDisplayVFobReminderDialogWithDeadline(std::optional<platform::Date> deadline) {
    {
        std::lock_guard guard(m_lock);
        // Test and set happen under one lock, so of two checks running at once only one opens a
        // dialog.
        if (m_currentlyShowingDialog) return;
        m_currentlyShowingDialog = true;
    }
    std::string daysLeft;
    // A missing deadline and one that has passed both end as an empty string, which the dialogs
    // read as "may not be postponed".
    if (deadline) daysLeft = daysLeftString(deadline->timeIntervalSince(platform::Date::now())).value_or("");
    auto self = shared_from_this();
    // The strong reference keeps this object alive until the main queue has run the work. The
    // reminder date is saved there too, just before the dialog appears.
    showOnMain([self, daysLeft] {
        self->userWillRecieveVFobReminderDialog();
        self->showMainVFobAuthenticationDialog(daysLeft, false);
    });
}

void F2VFobAuthCheck::showOnMain(std::function<void()> work) {
    if (platform::isMainThread()) {
        // On the main thread the work is finished when this returns; from another thread it is
        // only queued.
        work();
    } else {
        platform::dispatch::Queue::main()->async(std::move(work));
    }
}

void F2VFobAuthCheck::userWillRecieveVFobReminderDialog() {
    saveCurrentDateForKey(keyForDateEvent(DateEvent::LastReminder));
}

// --- Dialogs.

void F2VFobAuthCheck::showMainVFobAuthenticationDialog(const std::string& givenDaysLeft, bool userInitiated) {
    // daysLeft is both text and permission: a non-empty value ends the message with the time left
    // and adds the button for later. The person's own request clears it, so that dialog gets
    // Cancel instead. An automatic reminder with an empty value has neither button; it leaves only
    // the two token routes and Customer Support.
    std::string daysLeft = userInitiated ? std::string() : givenDaysLeft;
    auto alert = F2AlertView::alertViewWithTitle("Reauthenticate your session",
                                                 "Please re-authenticate your Kestrolan Professional session" + daysLeft + ".");
    // The button handlers own this object, so it lives at least as long as they do.
    auto self = shared_from_this();
    alert->addButtonWithTitle("I have my V-Fob available", [self, daysLeft, userInitiated] {
        self->showVFobAvailableDialog(daysLeft, userInitiated);
    });
    alert->addButtonWithTitle("I am logged in to a Terminal", [self, daysLeft, userInitiated] {
        self->showLoggedIntoTerminalDialog(daysLeft, userInitiated);
    });
    if (!daysLeft.empty()) {
        alert->addButtonWithTitle("Ask me again later", [self] { self->showUserDeferredVFobAuthenticationDialog(); });
    } else if (userInitiated) {
        // The empty handler is enough, since showReauthenticateDialog did not set the showing flag
        // and there is nothing to clear.
        alert->addButtonWithTitle("Cancel", {});
    }
    if (!userInitiated) {
        alert->addButtonWithTitle("Customer Support", [self, daysLeft] { self->showCustomerSupportScreen(daysLeft); });
    }
    alert->show();
}

namespace {

// Gives both token dialogs the same ways out. Continue logs the person out. Later appears while
// time is left; otherwise Back returns to the main dialog with the same arguments, so that it
// offers the same buttons as before.
void addFollowUpButtons(const std::shared_ptr<F2AlertView>& alert, const std::shared_ptr<F2VFobAuthCheck>& self,
                        const std::string& daysLeft, bool userInitiated) {
    alert->addButtonWithTitle("Continue", [self] { self->logoutUser(); });
    if (!daysLeft.empty()) {
        alert->addButtonWithTitle("Later", [self] { self->showUserDeferredVFobAuthenticationDialog(); });
    } else {
        alert->addButtonWithTitle("Back", [self, daysLeft, userInitiated] {
            self->showMainVFobAuthenticationDialog(daysLeft, userInitiated);
        });
    }
}

}  // namespace

void F2VFobAuthCheck::showVFobAvailableDialog(const std::string& daysLeft, bool userInitiated) {
    auto alert = F2AlertView::alertViewWithTitle(
        "I have my V-Fob available",
        "New V-Fobs: Swipe your finger.\n\nOlder V-Fobs: Press and hold the power button until the screen displays "
        "\"Token Mode\", then swipe.\n\n" + kWarning);
    // The instructions must be read before Continue is chosen, as that button logs out at once
    // without asking again.
    addFollowUpButtons(alert, shared_from_this(), daysLeft, userInitiated);
    alert->show();
}

void F2VFobAuthCheck::showLoggedIntoTerminalDialog(const std::string& daysLeft, bool userInitiated) {
    auto alert = F2AlertView::alertViewWithTitle(
        "I am logged in to a Terminal",
        "Please run {MOBI TOKEN<GO>} on the Terminal and generate a temporary V-Fob token. Enter this token in the "
        "\"V-Fob\" field on the next screen.\n\n" + kWarning);
    // The message speaks of the next screen because Continue goes through logoutUser, which asks
    // the delegate for the log-out.
    addFollowUpButtons(alert, shared_from_this(), daysLeft, userInitiated);
    alert->show();
}

void F2VFobAuthCheck::showUserDeferredVFobAuthenticationDialog() {
    auto alert = F2AlertView::alertViewWithTitle(
        "Reauthentication", "You can reauthenticate at any time by selecting \"Reauthenticate\" under the \"Info\" section.");
    auto self = shared_from_this();
    alert->addButtonWithTitle("OK", [self] {
        // The flag falls only when OK is tapped, so no second reminder can open over this alert.
        // The date saved when the reminder was shown then holds back the next one for the prompt
        // interval or until the deadline passes.
        std::lock_guard guard(self->m_lock);
        self->m_currentlyShowingDialog = false;
    });
    alert->show();
}

void F2VFobAuthCheck::showCustomerSupportScreen(const std::string& daysLeft) {
    auto self = shared_from_this();
    // The way back reopens the main dialog with the same daysLeft, so a visit to support neither
    // grants nor removes the choice to postpone. The showing flag stays set meanwhile.
    auto back = [self, daysLeft] { self->showMainVFobAuthenticationDialog(daysLeft, false); };
    if (m_customerSupportPresenter) {
        m_customerSupportPresenter(std::move(back));
    } else {
        // With no presenter the main dialog returns at once; otherwise the chain would end here
        // with the flag still set and block later reminders.
        back();
    }
}

void F2VFobAuthCheck::logoutUser() {
    {
        // The inner block ends the lock before the delegate is called, so the delegate's log-out
        // work does not run under it.
        std::lock_guard guard(m_lock);
        m_currentlyShowingDialog = false;
    }
    causeVFobLogout();
}

void F2VFobAuthCheck::causeVFobLogout() {
    // The delegate is held weakly; if it is gone, no log-out is requested, though the flag has
    // been cleared.
    if (auto delegate = m_delegate.lock()) delegate->vfobAuthCheckShouldLogoutUser(*this);
}
