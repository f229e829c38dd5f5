/*
 * Drives the re-authentication reminder through its whole life: the policy request, the decision
 * whether a reminder is due, the alerts, and the dates kept between triggers. The fixture catches
 * each policy request and holds its callback, so a test chooses when a reply arrives and what it
 * says. Time comes from the harness's virtual clock or is handed in as a date. The kept dates are
 * read through static functions of the check, so they can be inspected without going through the
 * instance that stored them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "src/startup/screens/F2VFobAuthCheck.h"
#include "src/startup/screens/F2VFobAuthCheckDelegate.h"
#include "testing/harness/ScreenHarness.h"

using testing_support::ScreenHarness;

namespace {

// Seconds in a day; the intervals in the policies and the clock steps are in seconds too.
constexpr double kDay = 86400;

// Counts the logouts the check asks for. The reference to the check is not needed, as the fixture
// has one check and one recorder.
struct LogoutRecorder : F2VFobAuthCheckDelegate {
    void vfobAuthCheckShouldLogoutUser(F2VFobAuthCheck&) override { ++logouts; }
    int logouts = 0;
};

// A check whose policy requests are kept so that the test answers them.
struct CheckFixture {
    // Must stay above check: members are initialised in the order they are declared, and the next
    // initialiser passes this pointer on.
    std::shared_ptr<LogoutRecorder> delegate = std::make_shared<LogoutRecorder>();
    // The transport is null because the constructor installs a request sender that takes the
    // requests instead.
    std::shared_ptr<F2VFobAuthCheck> check = F2VFobAuthCheck::create(delegate, nullptr);
    // Callbacks not yet answered, oldest first. Two triggers before any reply leave two entries
    // here.
    std::vector<std::function<void(const platform::Data&)>> pending;
    int requests = 0;

    // The sender captures this, so a fixture must not be copied or moved: the check would go on
    // writing to the old object. A request with another body fails the test but is still counted
    // and queued, because EXPECT does not return.
    CheckFixture() {
        check->setRequestSender([this](const platform::Data& request, std::function<void(const platform::Data&)> onReply) {
            EXPECT_EQ(std::string(request.begin(), request.end()), R"({"promptForVfob":{}})");
            ++requests;
            pending.push_back(std::move(onReply));
        });
    }
    // Answers the oldest open request. The callback is moved out and its entry erased before it
    // runs, so it may send a new request, which appends to pending, without disturbing the one
    // being answered. The ASSERT leaves only this function; the calling test carries on after the
    // failure.
    void reply(const std::string& json) {
        ASSERT_FALSE(pending.empty());
        auto onReply = std::move(pending.front());
        pending.erase(pending.begin());
        onReply(platform::Data(json.begin(), json.end()));
    }
    // Builds an enabled or disabled policy reply with its intervals in seconds. std::to_string
    // writes a double with six decimals, so 2.5 * kDay becomes 216000.000000, which is still a
    // valid JSON number.
    static std::string policy(bool enabled, double check, double prompt, double expiry) {
        return std::string(R"({"promptForVfobResponse":{"enabled":)") + (enabled ? "true" : "false") +
               ",\"checkInterval\":" + std::to_string(check) + ",\"promptInterval\":" + std::to_string(prompt) +
               ",\"expiryInterval\":" + std::to_string(expiry) + "}}";
    }
};

// Takes the last visible alert as the one in front, or null when none is up, so callers compare
// with nullptr before using it.
std::shared_ptr<platform::ui::AlertView> topAlert() {
    auto alerts = platform::ui::AlertView::visibleAlerts();
    return alerts.empty() ? nullptr : alerts.back();
}

std::vector<std::string> buttons(const platform::ui::AlertView& alert) {
    std::vector<std::string> titles;
    for (long i = 0; i < alert.numberOfButtons(); ++i) titles.push_back(alert.buttonTitleAtIndex(i));
    return titles;
}

// Empty when no date is kept for the event, which lets a test tell "not stored" from any date.
std::optional<platform::Date> stored(F2VFobAuthCheck::DateEvent event) {
    return F2VFobAuthCheck::eventDateForKey(F2VFobAuthCheck::keyForDateEvent(event));
}

}  // namespace

// Whole days are rounded down: 2.5 days gives 2, and 1.2 days gives 1, which is worded without a
// number. Anything above zero but under a day is "today", even a single second. At zero or below
// there is no text at all. The leading space is there because the text is appended to the
// reminder's sentence.
TEST(VFobAuthCheckTest, DaysLeftTexts) {
    struct Case {
        double seconds;
        std::optional<std::string> text;
    } cases[] = {
        {2.5 * kDay, " within the next 2 days"}, {1.2 * kDay, " within the next day"}, {5 * 3600, " today"},
        {1, " today"},                            {0, std::nullopt},                    {-10, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(F2VFobAuthCheck::daysLeftString(c.seconds), c.text) << c.seconds;
}

// Runs one check through a table of steps, so each step depends on the dates and intervals left by
// those before it. The steps cannot be reordered or run alone.
TEST(VFobAuthCheckTest, RemindersFollowThePolicyOnTheVirtualClock) {
    // Each step: clock moved on, trigger, optional reply; then requests so far and the reminder shown.
    struct Step {
        // Seconds since the previous step, not since the start.
        double advance;
        std::optional<std::string> reply;
        // A running total, so a step that expects no request repeats the number of the step
        // before.
        int requests;
        std::optional<std::string> message;  // none: no reminder
        std::vector<std::string> buttons;
    };
    const std::string main = "Please re-authenticate your Kestrolan Professional session";
    const std::vector<std::string> beforeDeadline{"I have my V-Fob available", "I am logged in to a Terminal", "Ask me again later",
                                                  "Customer Support"};
    const std::vector<std::string> afterDeadline{"I have my V-Fob available", "I am logged in to a Terminal", "Customer Support"};
    // The deadline is 216000 seconds after the first reply. The steps fall at about 0, 600, 87000,
    // 259800 and 259801 seconds. At 87000 there are 129000 left, about 1.49 days, hence "the next
    // day"; had the second reply restarted the period, the text would say 2 days. From 259800 on
    // the deadline has passed. The check interval of 0 in the fourth reply is what makes the last
    // step ask again after one second.
    std::vector<Step> steps{
        // Prompting on, deadline in 2.5 days: reminded at once with the days left.
        {0, CheckFixture::policy(true, 3600, kDay, 2.5 * kDay), 1, main + " within the next 2 days.", beforeDeadline},
        // Within the check interval the stored policy is used; the prompt interval has not passed.
        {600, std::nullopt, 1, std::nullopt, {}},
        // A day later: a new request (check interval passed), the deadline has not moved.
        {kDay, CheckFixture::policy(true, 3600, kDay, 2.5 * kDay), 2, main + " within the next day.", beforeDeadline},
        // Past the deadline: reminded at every trigger, with no way to put it off.
        {2 * kDay, CheckFixture::policy(true, 0, kDay, 2.5 * kDay), 3, main + ".", afterDeadline},
        {1, CheckFixture::policy(true, 0, kDay, 2.5 * kDay), 4, main + ".", afterDeadline},
    };
    // Declared before the fixture and so destroyed after it: the check goes away while the harness
    // still exists.
    ScreenHarness harness;
    CheckFixture fixture;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        harness.advance(step.advance);
        fixture.check->displayWarningIfRequired();
        // The trigger has to come first, since it is what puts a callback into pending. Where the
        // step has no reply, the decision rests on the stored policy alone.
        if (step.reply) fixture.reply(*step.reply);
        harness.pump();
        EXPECT_EQ(fixture.requests, step.requests) << "step " << i;
        auto alert = topAlert();
        if (!step.message) {
            EXPECT_EQ(alert, nullptr) << "step " << i;
            continue;
        }
        // An ASSERT here, because the following lines dereference the alert.
        ASSERT_NE(alert, nullptr) << "step " << i;
        EXPECT_EQ(alert->title(), "Reauthenticate your session");
        EXPECT_EQ(alert->message(), *step.message) << "step " << i;
        EXPECT_EQ(buttons(*alert), step.buttons) << "step " << i;
        if (i == 0) harness.savePng("vfob-reminder");
        // Putting it off (or, past the deadline, "Back" out of the V-Fob dialog and then the
        // support screen, which comes straight back here until it exists) keeps one reminder up.
        if (step.buttons.size() == 4) {
            // Putting the reminder off brings up a second alert, which has to be confirmed before
            // the screen is clear for the next step.
            harness.tapAlertButton("Ask me again later");
            ASSERT_NE(topAlert(), nullptr);
            EXPECT_EQ(topAlert()->title(), "Reauthentication");
            harness.tapAlertButton("OK");
        } else {
            harness.tapAlertButton("I have my V-Fob available");
            EXPECT_EQ(buttons(*topAlert()), (std::vector<std::string>{"Continue", "Back"}));
            harness.tapAlertButton("Back");
            harness.tapAlertButton("Customer Support");
            EXPECT_EQ(topAlert()->title(), "Reauthenticate your session");
            EXPECT_TRUE(fixture.check->currentlyShowingDialog());
            // The way out past the deadline. After "Continue" the check no longer counts as
            // showing a dialog, so the next trigger can put up a new reminder.
            harness.tapAlertButton("I am logged in to a Terminal");
            harness.tapAlertButton("Continue");
            EXPECT_FALSE(fixture.check->currentlyShowingDialog());
        }
        EXPECT_EQ(topAlert(), nullptr);
    }
    // One logout for each of the two steps past the deadline, which end with "Continue". Putting
    // the reminder off in steps 0 and 2 adds none.
    EXPECT_EQ(fixture.delegate->logouts, 2);
}

// Hands replies straight to the unpacking method with a chosen reply date, so days pass between
// replies without the clock being moved.
TEST(VFobAuthCheckTest, PromptingPeriodStartsOnceAndEndsWithADisabledReply) {
    ScreenHarness harness;
    CheckFixture fixture;
    platform::Date first = platform::Date::now();
    fixture.check->unpackTarvodResponseData(platform::Data{}, first);  // unreadable: nothing stored
    EXPECT_FALSE(stored(F2VFobAuthCheck::DateEvent::LastPolicyReply));
    std::string error = R"({"errorResponse":{"code":5,"message":"no"}})";
    // This reply is readable JSON but carries no policy. It must not count as the last policy
    // reply, because that date is what holds back the next request.
    fixture.check->unpackTarvodResponseData(platform::Data(error.begin(), error.end()), first);
    EXPECT_FALSE(stored(F2VFobAuthCheck::DateEvent::LastPolicyReply));

    auto take = [&](const std::string& json, platform::Date at) {
        fixture.check->unpackTarvodResponseData(platform::Data(json.begin(), json.end()), at);
    };
    take(CheckFixture::policy(true, 60, 3600, 7 * kDay), first);
    EXPECT_EQ(stored(F2VFobAuthCheck::DateEvent::PromptingStart), first);
    take(CheckFixture::policy(true, 60, 3600, 7 * kDay), first.addingTimeInterval(kDay));
    // A start moved to the second reply would push the deadline from day 7 to day 8, and repeated
    // replies would put it off without end.
    EXPECT_EQ(stored(F2VFobAuthCheck::DateEvent::PromptingStart), first) << "the deadline must not move";
    // The late reply to a request sent before the start: a start that is not in the future stays.
    take(CheckFixture::policy(true, 60, 3600, 7 * kDay), first.addingTimeInterval(-10));
    // The kept start is 10 seconds later than the date handed in here, and it still stands.
    EXPECT_EQ(stored(F2VFobAuthCheck::DateEvent::PromptingStart), first) << "a late reply must not move the deadline";

    // Stored by hand, as no reminder was shown in this test, so that the disabled reply has
    // something to remove.
    F2VFobAuthCheck::saveDate(first, F2VFobAuthCheck::keyForDateEvent(F2VFobAuthCheck::DateEvent::LastReminder));
    take(CheckFixture::policy(false, 60, 0, 0), first.addingTimeInterval(2 * kDay));
    EXPECT_FALSE(F2VFobAuthCheck::vfobPromptingEnabled());
    EXPECT_FALSE(stored(F2VFobAuthCheck::DateEvent::LastReminder));
    // Reads 0 after the disabled reply, which also carries an expiry of 0.
    EXPECT_EQ(F2VFobAuthCheck::eventIntervalForKey(F2VFobAuthCheck::keyForIntervalEvent(F2VFobAuthCheck::IntervalEvent::Deadline)), 0);

    platform::Date again = first.addingTimeInterval(3 * kDay);
    take(CheckFixture::policy(true, 60, 3600, 7 * kDay), again);
    // The disabled reply closed the first period, so this start is taken afresh and the deadline
    // counts from day 3, ending on day 10 instead of day 7.
    EXPECT_EQ(stored(F2VFobAuthCheck::DateEvent::PromptingStart), again) << "a new prompting period";
}

// Both triggers come before any reply, so two requests are open and each reply leads to its own
// decision. The second must notice the reminder that is already up.
TEST(VFobAuthCheckTest, TwoTriggersShowOneReminder) {
    ScreenHarness harness;
    CheckFixture fixture;
    fixture.check->displayWarningIfRequired();
    fixture.check->displayWarningIfRequired();
    // No prompt interval: the second decision finds a reminder due, but one is already up.
    fixture.reply(CheckFixture::policy(true, 3600, 0, 3 * kDay));
    harness.advance(1);
    fixture.reply(CheckFixture::policy(true, 3600, 0, 3 * kDay));
    harness.pump();
    // With a prompt interval of 0 the time since the last reminder cannot hold the second one
    // back; only the open dialog can.
    EXPECT_EQ(platform::ui::AlertView::visibleAlerts().size(), 1u);
    harness.tapAlertButton("Ask me again later");
    harness.tapAlertButton("OK");
}

// A recorded V-Fob login stops the check before it asks for a policy, so the first trigger leaves
// nothing to answer. The record belongs to the user who made it and must not silence the next one.
TEST(VFobAuthCheckTest, AVFobLoginSilencesOnlyItsOwnUser) {
    ScreenHarness harness;
    CheckFixture fixture;
    fixture.check->userDidVFobLogin();
    fixture.check->displayWarningIfRequired();
    EXPECT_EQ(fixture.requests, 0);

    // Another user signs in on the device: the record goes, the policy is asked again.
    F2VFobAuthCheck::userDidChange();
    fixture.check->displayWarningIfRequired();
    EXPECT_EQ(fixture.requests, 1);
    fixture.reply(CheckFixture::policy(true, 3600, kDay, 3 * kDay));
    harness.pump();
    ASSERT_NE(topAlert(), nullptr);
    harness.tapAlertButton("Ask me again later");
    harness.tapAlertButton("OK");

    // Covers the four dates and the prompting flag. The reminder just put off has left some of
    // them stored, so the removal has something to act on.
    F2VFobAuthCheck::removeAllKeys();
    for (auto event : {F2VFobAuthCheck::DateEvent::VFobLogin, F2VFobAuthCheck::DateEvent::LastReminder,
                       F2VFobAuthCheck::DateEvent::PromptingStart, F2VFobAuthCheck::DateEvent::LastPolicyReply})
        EXPECT_FALSE(stored(event));
    // Asks for the raw object, since a flag stored as false would look the same as a removed one
    // through a boolean getter.
    EXPECT_TRUE(platform::UserDefaults::standard().object(F2VFobAuthCheck::kPromptingKey).isNull());
}

// Opened on request rather than by a policy: no reply is given, so the message has no days left.
// "Cancel" takes the place of putting it off and of customer support. The alert is read without a
// pump, so it must be up when the call returns.
TEST(VFobAuthCheckTest, ReauthenticateFromInfoEndsWithCancel) {
    ScreenHarness harness;
    CheckFixture fixture;
    fixture.check->showReauthenticateDialog();
    auto alert = topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), "Please re-authenticate your Kestrolan Professional session.");
    EXPECT_EQ(buttons(*alert), (std::vector<std::string>{"I have my V-Fob available", "I am logged in to a Terminal", "Cancel"}));
    harness.tapAlertButton("Cancel");
    EXPECT_EQ(topAlert(), nullptr);
    EXPECT_FALSE(fixture.check->currentlyShowingDialog());
}
