// Following a report request to its mail: the tracker's two outcomes, and the inbox watch over a
// scripted message store on the virtual clock.

#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "src/quote/PIB/F2PIBMessageObserver.h"
#include "src/quote/PIB/F2PIBReportTracker.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using Update = F2PIBMessageSource::Update;
using Content = F2PIBMessageSource::Content;

// Stands for a fetched report. The watch is shown to care whether there is an object, so an empty
// type will do.
struct ReportContent : platform::Object {};

// Keeps the callbacks by weak pointer while the returned tokens own them. Once the observer drops
// its tokens the callbacks are gone, update() and content() do nothing, and observed() turns
// false.
class ScriptedStore : public F2PIBMessageSource {
public:
    Token addMessageUpdateObserver(std::function<void(const Update&)> observer) override {
        auto token = std::make_shared<std::function<void(const Update&)>>(std::move(observer));
        updates = token;
        return token;
    }
    Token addMessageContentObserver(std::function<void(const Content&)> observer) override {
        auto token = std::make_shared<std::function<void(const Content&)>>(std::move(observer));
        contents = token;
        return token;
    }
    void requestMessageContent(const std::string& messageId) override { asked.push_back(messageId); }

    void update(const std::string& id, const std::string& subject, const std::string& mailbox = "INBOX", bool read = false) {
        // The lock keeps the callback alive while it runs, even if the observer ends its watch,
        // and drops its token, from inside the call.
        if (auto u = updates.lock()) (*u)(Update{id, mailbox, read, subject});
    }
    void content(const std::string& id, bool failed = false) {
        // A good answer has an object and no error; a failed one has a null object and an error.
        Content c{id, failed ? nullptr : std::make_shared<ReportContent>(), std::nullopt};
        if (failed) c.error = platform::Error("MSG", 5);
        if (auto f = contents.lock()) (*f)(c);
    }
    // Looks at the mail updates alone, not at the registration for contents.
    bool observed() const { return !updates.expired(); }

    std::weak_ptr<std::function<void(const Update&)>> updates;
    std::weak_ptr<std::function<void(const Content&)>> contents;
    std::vector<std::string> asked;
};

// Serves both the tracker and the mail watch, so that what they report lands in one list in the
// order it happened.
class Screen : public F2PIBMessageObserverDelegate, public F2PIBReportTrackerDelegate {
public:
    void onPIBMessageContent(const std::shared_ptr<platform::Object>&) override { heard.push_back("report"); }
    void onPIBErrorMessage() override { heard.push_back("failed"); }
    void onPibRequestTokenReceived(const std::string& token, F2PIBReportTracker&) override { heard.push_back("token " + token); }
    void onPibGenerateReportError(const platform::Error& error, F2PIBReportTracker&) override {
        heard.push_back("error " + std::to_string(error.code));
    }
    std::vector<std::string> heard;
};

struct WatchRig {
    testing_support::ScreenHarness harness;
    std::shared_ptr<ScriptedStore> store = std::make_shared<ScriptedStore>();
    std::shared_ptr<Screen> screen = std::make_shared<Screen>();
    std::shared_ptr<F2PIBMessageObserver> observer;

    // Registers at once, so mails sent after construction are seen. The harness is declared first,
    // so its clock exists before the observer and outlives it.
    explicit WatchRig(const std::string& token) {
        observer = F2PIBMessageObserver::initWithDelegate(screen, token);
        observer->registerToMessageNotifications(store);
    }
};

TEST(ReportMailWatchTest, TheTrackerTurnsTheOutcomeIntoTwoCalls) {
    auto screen = std::make_shared<Screen>();
    auto tracker = F2PIBReportTracker::initWithDelegate(screen);
    // A topics reply has no bearing on a report request and leaves no entry in `heard`. The null
    // service and security show that the tracker works from the token and the error alone.
    tracker->pibServiceDidGetTopics(nullptr, {}, nullptr);
    tracker->pibServiceDidGenerateReportForSecurity(nullptr, nullptr, "PIB1");
    tracker->pibServiceDidFinishWithError(nullptr, platform::Error("kF2PIBCoreErrorDomain", 1), nullptr);
    EXPECT_EQ(screen->heard, (std::vector<std::string>{"token PIB1", "error 1"}));
}

TEST(ReportMailWatchTest, OnlyUnreadInboxMailsOfPendingTokensCount) {
    WatchRig rig("PIB1");
    rig.observer->addToken("PIB2");
    // These three mails each miss one condition: the wrong mailbox, already read, and no pending
    // token in the subject.
    rig.store->update("m0", "PIB1:0", "OUTBOX");
    rig.store->update("m0", "PIB1:0", "INBOX", true);
    rig.store->update("m0", "Lunch?");
    EXPECT_TRUE(rig.store->asked.empty());
    EXPECT_TRUE(rig.screen->heard.empty());

    // The first token without ":0" is a failed report, told once for its mail, and stays pending;
    // the second with it is the report.
    rig.store->update("m1", "PIB1:1 and PIB2:0");
    // PIB1 is followed by ":1" and so counts as failed; PIB2 is followed by ":0", so the content
    // of the same mail is asked for.
    EXPECT_EQ(rig.screen->heard, std::vector<std::string>{"failed"});
    EXPECT_EQ(rig.store->asked, std::vector<std::string>{"m1"});
    // PIB2 leaves the pending list when its content is asked for, not when the content arrives.
    EXPECT_EQ(rig.observer->tokens(), std::vector<std::string>{"PIB1"});
    // The same mail arrives a second time, as it may when a mailbox changes. The failure is not
    // told again, and the list of requests further down shows that m1 was not asked for twice.
    rig.store->update("m1", "PIB1:1 and PIB2:0");
    EXPECT_EQ(rig.screen->heard, std::vector<std::string>{"failed"});
    rig.store->content("m1");
    EXPECT_EQ(rig.screen->heard, (std::vector<std::string>{"failed", "report"}));
    // One content has been handed on, but PIB1 is still pending, so the watch goes on.
    EXPECT_TRUE(rig.observer->isObserving());

    // A content for another message changes nothing; the last report's is handed on and the watch ends.
    rig.store->update("m2", "PIB1:0");
    EXPECT_EQ(rig.store->asked, (std::vector<std::string>{"m1", "m2"}));
    // No content was asked for under m9, so this must neither reach the screen nor end the wait
    // for m2.
    rig.store->content("m9");
    EXPECT_TRUE(rig.observer->isObserving());
    rig.store->content("m2");
    EXPECT_EQ(rig.screen->heard, (std::vector<std::string>{"failed", "report", "report"}));
    EXPECT_FALSE(rig.observer->isObserving());
    // The observer has let go of its token too, so the store can no longer call it.
    EXPECT_FALSE(rig.store->observed());
}

// A token inside a longer one counts as failed on the longer one's report mail, yet stays pending,
// so its own report still comes.
TEST(ReportMailWatchTest, ATokenInsideALongerOneStillGetsItsReport) {
    WatchRig rig("X1");
    rig.observer->addToken("X10");
    rig.store->update("m10", "X10:0");
    // "X1" is found at the start of "X10:0", but what follows it is "0" and not ":0", so it is
    // taken for a failure. X10 matches in full and its content is asked for.
    EXPECT_EQ(rig.screen->heard, std::vector<std::string>{"failed"});
    EXPECT_EQ(rig.store->asked, std::vector<std::string>{"m10"});
    EXPECT_EQ(rig.observer->tokens(), std::vector<std::string>{"X1"});
    rig.store->content("m10");
    // X1 was told as failed for mail m10 but never dropped, so this second mail with ":0" right
    // after the token still counts.
    rig.store->update("m1", "X1:0");
    EXPECT_EQ(rig.store->asked, (std::vector<std::string>{"m10", "m1"}));
    rig.store->content("m1");
    EXPECT_EQ(rig.screen->heard, (std::vector<std::string>{"failed", "report", "report"}));
    EXPECT_FALSE(rig.observer->isObserving());
}

TEST(ReportMailWatchTest, AFailedContentIsAskedAgainThenGivenUp) {
    WatchRig rig("PIB7");
    rig.store->update("m7", "Report PIB7:0");
    ASSERT_EQ(rig.store->asked.size(), 1u);
    // Follows the observer's own list of delays, so the test keeps fitting if the list changes.
    // For a delay of 2, say, nothing may be asked at 1.5 and one new request must be there at 2.5.
    for (double delay : F2PIBMessageObserver::kContentRetryDelays) {
        rig.store->content("m7", true);
        const auto asked = rig.store->asked.size();
        rig.harness.advance(delay - 0.5);
        EXPECT_EQ(rig.store->asked.size(), asked);
        rig.harness.advance(1);
        EXPECT_EQ(rig.store->asked.size(), asked + 1) << delay;
    }
    // This failure comes after the last delay has been used up, so no further attempt follows.
    rig.store->content("m7", true);
    EXPECT_TRUE(rig.observer->messageIDs().empty());
    EXPECT_FALSE(rig.observer->isObserving());
    // Giving up is silent: the message is forgotten and the watch ends, but the screen hears
    // neither a report nor a failure.
    EXPECT_TRUE(rig.screen->heard.empty());
}

TEST(ReportMailWatchTest, TheBackgroundStopsTheWatchUntilTheNextRegistration) {
    WatchRig rig("PIB3");
    platform::NotificationCenter::defaultCenter().post(platform::Application::kDidEnterBackgroundNotification);
    rig.harness.pump();
    EXPECT_FALSE(rig.observer->isObserving());
    // This mail would match, but nobody is listening, so it is lost and not kept for later.
    rig.store->update("m3", "PIB3:0");
    EXPECT_TRUE(rig.store->asked.empty());
    // Registering again is enough to go on: the token stayed pending through the background, so
    // the same mail is now taken up without addToken().
    rig.observer->registerToMessageNotifications(rig.store);
    rig.store->update("m3", "PIB3:0");
    EXPECT_EQ(rig.store->asked, std::vector<std::string>{"m3"});
}

}  // namespace
