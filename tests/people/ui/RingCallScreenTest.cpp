// The RING call screen on phone and pad against the test gateway: from the call-from numbers to
// "Connecting...", "Connected", "End Call" and "Disconnected"; the call-from list; the status
// time-outs (before any good status, and 30 s against 61 s after one).
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/people/API/Ring/Requests/F2RingQuery.h"
#include "src/people/Model/Ring/F2RingOptionList.h"
#include "src/people/ui/ViewControllers/Ring/F2RingCallFromViewController.h"
#include "src/people/ui/ViewControllers/Ring/F2RingCallViewController.h"
#include "src/people/ui/ViewControllers/Ring/F2RingSetExtensionViewController.h"
#include "platform/foundation/JsonSerialization.h"
#include "platform/ui/TextField.h"
#include "src/people/ui/ViewControllers/Ring/F2RingCustomTieExtensionTextField.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/navigation/F2ModalNavigationController.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "testing/gateway/QueueServices.h"
#include "testing/gateway/mail/MailServices.h"
#include "testing/gateway/people/PeopleServices.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace {

using testing_support::ScreenHarness;

// Drives the call screen end to end: SetUp() logs in to a gateway with queue, mail and people
// services, open() shows the screen on that context or another, and the tests then tap, move the
// clock and read labels, buttons and alerts. The phone system's answers come through polling, so a
// step that waits for a call state goes through pollUntil(), which advances the harness clock,
// while plain runUntil() waits for work that is already due. The pad fixture changes only the
// device options, and both devices share one call scenario. The status time-outs are tested twice,
// by calling the screen's callbacks directly and by making the gateway refuse the polls of a real
// call.
class RingCallScreenTest : public transport_test::GatewayScenario {
protected:
    static constexpr std::int64_t kOwner = 4242;
    virtual ScreenHarness::Options deviceOptions() const { return ScreenHarness::Options::phone(); }
    std::string idiom() const { return deviceOptions().idiom == platform::Device::Idiom::Pad ? "pad" : "phone"; }

    void SetUp() override {
        auto options = deviceOptions();
        options.start = platform::Date{static_cast<double>(std::time(nullptr))};
        // The harness comes before the gateway scenario and is released after it in TearDown(), so
        // its clock and run loop are there for as long as the services are.
        harness_ = std::make_unique<ScreenHarness>(options);
        GatewayScenario::SetUp();
        queues_ = testgateway::QueueServices::install(*gateway_);
        mail_ = testgateway::MailServices::install(*gateway_, queues_);
        mail_->addDemoData();
        people_ = testgateway::PeopleServices::install(*gateway_, mail_);
        // A failed login returns from SetUp() here with owner_ and context_ still null. The test
        // body is then skipped but TearDown() still runs, so it may only do what works on empty
        // pointers.
        ASSERT_TRUE(login());
        owner_ = KXATarvoManager::create(kOwner, kUser, transport_);
        context_ = F2UserContext::create({.transport = transport_, .tarvoManager = owner_});
    }
    void TearDown() override {
        // Released from user to used: the context was built from owner_, and owner_ from the
        // scenario's transport, which goes down last of these.
        screen_.reset();
        context_.reset();
        // What was stored under owner 4242 would otherwise be found by the next test, which logs
        // in with the same id.
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
        owner_.reset();
        GatewayScenario::TearDown();
        // The predicate never holds, so this turns the run loop for the full 0.1 s and lets work
        // that is already queued finish while the harness still exists.
        harness_->runUntil([] { return false; }, 0.1);
        // Alerts are kept for the whole process, not per screen. One left open here would upset
        // the next test that expects none, or exactly one.
        platform::ui::AlertView::cancelAll();
        harness_.reset();
    }
    // Takes the context as an argument so that a test can open the screen on one without a
    // transport.
    void open(const std::shared_ptr<F2UserContext>& context) {
        screen_ = F2RingCallViewController::initWithUserContext(context, "+44-20-7946-0000", "VEVOVU");
        navigation_ = F2ModalNavigationController::create(screen_);
        if (deviceOptions().idiom == platform::Device::Idiom::Pad) {
            // As the phone-number handler opens it: a form sheet over the screen a number was on.
            presenter_ = platform::ui::ViewController::create();
            // The presenter has to be on screen before it can present the sheet over itself.
            harness_->show(presenter_);
            navigation_->setModalPresentationStyle(platform::ui::ModalPresentationStyle::FormSheet);
            presenter_->presentViewController(navigation_, true);
        } else {
            harness_->show(std::static_pointer_cast<platform::ui::ViewController>(navigation_));
        }
        harness_->pump();
    }
    // Moves the clock a second at a time (the poller's 2 s) until `pred` holds.
    bool pollUntil(const std::function<bool()>& pred) {
        // At most 40 rounds, so up to 40 s of clock time or about 20 polls. Each round moves the
        // clock to make a poll due, then turns the run loop for up to 0.3 s so that its answer can
        // arrive. If the predicate already holds, the clock does not move at all.
        for (int i = 0; i < 40 && !pred(); ++i) {
            harness_->advance(1);
            harness_->runUntil(pred, 0.3);
        }
        return pred();
    }
    std::string status() const { return screen_->statusLabel()->text(); }

    std::unique_ptr<ScreenHarness> harness_;
    std::shared_ptr<testgateway::QueueServices> queues_;
    std::shared_ptr<testgateway::MailServices> mail_;
    std::shared_ptr<testgateway::PeopleServices> people_;
    std::shared_ptr<KXATarvoManager> owner_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<F2RingCallViewController> screen_;
    std::shared_ptr<platform::ui::NavigationController> navigation_;
    std::shared_ptr<platform::ui::ViewController> presenter_;
};

// idiom() and open() read deviceOptions() through the virtual call, so this one override also
// selects the form sheet and the "pad" suffix of the saved pictures.
class RingCallScreenPadTest : public RingCallScreenTest {
protected:
    ScreenHarness::Options deviceOptions() const override { return ScreenHarness::Options::pad(); }
};

// A free function cannot reach the fixture's protected members, so the harness, the screen and
// pollUntil are handed in. A failed ASSERT returns only from this function, so callers should not
// add steps after it that rely on its success.
void placeAndEndACall(RingCallScreenTest& t, ScreenHarness& harness, F2RingCallViewController& screen, const std::string& idiom,
                      const std::function<bool(const std::function<bool()>&)>& pollUntil) {
    // The numbers arrive asynchronously. Tapping "Place Call" before there is a selection would
    // end in the "Invalid numbers." alert instead of a call.
    ASSERT_TRUE(harness.runUntil([&] { return screen.fromList() && screen.fromList()->selection(); }));
    harness.pump();
    harness.savePng("people-ring-call-ready-" + idiom);
    // Laid out from the screen's own view, whatever size its sheet gives it.
    const auto bounds = screen.view()->bounds();
    // Both buttons are checked although only one of them is offered at a time, since a hidden
    // button keeps its frame. In a view 320 points wide, for example, each must be centred on 160.
    for (const auto& button : {screen.placeCallButton(), screen.endCallButton()}) {
        const auto frame = button->frame();
        EXPECT_DOUBLE_EQ(frame.midX(), bounds.width() / 2);
        EXPECT_LE(frame.maxY(), bounds.height());
    }
    EXPECT_DOUBLE_EQ(screen.statusLabel()->frame().midX(), bounds.width() / 2);
    harness.tap("Place Call");
    // Waits for any text, not for "Connecting..." itself, so that a screen that begins with
    // another status fails on the next line.
    ASSERT_TRUE(pollUntil([&] { return !screen.statusLabel()->text().empty(); }));
    EXPECT_EQ(screen.statusLabel()->text(), "Connecting...");
    EXPECT_TRUE(screen.placeCallButton()->isHidden());
    harness.savePng("people-ring-call-connecting-" + idiom);
    ASSERT_TRUE(pollUntil([&] { return screen.statusLabel()->text() == "Connected"; }));
    harness.savePng("people-ring-call-connected-" + idiom);
    harness.tap("End Call");
    // The guid is cleared before the phone system confirms the end of the call. pollUntil() is
    // avoided here because its clock steps could bring in "Disconnected" before the check that End
    // Call is still showing.
    ASSERT_TRUE(harness.runUntil([&] { return !screen.currentCallGuid(); }));
    EXPECT_FALSE(screen.endCallButton()->isHidden());  // until the phone system says so
    ASSERT_TRUE(pollUntil([&] { return screen.statusLabel()->text() == "Disconnected"; }));
    EXPECT_FALSE(screen.placeCallButton()->isHidden());
    EXPECT_TRUE(screen.endCallButton()->isHidden());
    harness.savePng("people-ring-call-disconnected-" + idiom);
    (void)t;
}

TEST_F(RingCallScreenTest, PlacesFollowsAndEndsACall) {
    open(context_);
    placeAndEndACall(*this, *harness_, *screen_, idiom(), [this](const std::function<bool()>& p) { return pollUntil(p); });
}

TEST_F(RingCallScreenPadTest, PlacesFollowsAndEndsACall) {
    open(context_);
    placeAndEndACall(*this, *harness_, *screen_, idiom(), [this](const std::function<bool()>& p) { return pollUntil(p); });
}

TEST_F(RingCallScreenTest, TheCallFromListChangesTheNumberCalledFrom) {
    open(context_);
    ASSERT_TRUE(harness_->runUntil([&] { return screen_->fromList() && screen_->fromList()->selection(); }));
    harness_->pump();
    EXPECT_EQ(screen_->fromList()->selection()->type(), "Mobile");  // the phone system's choice
    harness_->tap(platform::ui::input::ViewQuery::id("kxat.ring.from"));
    // Gives the push a second of clock time to complete before the top controller is read.
    harness_->advance(1);
    ASSERT_TRUE(std::dynamic_pointer_cast<F2RingCallFromViewController>(navigation_->topViewController()));
    harness_->savePng("people-ring-call-from-phone");
    harness_->tap("Desk");
    // The choice is already in the screen's own list while the call-from list is still on top;
    // popping is only needed to see the new number on the screen.
    EXPECT_EQ(screen_->fromList()->selection()->type(), "Desk");
    navigation_->popViewController(false);
    harness_->pump();
    // require() throws when no view shows the text, which is turned into an ordinary test failure
    // here.
    EXPECT_NO_THROW(harness_->require(platform::ui::input::ViewQuery::text("2125550100")));

    // A typed tie-extension takes the template's kind and call mode, and is what the call goes out from.
    harness_->tap(platform::ui::input::ViewQuery::id("kxat.ring.from"));
    harness_->advance(1);
    const auto list = std::dynamic_pointer_cast<F2RingCallFromViewController>(navigation_->topViewController());
    ASSERT_TRUE(list);
    harness_->tap("Use custom tie-extension");
    harness_->advance(1);
    // The entry is presented over the list in a navigation controller of its own, so it is reached
    // from the list and not through navigation_.
    const auto entryNavigation = std::dynamic_pointer_cast<F2NavigationController>(list->presentedViewController());
    ASSERT_TRUE(entryNavigation);
    const auto entry = std::dynamic_pointer_cast<F2RingSetExtensionViewController>(entryNavigation->topViewController());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->title(), "Tie-Extension");
    // setText() puts the text in without asking the length rule. Three and four digits are what
    // "Done" accepts.
    entry->tieField()->setText("555");
    entry->extensionField()->setText("0199");
    harness_->tap("Done");
    harness_->advance(1);
    EXPECT_FALSE(list->presentedViewController());
    // The cast checks that the typed number became a callable option like the fetched ones, with a
    // number and a call mode to place a call with.
    const auto chosen = std::dynamic_pointer_cast<F2RingCallableOption>(screen_->fromList()->selection());
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->type(), "Tie-Extn");
    // Tie and extension are joined without a separator: "555" and "0199" give "5550199". Only the
    // display formats it, as "(555) 0199".
    EXPECT_EQ(chosen->number(), "5550199");
    EXPECT_EQ(chosen->callMode(), "DESK");
    navigation_->popViewController(false);
    harness_->pump();
    EXPECT_NO_THROW(harness_->require(platform::ui::input::ViewQuery::text("(555) 0199")));
    // The count before the tap is also the index of the first request after it: with two bodies
    // recorded, the new one is at [2]. Reading a fixed index would pick up an earlier fetch
    // instead.
    const auto sent = people_->bodies(testgateway::PeopleServices::kRingApplicationId).size();
    harness_->tap("Place Call");
    ASSERT_TRUE(harness_->runUntil([&] { return people_->bodies(testgateway::PeopleServices::kRingApplicationId).size() > sent; }));
    const auto body = platform::JsonSerialization::parse(people_->bodies(testgateway::PeopleServices::kRingApplicationId)[sent]);
    const auto& parameter = body["WQS-Service"]["MobRingSvcRequest"]["parameter"];
    EXPECT_EQ(parameter["CallerNumber"].stringValue(), "5550199");
    EXPECT_EQ(parameter["CallMode"].stringValue(), "DESK");
    EXPECT_EQ(parameter["CalleeNumber"].stringValue(), "+44-20-7946-0000");
}

TEST_F(RingCallScreenTest, StatusFailuresTimeOutOnlyAfterAMinuteWithoutAGoodStatus) {
    // With no transport the fetch of the numbers fails, which raises the first alert and also
    // leaves the screen without a selection for the last part of the test.
    auto offline = F2UserContext::create({});
    open(offline);
    ASSERT_TRUE(harness_->runUntil([] { return !platform::ui::AlertView::visibleAlerts().empty(); }));
    EXPECT_EQ(platform::ui::AlertView::visibleAlerts()[0]->title(), "Fetching failed");
    platform::ui::AlertView::cancelAll();
    // The query and error are handed straight to the screen's callbacks, so no gateway takes part
    // and advance() alone decides how much time lies between two statuses.
    const F2RingGetCallStatusQuery query("VEVOVU", "CALL-1", "DESK");
    const platform::Error error("F2RingErrorDomain", 0);
    // Before any good status: at once.
    screen_->failedToGetCallStatusForQuery(query, error);
    ASSERT_EQ(platform::ui::AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(platform::ui::AlertView::visibleAlerts()[0]->title(), "Call timed out");
    platform::ui::AlertView::cancelAll();
    screen_->didGetCallStatusForQuery(query, "CALL_CONNNECTED");
    // 30 s after the good status is still within the minute, so the failure that follows is
    // ignored.
    harness_->advance(30);
    screen_->failedToGetCallStatusForQuery(query, error);
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
    screen_->didGetCallStatusForQuery(query, "");  // unknown: a blank label, still a good poll
    EXPECT_EQ(status(), "");
    harness_->advance(40);  // 70 s after CALL_CONNNECTED, 40 s after the blank one: borne
    screen_->failedToGetCallStatusForQuery(query, error);
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
    // 40 + 21 makes 61 s since the blank status, just over the minute. The failure at 40 s must
    // not have restarted the count, or only 21 s would have passed here.
    harness_->advance(21);
    screen_->failedToGetCallStatusForQuery(query, error);
    ASSERT_EQ(platform::ui::AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(platform::ui::AlertView::visibleAlerts()[0]->title(), "Call timed out");
    platform::ui::AlertView::cancelAll();
    // No callable selection: "Invalid numbers." and Place Call stays usable.
    screen_->placeCall();
    ASSERT_EQ(platform::ui::AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(platform::ui::AlertView::visibleAlerts()[0]->title(), "Error");
    EXPECT_EQ(platform::ui::AlertView::visibleAlerts()[0]->message(), "Invalid numbers.");
    EXPECT_TRUE(screen_->placeCallButton()->isUserInteractionEnabled());
}

// A call placed from the screen whose status polls then fail: after a minute without a good
// status the call is given up, Place Call is back and End Call is gone.
TEST_F(RingCallScreenTest, APlacedCallWhoseStatusStopsComingTimesOut) {
    open(context_);
    // The call needs a selected number, as in the other scenarios.
    ASSERT_TRUE(harness_->runUntil([&] { return screen_->fromList() && screen_->fromList()->selection(); }));
    harness_->pump();
    harness_->tap("Place Call");
    ASSERT_TRUE(pollUntil([&] { return status() == "Connecting..."; }));
    ASSERT_TRUE(screen_->placeCallButton()->isHidden());
    ASSERT_FALSE(screen_->endCallButton()->isHidden());
    // From here on each poll fails, but the gateway still records its body, which is how the loop
    // below counts the attempts.
    people_->script(testgateway::PeopleServices::kRingApplicationId, testgateway::PeopleServices::Script::Refuse);
    const auto alerted = [] { return !platform::ui::AlertView::visibleAlerts().empty(); };
    // Failures within the minute are borne.
    for (int i = 0; i < 5; ++i) {
        // One round is one failed poll: 2 s make it due, the growing count proves it was sent, and
        // another 0.2 s lets the failure reach the screen. Without the wait for the count, the
        // absence of an alert would prove nothing. Five rounds use up 10 s.
        const auto sent = people_->bodies(testgateway::PeopleServices::kRingApplicationId).size();
        harness_->advance(2);
        ASSERT_TRUE(harness_->runUntil(
            [&] { return people_->bodies(testgateway::PeopleServices::kRingApplicationId).size() > sent; }));
        harness_->runUntil(alerted, 0.2);
        ASSERT_FALSE(alerted());
    }
    EXPECT_TRUE(screen_->placeCallButton()->isHidden());
    // 10 + 52 makes 62 s since the gateway began to refuse, and the last good status was no later
    // than that, so the minute is over.
    harness_->advance(52);
    // Keeps the polls coming, so that one more failure can reach the screen and raise the alert.
    ASSERT_TRUE(pollUntil(alerted));
    EXPECT_EQ(platform::ui::AlertView::visibleAlerts()[0]->title(), "Call timed out");
    EXPECT_FALSE(screen_->placeCallButton()->isHidden());
    EXPECT_TRUE(screen_->endCallButton()->isHidden());
    harness_->savePng("people-ring-call-timed-out-" + idiom());
}

}  // namespace
