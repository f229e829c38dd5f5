/*
 * Checks the application object's life cycle, URL handling, stored settings and background fetch
 * calls through what its delegate and observers get to see. A recording delegate and a set of
 * notification observers write into the same log, each entry ending in the state at that moment,
 * so one comparison covers order, channel and timing. The fixture starts each test with a fresh,
 * unlaunched application; tests that need a certain state go through bringTo, which launches first
 * and then empties the log. Tests of fetch results replace the delegate with one that answers
 * completions itself.
 */
#include "platform/app/Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AppTestFixture.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/Url.h"

namespace {

using platform::Application;
using platform::FetchResult;
using platform::Value;
using State = platform::Application::State;

// Writes every delegate call and every application notification into one log, each with the
// state the application was in at that moment, so a test sees order and timing together.
class RecordingDelegate : public platform::ApplicationDelegate {
public:
    // The log belongs to the fixture and is held by reference, so it has to outlive this delegate.
    explicit RecordingDelegate(std::vector<std::string>& log) : log_(log) {}

    bool didFinishLaunching(const Value& options) override {
        launchOptions = options;
        note("didFinishLaunching");
        // The answer can be changed by a test before launch, to show that it is handed back to the
        // caller.
        return launchResult;
    }
    void willResignActive() override { note("willResignActive"); }
    void didBecomeActive() override { note("didBecomeActive"); }
    void didEnterBackground() override { note("didEnterBackground"); }
    void willEnterForeground() override { note("willEnterForeground"); }
    void willTerminate() override { note("willTerminate"); }
    void didReceiveMemoryWarning() override { note("didReceiveMemoryWarning"); }
    bool openUrl(const platform::Url& url, const std::string& source, const Value&) override {
        note("openUrl " + url.string() + " from " + source);
        // Accepts one scheme only, so a test can tell the delegate's yes from its no while both
        // calls are logged.
        return url.scheme() == "kxg";
    }
    void didReceiveRemoteNotification(const Value& userInfo) override {
        note("didReceiveRemoteNotification " + userInfo["id"].stringValue());
    }

    Value launchOptions;
    bool launchResult = true;
    bool calledOffMain = false;

private:
    void note(const std::string& what) {
        // Once set, the flag stays set, so one check at the end of a test covers every recorded
        // call before it.
        if (!platform::Thread::isMain()) calledOffMain = true;
        // Reading the state inside the call is what fixes the timing: resigning from active gives
        // "willResignActive@Active", because the state changes only after the delegate has heard
        // of it.
        log_.push_back(what + "@" + platform::applicationStateName(Application::shared().state()));
    }
    std::vector<std::string>& log_;
};

// Installs the recording delegate and observes seven application notifications before the test
// body runs. A test that resets the application has to set the delegate again, but the observers
// stay in place because they hang on the notification center.
class ApplicationTest : public app_test::AppTestFixture {
protected:
    void SetUp() override {
        AppTestFixture::SetUp();
        delegate = std::make_shared<RecordingDelegate>(log);
        app().setDelegate(delegate);
        const char* names[] = {Application::kDidFinishLaunchingNotification, Application::kDidBecomeActiveNotification,
                               Application::kWillResignActiveNotification, Application::kDidEnterBackgroundNotification,
                               Application::kWillEnterForegroundNotification, Application::kWillTerminateNotification,
                               Application::kDidReceiveMemoryWarningNotification};
        for (const char* name : names) {
            tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                name, [this](const platform::Notification& n) {
                    // Compares with the shared application at the time of the post, so the check
                    // also holds after a test has reset the application.
                    EXPECT_EQ(n.object.get(), &app()) << n.name << " should carry the application";
                    // The prefix "post " keeps notifications apart from delegate calls in the
                    // shared log.
                    log.push_back("post " + n.name + "@" + platform::applicationStateName(app().state()));
                }));
        }
    }

    static Application& app() { return Application::shared(); }

    // Brings a launched application into `state` and forgets how it got there.
    void bringTo(State state) {
        // Launching ends in Active, so that state needs no further step, while the other two are
        // reached from there. An application can be launched once only, so call this at most once
        // between resets.
        app().launch();
        if (state == State::Inactive) app().resignActive();
        if (state == State::Background) app().enterBackground();
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_EQ(app().state(), state);
        // Reaching Background from Active alone leaves four entries behind, on top of those from
        // the launch; none of them belong in a test's expectations.
        log.clear();
    }

    std::vector<std::string> log;
    std::shared_ptr<RecordingDelegate> delegate;
    std::vector<platform::ObserverToken> tokens;
};

TEST_F(ApplicationTest, LaunchCallsTheDelegateThenPostsThenBecomesActive) {
    auto options = Value::dictionary({{"url", "kxg:quote/ABC"}});
    // A fresh application is already Inactive before launch, which is why the launch entries below
    // carry that state.
    EXPECT_EQ(app().state(), State::Inactive);
    Value posted;
    // A second observer for the same name, because the fixture's one logs the name and state but
    // not the user info. The token is kept in a local so that it lasts through the launch.
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        Application::kDidFinishLaunchingNotification, [&](const platform::Notification& n) { posted = n.userInfo; });

    // The default is true, so false shows that the result really comes from the delegate. It does
    // not stop the launch: the application still becomes active.
    delegate->launchResult = false;
    EXPECT_FALSE(app().launch(options));  // the delegate's answer

    EXPECT_EQ(log, (std::vector<std::string>{"didFinishLaunching@Inactive", "post ApplicationDidFinishLaunching@Inactive",
                                             "didBecomeActive@Active", "post ApplicationDidBecomeActive@Active"}));
    EXPECT_EQ(delegate->launchOptions, options);
    EXPECT_EQ(posted, options);
    EXPECT_TRUE(app().isLaunched());
    // A second launch is treated as a programming error and throws, unlike a repeated transition,
    // which is ignored.
    EXPECT_THROW(app().launch(), std::logic_error);
}

TEST_F(ApplicationTest, TransitionsCallAndPostInOrderAndSkipWhatDoesNotApply) {
    struct Case {
        State from;
        std::function<void()> transition;
        const char* label;
        std::vector<std::string> expected;
        State to;
    };
    // Each row gives a start state, one call, the exact log and the end state. Calls that skip a
    // state pass through it: background from active first resigns, giving four entries instead of
    // two, and active from background first enters the foreground. Rows with an empty log are
    // calls that do not apply in their state and must leave it alone. The memory warning and
    // termination rows log entries without changing the state.
    const std::vector<Case> cases = {
        {State::Active, [] { app().resignActive(); }, "resign from active",
         {"willResignActive@Active", "post ApplicationWillResignActive@Active"}, State::Inactive},
        {State::Active, [] { app().enterBackground(); }, "background from active",
         {"willResignActive@Active", "post ApplicationWillResignActive@Active", "didEnterBackground@Background",
          "post ApplicationDidEnterBackground@Background"},
         State::Background},
        {State::Inactive, [] { app().enterBackground(); }, "background from inactive",
         {"didEnterBackground@Background", "post ApplicationDidEnterBackground@Background"}, State::Background},
        {State::Background, [] { app().enterForeground(); }, "foreground from background",
         {"willEnterForeground@Background", "post ApplicationWillEnterForeground@Background"}, State::Inactive},
        {State::Background, [] { app().becomeActive(); }, "active from background",
         {"willEnterForeground@Background", "post ApplicationWillEnterForeground@Background", "didBecomeActive@Active",
          "post ApplicationDidBecomeActive@Active"},
         State::Active},
        {State::Inactive, [] { app().becomeActive(); }, "active from inactive",
         {"didBecomeActive@Active", "post ApplicationDidBecomeActive@Active"}, State::Active},
        {State::Active, [] { app().becomeActive(); }, "active again", {}, State::Active},
        {State::Active, [] { app().enterForeground(); }, "foreground while active", {}, State::Active},
        {State::Background, [] { app().resignActive(); }, "resign in background", {}, State::Background},
        {State::Background, [] { app().enterBackground(); }, "background again", {}, State::Background},
        {State::Inactive, [] { app().resignActive(); }, "resign while inactive", {}, State::Inactive},
        {State::Active, [] { app().receiveMemoryWarning(); }, "memory warning",
         {"didReceiveMemoryWarning@Active", "post ApplicationDidReceiveMemoryWarning@Active"}, State::Active},
        {State::Background, [] { app().terminate(); }, "terminate",
         {"willTerminate@Background", "post ApplicationWillTerminate@Background"}, State::Background},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each row needs its own application, since bringTo launches it and a second launch would
        // throw. The reset also drops the delegate, so it is set again before anything can be
        // logged.
        Application::resetForTesting();
        app().setDelegate(delegate);
        bringTo(c.from);
        c.transition();
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(app().state(), c.to);
    }
}

TEST_F(ApplicationTest, NothingHappensAfterTermination) {
    bringTo(State::Background);
    app().terminate();
    // Drops the two entries of the first termination, so whatever is logged from here on comes
    // from calls made after it.
    log.clear();
    // Terminating twice must not tell the delegate twice. The two calls that follow would both log
    // something from Background in a running application.
    app().terminate();
    app().becomeActive();
    app().enterForeground();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(app().isTerminated());
}

TEST_F(ApplicationTest, TransitionsAskedOnAnotherThreadHappenOnTheMainThread) {
    bringTo(State::Active);
    // Joining first means the request has been made by the time the state is read, so a state that
    // is still Active shows that the change waits for the main loop.
    std::thread([] { app().enterBackground(); }).join();
    EXPECT_EQ(app().state(), State::Active) << "nothing before the main loop runs";
    ASSERT_TRUE(pumpUntil([] { return app().state() == State::Background; }));
    EXPECT_FALSE(delegate->calledOffMain);
    // Two entries for resigning and two for entering the background: the whole sequence moved to
    // the main thread, not just its last step.
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(ApplicationTest, OpensOnlyOpenableSchemesAndRecordsThem) {
    auto web = *platform::Url::parse("https://example.com/a");
    auto own = *platform::Url::parse("kxg:quote/ABC");
    EXPECT_TRUE(app().canOpenUrl(web));
    EXPECT_FALSE(app().canOpenUrl(own));
    EXPECT_TRUE(app().openUrl(web));
    EXPECT_FALSE(app().openUrl(own));
    // The refused URL leaves no trace; only those that were opened are recorded.
    EXPECT_EQ(app().openedUrls(), std::vector<platform::Url>{web});

    // The new set replaces the earlier one instead of adding to it, so web addresses stop being
    // openable. What was opened before stays in the record.
    app().setOpenableSchemes({"KXG"});
    EXPECT_TRUE(app().openUrl(own)) << "schemes compare without case";
    EXPECT_FALSE(app().canOpenUrl(web));
    EXPECT_EQ(app().openedUrls(), (std::vector<platform::Url>{web, own}));

    // The reset brings back both the empty record and the default set of schemes.
    Application::resetForTesting();
    EXPECT_TRUE(app().openedUrls().empty());
    EXPECT_TRUE(app().canOpenUrl(web));
}

TEST_F(ApplicationTest, IncomingUrlsGoToTheDelegate) {
    EXPECT_TRUE(app().handleOpenUrl(*platform::Url::parse("kxg:quote/ABC"), "com.example.mail"));
    // The delegate hears of this URL as well and turns it down by its scheme; the application
    // passes that answer on.
    EXPECT_FALSE(app().handleOpenUrl(*platform::Url::parse("https://example.com")));
    EXPECT_EQ(log, (std::vector<std::string>{"openUrl kxg:quote/ABC from com.example.mail@Inactive",
                                             "openUrl https://example.com from @Inactive"}));
    // With nobody to ask, the same URL that was accepted above is refused.
    app().setDelegate(nullptr);
    EXPECT_FALSE(app().handleOpenUrl(*platform::Url::parse("kxg:quote/ABC")));
}

// Another application's file arrives as a copy in the documents' Inbox (the application reads only
// its own home); a name already there gets a number; a file of the home and other URLs pass as
// they came.
TEST_F(ApplicationTest, AFileFromOutsideTheHomeArrivesAsACopyInTheInbox) {
    // Lies in the test's temporary folder but beside "home", which is what makes it count as
    // outside.
    const auto outside = temp.path() / "elsewhere" / "report.pdf";
    std::filesystem::create_directories(outside.parent_path());
    std::ofstream(outside) << "%PDF-1.4";
    const auto inbox = platform::DeviceHome::current().documents() / "Inbox";
    const auto own = platform::DeviceHome::current().documents() / "mine.pdf";
    // Opening an output stream does not create folders, so the documents folder has to be there
    // before the file is written.
    std::filesystem::create_directories(own.parent_path());
    // The unnamed stream closes at the end of the statement, so the contents are on disk before
    // the URL is handled.
    std::ofstream(own) << "mine";
    app().handleOpenUrl(platform::Url::fileUrl(outside), "com.example.files");
    // The same file again: the name is taken by the first copy, so the number goes before the
    // extension and gives report-1.pdf. The first copy is not overwritten.
    app().handleOpenUrl(platform::Url::fileUrl(outside), "com.example.files");
    app().handleOpenUrl(platform::Url::fileUrl(own), "com.example.files");
    // There is nothing to copy here, so the delegate gets the original URL and the call is still
    // made.
    app().handleOpenUrl(platform::Url::fileUrl(temp.path() / "missing.pdf"), "com.example.files");
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0], "openUrl " + platform::Url::fileUrl(inbox / "report.pdf").string() + " from com.example.files@Inactive");
    EXPECT_EQ(log[1], "openUrl " + platform::Url::fileUrl(inbox / "report-1.pdf").string() + " from com.example.files@Inactive");
    EXPECT_EQ(log[2], "openUrl " + platform::Url::fileUrl(own).string() + " from com.example.files@Inactive");
    EXPECT_EQ(log[3], "openUrl " + platform::Url::fileUrl(temp.path() / "missing.pdf").string() + " from com.example.files@Inactive");
    std::ifstream copy(inbox / "report.pdf");
    // The empty braces stand for the end-of-stream iterator, so the string takes in the whole
    // file.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), "%PDF-1.4");
    EXPECT_TRUE(std::filesystem::exists(outside)) << "the other application keeps its file";
}

// Reads the defaults before setting anything, so a setter that did nothing would fail the second
// half.
TEST_F(ApplicationTest, KeepsBadgeIdleTimerAndFetchInterval) {
    EXPECT_EQ(app().applicationIconBadgeNumber(), 0);
    EXPECT_FALSE(app().isIdleTimerDisabled());
    EXPECT_EQ(app().minimumBackgroundFetchInterval(), Application::kBackgroundFetchIntervalNever);
    app().setApplicationIconBadgeNumber(7);
    app().setIdleTimerDisabled(true);
    app().setMinimumBackgroundFetchInterval(Application::kBackgroundFetchIntervalMinimum);
    EXPECT_EQ(app().applicationIconBadgeNumber(), 7);
    EXPECT_TRUE(app().isIdleTimerDisabled());
    EXPECT_EQ(app().minimumBackgroundFetchInterval(), Application::kBackgroundFetchIntervalMinimum);
}

TEST_F(ApplicationTest, RemoteNotificationWithFetchFallsBackToThePlainCall) {
    std::vector<FetchResult> results;
    // The recording delegate overrides only the form without a completion. The application still
    // reaches it and answers the completion itself with NoData, since such a delegate has no way
    // to report a result.
    app().deliverRemoteNotification(Value::dictionary({{"id", "n1"}}), [&](FetchResult r) { results.push_back(r); });
    app().deliverRemoteNotification(Value::dictionary({{"id", "n2"}}));
    EXPECT_EQ(log, (std::vector<std::string>{"didReceiveRemoteNotification n1@Inactive",
                                             "didReceiveRemoteNotification n2@Inactive"}));
    // One result for two deliveries, as the second passed no completion.
    EXPECT_EQ(results, std::vector<FetchResult>{FetchResult::NoData});
}

TEST_F(ApplicationTest, FetchesReachTheDelegateThatHandlesThem) {
    // Overrides the forms that take a completion, so the results come from the delegate and not
    // from the application's fallback.
    struct FetchingDelegate : platform::ApplicationDelegate {
        void didReceiveRemoteNotification(const Value& userInfo, platform::FetchCompletion done) override {
            // Looks only at whether the key is present, so the empty dictionary sent last gives
            // Failed.
            done(userInfo.contains("content-available") ? FetchResult::NewData : FetchResult::Failed);
        }
        void performFetch(platform::FetchCompletion done) override { done(FetchResult::NewData); }
    };
    std::vector<FetchResult> results;
    auto collect = [&](FetchResult r) { results.push_back(r); };

    app().setDelegate(nullptr);
    // The completion is called even without a delegate, so a caller waiting for it is not left
    // hanging.
    app().performBackgroundFetch(collect);  // no delegate: nothing new
    app().setDelegate(std::make_shared<FetchingDelegate>());
    app().performBackgroundFetch(collect);
    app().deliverRemoteNotification(Value::dictionary({{"content-available", 1}}), collect);
    app().deliverRemoteNotification(Value::dictionary(), collect);
    EXPECT_EQ(results, (std::vector<FetchResult>{FetchResult::NoData, FetchResult::NewData, FetchResult::NewData,
                                                 FetchResult::Failed}));
}

TEST_F(ApplicationTest, HoldsItsDelegateStrongly) {
    std::weak_ptr<RecordingDelegate> weak = delegate;
    // Gives up the fixture's own reference; from here on only the application keeps the delegate
    // alive.
    delegate.reset();
    EXPECT_FALSE(weak.expired());
    // Replacing the delegate releases the old one at once, which the expired weak pointer shows.
    app().setDelegate(nullptr);
    EXPECT_TRUE(weak.expired());
}

}  // namespace
