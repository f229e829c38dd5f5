/*
 * Drives the RuzU modules the way a page would and compares the JavaScript statements they send
 * back, with a recording page handler in place of a real browser. A test wraps an id and arguments
 * in a RuzUAction bound to page_, hands it to a module's perform, then runs the main run loop,
 * where the replies are evaluated. The host classes stand in for the native side and either record
 * what a module asks of it or supply the user context. Reading the replies also empties the
 * recorder, so a check sees what came since the one before. Some answers come long after perform
 * returns, which is why tests keep those actions in a container of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <mutex>
#include <tuple>

#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/RecordingWebPageHandler.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/web/ui/RuzU/RuzUAction.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/ui/app/F2MessageComposeHooks.h"
#include "src/mail/MSG/UIBackend/KXASharedMessageManager.h"
#include "src/mail/MSGManager/cContactHandler.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/web/ui/RuzU/RuzUBasicModules.h"
#include "src/web/ui/RuzU/RuzUMailModules.h"
#include "src/web/ui/RuzU/RuzUModuleDelegate.h"
#include "testing/gateway/JsonServices.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/mail/MailGatewayTestSupport.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace {

namespace ui = platform::ui;

class RuzUModulesTest : public transport_test::GatewayScenario {
protected:
    void SetUp() override {
        // The base goes first because it makes gateway_, which the next line dereferences.
        GatewayScenario::SetUp();
        testgateway::JsonServices::install(*gateway_);
        page_ = ui::WebView::create();
        handler_ = ui::RecordingWebPageHandler::create();
        page_->setPageHandler(handler_);
    }
    // The id comes back as the first argument of RuzU.handleResponse, so it tells a test which
    // call was answered. Left out, the arguments are an empty dictionary and not a null value.
    std::shared_ptr<RuzUAction> action(const std::string& id, platform::Value arguments = platform::Value::dictionary()) {
        return RuzUAction::create(page_, id, std::move(arguments));
    }
    // The replies evaluated once the main queue has run what is due (and, with a count, once that
    // many have come).
    std::vector<std::string> replies(std::size_t atLeast = 0) {
        // The wait gives up at its limit even when too few replies have come, so a missing reply
        // shows as a failed comparison in the caller and not as a hang.
        if (atLeast)
            platform::RunLoop::main().runUntil([&] { return handler_->scripts().size() >= atLeast; }, 20);
        else
            platform::RunLoop::main().pump();
        // This is a copy, so it survives the clear() that follows.
        auto scripts = handler_->scripts();
        handler_->clear();
        return scripts;
    }
    std::shared_ptr<ui::WebView> page_;
    // The same handler that page_ was given, kept with its concrete type so that scripts() and
    // clear() can be reached.
    std::shared_ptr<ui::RecordingWebPageHandler> handler_;
};

TEST_F(RuzUModulesTest, TransportRequestsAndTheirRefusals) {
    ASSERT_TRUE(login());
    auto module = RuzUTransportModule::create(transport_);
    using V = platform::Value;
    // One refused request and the whole statement the page must get for it.
    struct Case {
        V arguments;
        std::string reply;
    };
    // A missing appId, the number 0 and the text "0" count alike as no id. The last row has a
    // usable id, so its refusal is about requestData, which is text where a dictionary is wanted.
    const std::vector<Case> refused = {
        {V::dictionary({{"requestData", V::dictionary()}}), R"(RuzU.handleResponse('r',false,{"cause":"Missing App ID"});)"},
        {V::dictionary({{"appId", 0}, {"requestData", V::dictionary()}}), R"(RuzU.handleResponse('r',false,{"cause":"Missing App ID"});)"},
        {V::dictionary({{"appId", "0"}, {"requestData", V::dictionary()}}), R"(RuzU.handleResponse('r',false,{"cause":"Missing App ID"});)"},
        {V::dictionary({{"appId", 900}, {"requestData", "text"}}), R"(RuzU.handleResponse('r',false,{"cause":"Invalid request data"});)"},
    };
    for (const auto& c : refused) {
        // perform returns true for a refused request as well, so its result says nothing of the
        // outcome. That comes with the reply, as false and a cause.
        EXPECT_TRUE(module->perform("makeRequest", action("r", c.arguments)));
        EXPECT_EQ(replies(1), std::vector<std::string>{c.reply});
    }
    module->perform("makeRequest", action("ok", V::dictionary({{"appId", 900}, {"requestData", V::dictionary({{"find", "x"}})}})));
    const auto answer = replies(1);
    ASSERT_EQ(answer.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix. The rest of the statement depends on what the gateway sends.
    EXPECT_EQ(answer[0].rfind(R"(RuzU.handleResponse('ok',true,{"response":")", 0), 0u) << answer[0];
    // The response is JSON text carried inside a JSON string, so the echoed request shows up with
    // its quotes escaped.
    EXPECT_NE(answer[0].find(R"(\"find\":\"x\")"), std::string::npos) << answer[0];
    EXPECT_FALSE(module->supports("isConnected"));

    // An application the gateway does not serve: the failure carries the error's code.
    module->perform("makeRequest", action("none", V::dictionary({{"appId", 777}, {"requestData", V::dictionary()}})));
    const auto failed = replies(1);
    ASSERT_EQ(failed.size(), 1u);
    const std::string prefix = R"(RuzU.handleResponse('none',false,{"cause":)";
    ASSERT_EQ(failed[0].rfind(prefix, 0), 0u) << failed[0];
    // A digit right after the prefix means the cause is a bare number: {"cause":5 would pass and
    // {"cause":"5" would not. The cast matters because isdigit is undefined for negative char
    // values.
    EXPECT_NE(std::isdigit(static_cast<unsigned char>(failed[0][prefix.size()])), 0) << "a number: " << failed[0];

    // Without its transport the module sends nothing and answers nothing.
    const std::size_t frames = gateway_->receivedFrames().size();
    // This works only while the module does not own the transport. If it held a strong reference,
    // the request below would still go out and the frame count would grow.
    transport_.reset();
    module->perform("makeRequest", action("gone", V::dictionary({{"appId", 900}, {"requestData", V::dictionary()}})));
    // No reply is expected, so a passing run waits out the whole limit. That is why it is much
    // shorter than the one in replies().
    platform::RunLoop::main().runUntil([&] { return !handler_->scripts().empty(); }, 2);
    EXPECT_TRUE(replies().empty());
    EXPECT_EQ(gateway_->receivedFrames().size(), frames);
}

// With no transport the module starts disconnected, and the test plays the transport's part by
// calling runningStateDidStart and runningStateDidStop itself.
TEST_F(RuzUModulesTest, ConnectionListenersAnswerAtOnceAndAtEveryChange) {
    auto module = RuzUTransportModule::create(nullptr);
    EXPECT_FALSE(module->connected());
    // The web view keeps every action it dispatched; the module holds them weakly.
    const std::vector<std::shared_ptr<RuzUAction>> kept = {action("up1"), action("down"), action("up2")};
    module->perform("registerOnConnected", kept[0]);
    module->perform("registerOnDisconnected", kept[1]);
    module->perform("registerOnConnected", kept[2]);
    // Registering answers at once if the state asked about already holds. The module is
    // disconnected, so 'down' hears it now while 'up1' and 'up2' have to wait.
    EXPECT_EQ(replies(), std::vector<std::string>{"RuzU.handleResponse('down',true);"});
    module->runningStateDidStart();
    module->runningStateDidStart();  // no change: nobody hears it twice
    // The listener registered last is answered first, so 'up2' comes before 'up1'. One reply for
    // each of them shows that the second start was ignored.
    EXPECT_EQ(replies(), (std::vector<std::string>{"RuzU.handleResponse('up2',true);", "RuzU.handleResponse('up1',true);"}));
    module->runningStateDidStop();
    // 'down' has been answered once already and is answered again, so a reply does not use up the
    // registration.
    EXPECT_EQ(replies(), std::vector<std::string>{"RuzU.handleResponse('down',true);"});
}

// Made on a transport, the module hears its state: the flag starts from its readiness and then
// follows it.
TEST_F(RuzUModulesTest, TheConnectedFlagStartsFromTheTransportAndFollowsIt) {
    // Made before login, so the transport is not ready yet and the flag starts as false.
    auto early = RuzUTransportModule::create(transport_);
    EXPECT_FALSE(early->connected());
    const auto waiting = action("up");
    early->perform("registerOnConnected", waiting);
    EXPECT_TRUE(replies().empty());
    ASSERT_TRUE(login());
    // Nobody calls the module here. The reply has to come from the transport's own change of
    // state, hence the wait for one script.
    EXPECT_EQ(replies(1), std::vector<std::string>{"RuzU.handleResponse('up',true);"});
    EXPECT_TRUE(early->connected());

    // Made after login, so no further change of state will come to set the flag. It has to be read
    // from the transport at creation.
    auto late = RuzUTransportModule::create(transport_);
    EXPECT_TRUE(late->connected());
    const std::vector<std::shared_ptr<RuzUAction>> kept = {action("now"), action("down")};
    late->perform("registerOnConnected", kept[0]);
    late->perform("registerOnDisconnected", kept[1]);
    // Both kinds of listener were registered, but the one whose state holds now is the one
    // answered. 'down' stays silent until a disconnect.
    EXPECT_EQ(replies(), std::vector<std::string>{"RuzU.handleResponse('now',true);"});
}

// Keeps the titles in the order they came, so a title set twice would show as two entries.
class TitleHost : public RuzUModuleDelegate {
public:
    void setHostTitle(const std::string& title) override { titles.push_back(title); }
    std::vector<std::string> titles;
};

TEST_F(RuzUModulesTest, LogAndInitAnswerNothing) {
    RuzULogModule log;
    for (const char* level : {"debug", "log", "warn", "error"}) EXPECT_TRUE(log.perform(level, action("l", platform::Value::dictionary({{"message", "hi"}}))));
    // "info" is no action name, although INFO is a log level: the action that writes at INFO is
    // called "log".
    EXPECT_FALSE(log.supports("info"));
    RuzUInitModule init;
    auto host = std::make_shared<TitleHost>();
    init.setDelegate(host);
    init.perform("setTitle", action("t", platform::Value::dictionary({{"title", "Page title"}})));
    EXPECT_EQ(host->titles, std::vector<std::string>{"Page title"});
    EXPECT_TRUE(replies().empty());
}

// The log actions write "RuzU: <message>" at their own levels in the RUZU category; a silenced
// RUZU writes nothing.
TEST_F(RuzUModulesTest, LogLinesCarryTheMessageAtTheirLevels) {
    // One log line as the tap heard it, with the level it was written at.
    struct Line {
        LogLevelType level;
        std::string text;
    };
    // The tap copies these two pointers, so the list and its mutex live as long as the tap does,
    // whatever happens to this scope. The mutex is there because the tap may run on another thread
    // than the test.
    auto lines = std::make_shared<std::vector<Line>>();
    auto linesMutex = std::make_shared<std::mutex>();
    // Returns a copy made under the lock, so callers can look through it while more lines arrive.
    const auto heard = [&] {
        std::lock_guard guard(*linesMutex);
        return *lines;
    };
    // The same five calls are made twice, first with the category open down to DEBUG and then with
    // it silenced.
    for (const char* ruzu : {"DEBUG", "NONE"}) {
        SCOPED_TRACE(ruzu);
        kxConsole_resetForTesting();
        // The log file level is NONE in both rounds, so stdoutLevel alone decides whether a line
        // is written.
        kxConsole_overrideConfig(platform::Value::dictionary({{"RUZU", platform::Value::dictionary({{"stdoutLevel", ruzu}, {"logfileLevel", "NONE"}})}}));
        kxConsole_installTap([lines, linesMutex](LogLevelType level, const std::string& text) {
            // Lines without the marker belong to other code. Counting them would end the wait for
            // five lines too soon and break the exact count below.
            if (text.find("RuzU: ") == std::string::npos) return;
            std::lock_guard guard(*linesMutex);
            lines->push_back({level, text});
        });
        RuzULogModule log;
        for (const char* level : {"debug", "log", "warn", "error"})
            log.perform(level, action("l", platform::Value::dictionary({{"message", std::string("said at ") + level}})));
        log.perform("log", action("l"));  // no message: the line still goes
        // With DEBUG the wait ends as soon as the fifth line is in. With NONE no line should come,
        // so the full limit passes every time and is kept short.
        platform::RunLoop::main().runUntil([&] { return heard().size() >= 5; }, std::string(ruzu) == "NONE" ? 0.3 : 5);
        // An empty tap replaces the recording one before the lines are read, so the list is
        // settled and the next round starts from nothing.
        kxConsole_installTap(KXConsoleTap());
        kxConsole_resetForTesting();
        const auto got = heard();
        lines->clear();
        if (std::string(ruzu) == "NONE") {
            // The message after << is built only when the check fails, and then got holds at least
            // one line, so front() is valid.
            EXPECT_TRUE(got.empty()) << got.front().text;
            continue;
        }
        // Stops here on a wrong count, because the loop below indexes got by the positions of
        // expected.
        ASSERT_EQ(got.size(), 5u);
        // In the order of the calls: the four levels, then the call without a message, which
        // leaves the bare marker at INFO.
        const std::vector<std::pair<LogLevelType, std::string>> expected = {{LogLevelType::DEBUG, "RuzU: said at debug"},
                                                                             {LogLevelType::INFO, "RuzU: said at log"},
                                                                             {LogLevelType::WARN, "RuzU: said at warn"},
                                                                             {LogLevelType::ERROR, "RuzU: said at error"},
                                                                             {LogLevelType::INFO, "RuzU: "}};
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(got[i].level, expected[i].first) << i;
            const std::string& text = got[i].text;
            // Only the end of the line is compared, as the logger may put text of its own in
            // front. "RuzU: said at log" has 17 characters, so a line of 40 is compared from
            // position 23. For a line shorter than the expected text, min makes the start 0 where
            // the unsigned subtraction would wrap round.
            EXPECT_EQ(text.substr(text.size() - std::min(text.size(), expected[i].second.size())), expected[i].second) << text;
        }
    }
    EXPECT_TRUE(replies().empty());
}

}  // namespace

namespace {

// Records what the navigation module asks of its host. The pop delegate is held weakly, so the
// host does not keep the module alive, and both pushPage and setRuzUPopPageDelegate overwrite it.
class NavigationHost : public RuzUModuleDelegate {
public:
    void pushPage(const std::string& file, const std::optional<platform::Value>& data, std::weak_ptr<RuzUPopPageDelegate> pop) override {
        // Absent data is written as "(none)", which keeps it apart from data that is a JSON null.
        pushes.push_back(file + " " + (data ? platform::JsonSerialization::write(*data) : std::string("(none)")));
        popDelegate = pop;
    }
    // Keeps whether data came with the pop, not the data itself.
    void popPageWithData(const std::optional<platform::Value>& data) override { pops.push_back(data.has_value()); }
    void pushCommand(const std::string& command) override { commands.push_back(command); }
    void unlockMarketData() override { ++unlocks; }
    void setRuzUPopPageDelegate(std::weak_ptr<RuzUPopPageDelegate> delegate) override { popDelegate = delegate; }
    std::vector<std::string> pushes, commands;
    std::vector<bool> pops;
    int unlocks = 0;
    std::weak_ptr<RuzUPopPageDelegate> popDelegate;
};

TEST_F(RuzUModulesTest, NavigationPushesPopsRunsAndUnlocks) {
    using V = platform::Value;
    auto module = RuzUNavigationModule::create();
    auto host = std::make_shared<NavigationHost>();
    // Giving the module a host also makes it register itself there as pop delegate. The next check
    // comes before any push, so the registration cannot come from pushPage.
    module->setDelegate(host);
    EXPECT_FALSE(host->popDelegate.expired()) << "the module hears the pops";
    // 'push' and 'unlock' are answered long after their perform has returned, so the actions stay
    // in this vector to the end of the test.
    const std::vector<std::shared_ptr<RuzUAction>> kept = {
        action("push", V::dictionary({{"pageName", "detail.html"}, {"data", V::dictionary({{"k", 1}})}})),
        action("unlock"), action("run", V::dictionary({{"commandLine", "TOP"}})), action("pop", V::dictionary({{"data", V::array({1})}}))};
    module->perform("pushPage", kept[0]);
    module->perform("unlockMarketData", kept[1]);
    module->perform("runCommand", kept[2]);
    module->perform("pop", kept[3]);
    EXPECT_EQ(host->pushes, std::vector<std::string>{R"(detail.html {"k":1})"});
    EXPECT_EQ(host->commands, std::vector<std::string>{"TOP"});
    EXPECT_EQ(host->pops, std::vector<bool>{true});
    EXPECT_EQ(host->unlocks, 1);
    // None of the four calls is answered yet: 'push' waits for its page to be popped and 'unlock'
    // for the market data lock.
    EXPECT_TRUE(replies().empty());
    // Plays the host reporting that the pushed page has gone. The data goes to the action that
    // pushed it, so the reply carries the id 'push'.
    host->popDelegate.lock()->didPopWithData(V::dictionary({{"back", true}}));
    EXPECT_EQ(replies(), std::vector<std::string>{R"(RuzU.handleResponse('push',true,{"back":true});)"});
    // The lock manager's status changes reach the module as its notification: only an
    // acquisition answers, and every later one answers again.
    const auto lock = F2MarketDataLockManager::create(nullptr);
    lock->setStatus(F2MarketDataLockStatusLocked);
    EXPECT_TRUE(replies().empty());
    lock->setStatus(F2MarketDataLockStatusAcquired);
    EXPECT_EQ(replies(), std::vector<std::string>{"RuzU.handleResponse('unlock',true);"});
    // The status leaves Acquired first, so that the next line is a new acquisition. Unlocking
    // itself produces no reply, as the single one below shows.
    lock->setStatus(F2MarketDataLockStatusUnlocking);
    lock->setStatus(F2MarketDataLockStatusAcquired);
    EXPECT_EQ(replies(), std::vector<std::string>{"RuzU.handleResponse('unlock',true);"});
}

}  // namespace

namespace {

// A page's host that gives the user context (and with it the message manager) to the modules.
class ContextHost : public RuzUModuleDelegate {
public:
    explicit ContextHost(std::shared_ptr<F2UserContext> context) : context_(std::move(context)) {}
    std::shared_ptr<F2UserContext> userContext() const override { return context_; }
    std::shared_ptr<platform::ui::ViewController> viewController() const override { return controller; }
    // TOP is the one mnemonic this host accepts, which decides the attachment rows of the compose
    // test.
    bool supportedCommand(const std::string& mnemonic) override { return mnemonic == "TOP"; }

    // Null until the compose test sets it. The look-up tests run without a screen.
    std::shared_ptr<platform::ui::ViewController> controller;

private:
    std::shared_ptr<F2UserContext> context_;
};

// "utils" against the mail directory of the test gateway: the address book knows 5001, the
// directory alone knows 6001 and 6002.
class RuzUUtilsLookupTest : public mail_test::MailGatewayTest {
protected:
    void SetUp() override {
        MailGatewayTest::SetUp();
        // The contact and the two people are added before the owner starts. The wait further down
        // depends on C1 being there to load.
        mail_->addContact(kOwner, "C1", R"({"uuid":5001,"alias":"BSTONE","firstName":"Bob","lastName":"Stone"})", "{}");
        for (const auto& [uuid, first, last] : {std::tuple{6001u, "Cleo", "Park"}, std::tuple{6002u, "Dana", "Reyes"}})
            mail_->addPerson({.uuid = uuid, .userName = "", .firstName = first, .lastName = last, .custName = "", .email = "",
                              .firm = 0, .presence = "ONLINE", .badgeStatus = ""});
        startOwner();
        messages_ = KXAMessageManager::initWithUserIdentity(KXAMessageManagerIdentity::identityForMainUser(kOwner), owner_, nullptr);
        // 5001 is meant to be answered straight from the address book. Starting before the contact
        // has loaded would make that depend on timing.
        ASSERT_TRUE(transport_test::waitFor([&] { return messages_->contactHandler()->GetContact("C1") != nullptr; }));
        // The module reaches the address book step by step: from its delegate to the user context,
        // from there to the message manager and on to its contact handler.
        auto context = F2UserContext::create({});
        context->setMessageManager(messages_);
        host_ = std::make_shared<ContextHost>(context);
        module_ = RuzUUtilsModule::create();
        module_->setDelegate(host_);
        page_ = ui::WebView::create();
        handler_ = ui::RecordingWebPageHandler::create();
        page_->setPageHandler(handler_);
    }
    // The module and the message manager are released before the base takes down the owner they
    // were built on.
    void TearDown() override {
        module_.reset();
        messages_.reset();
        MailGatewayTest::TearDown();
    }
    // The action is kept in calls_ because a directory answer can come well after this returns.
    // The ASSERT leaves only this helper, so the calling test goes on after a failure here.
    void ask(const std::string& id, const std::string& uuid) {
        calls_.push_back(RuzUAction::create(page_, id, platform::Value::dictionary({{"uuid", uuid}})));
        ASSERT_TRUE(module_->perform("uuidToName", calls_.back()));
    }
    // The replies so far, in the order the page heard them.
    std::vector<std::string> replies(std::size_t atLeast = 0) {
        if (atLeast) platform::RunLoop::main().runUntil([&] { return handler_->scripts().size() >= atLeast; }, 20);
        // Pumps once more after the wait, so a surplus reply that is already due is returned too
        // and fails the caller's comparison.
        platform::RunLoop::main().pump();
        auto scripts = handler_->scripts();
        handler_->clear();
        return scripts;
    }

    std::shared_ptr<KXAMessageManager> messages_;
    std::shared_ptr<ContextHost> host_;
    std::shared_ptr<RuzUUtilsModule> module_;
    std::shared_ptr<ui::WebView> page_;
    std::shared_ptr<ui::RecordingWebPageHandler> handler_;
    std::vector<std::shared_ptr<RuzUAction>> calls_;
};

TEST_F(RuzUUtilsLookupTest, EveryNameAnswersTheCallThatAskedForIt) {
    // Known to the address book: answered at once. A number that reads as 0: no person, no answer.
    ask("known", "5001");
    ask("zero", "none");
    EXPECT_EQ(replies(), std::vector<std::string>{R"(RuzU.handleResponse('known',true,{"name":"Bob Stone"});)"});

    // Two look-ups under way at once: each call hears its own person, not the last one asked for.
    ask("cleo", "6001");
    ask("dana", "6002");
    EXPECT_TRUE(replies().empty()) << "nobody is named before the directory answers";
    auto named = replies(2);
    // The two answers may come in either order, so they are sorted. The ids decide the order then,
    // 'cleo' before 'dana'.
    std::sort(named.begin(), named.end());
    EXPECT_EQ(named, (std::vector<std::string>{R"(RuzU.handleResponse('cleo',true,{"name":"Cleo Park"});)",
                                               R"(RuzU.handleResponse('dana',true,{"name":"Dana Reyes"});)"}));
}

TEST_F(RuzUUtilsLookupTest, AnAliasOfTheAddressBookGivesItsNumberAndName) {
    for (const auto& [alias, reply] : std::initializer_list<std::pair<const char*, const char*>>{
             {"BSTONE", R"(RuzU.handleResponse('s',true,{"name":"Bob Stone","uuid":5001});)"},
             {"NOBODY", R"(RuzU.handleResponse('s',false,{"cause":"No UUID for this SPDL"});)"}}) {
        // Both rounds use the id 's'. They cannot be confused, because replies() empties the
        // recorder after each one.
        calls_.push_back(RuzUAction::create(page_, "s", platform::Value::dictionary({{"spdl", alias}})));
        ASSERT_TRUE(module_->perform("spdlToUuid", calls_.back()));
        EXPECT_EQ(replies(), std::vector<std::string>{reply}) << alias;
    }
}

// "composeMessage": the recipient by alias, else by user number (searched as ">n"), else by
// address; the subject and body as given; a function attached only when the host accepts its
// mnemonic. What the compose screen is opened with is caught where the mail app makes it.
TEST_F(RuzUUtilsLookupTest, ComposeOpensWithWhatThePageGave) {
    auto options = testing_support::ScreenHarness::Options::phone();
    options.start = platform::Date{static_cast<double>(std::time(nullptr))};
    testing_support::ScreenHarness harness(options);
    // The page's screen: a screen of the user, so that what it opens belongs to the user.
    host_->controller = std::make_shared<F2ViewController>(host_->userContext());
    harness.show(host_->controller);
    // The hooks are shared, so a copy is put back at the end. The replacement refers to the local
    // list opened and must not be called once this test is over.
    const auto saved = F2MessageComposeHooks::shared();
    std::vector<F2MessageComposeHooks::NewMessage> opened;
    // Notes the message and returns an empty screen, so that there is still something to present.
    F2MessageComposeHooks::shared().composeController = [&](const std::shared_ptr<F2UserContext>&, const F2MessageComposeHooks::NewMessage& m) {
        opened.push_back(m);
        return platform::ui::ViewController::create();
    };
    auto screens = RuzUNativeScreensModule::create();
    screens->setDelegate(host_);
    using V = platform::Value;
    struct Case {
        V arguments;
        std::string recipient;  // "uuid:<n>", "email:<address>", "search:<text>" or "" for none
        std::optional<std::string> subject, body;
        std::size_t attachments;
    };
    // The first row gives all three kinds of recipient and the alias wins: BSTONE is 5001, so 1234
    // and the address are ignored. 5001 is in the address book and becomes a recipient, while 1234
    // is not and becomes the search ">1234". The host accepts TOP and refuses WEI, but the compose
    // screen opens for both.
    const std::vector<Case> cases = {
        {V::dictionary({{"spdl", "BSTONE"}, {"uuid", 1234}, {"email", "x@y.example"}, {"subject", "S"}, {"body", "B"}}), "uuid:5001", "S", "B", 0},
        {V::dictionary({{"uuid", 5001}, {"email", "x@y.example"}}), "uuid:5001", std::nullopt, std::nullopt, 0},
        {V::dictionary({{"uuid", 1234}}), "search:>1234", std::nullopt, std::nullopt, 0},
        {V::dictionary({{"email", "x@y.example"}}), "email:x@y.example", std::nullopt, std::nullopt, 0},
        {V::dictionary({{"subject", "Only"}, {"attachmentFunction", "TOP"}}), "", "Only", std::nullopt, 1},
        {V::dictionary({{"attachmentFunction", "WEI"}}), "", std::nullopt, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::JsonSerialization::write(c.arguments));
        opened.clear();
        calls_.push_back(RuzUAction::create(page_, "m", c.arguments));
        ASSERT_TRUE(screens->perform("composeMessage", calls_.back()));
        harness.advance(1);
        ASSERT_EQ(opened.size(), 1u);
        const auto& m = opened[0];
        std::string recipient;
        // Turns the possible forms of a recipient into one string to compare with the case. A
        // search string and ready recipients exclude each other.
        if (m.recipientSearchString) {
            recipient = "search:" + *m.recipientSearchString;
            EXPECT_TRUE(m.recipients.empty());
        } else if (!m.recipients.empty()) {
            EXPECT_EQ(m.recipients.size(), 1u);
            // A uuid of 0 means that the recipient is known by address alone.
            recipient = m.recipients[0].uuid != 0u ? "uuid:" + std::to_string(m.recipients[0].uuid.value) : "email:" + m.recipients[0].email;
        }
        EXPECT_EQ(recipient, c.recipient);
        EXPECT_EQ(m.subject, c.subject);
        EXPECT_EQ(m.body, c.body);
        ASSERT_EQ(m.attachments.size(), c.attachments);
        if (c.attachments) {
            EXPECT_EQ(m.attachments[0].function, "TOP");
        }
        // Takes the compose screen down again, so that the next case opens from the page's own
        // screen.
        if (host_->controller->presentedViewController()) host_->controller->dismissViewController(false);
        harness.advance(1);
    }
    EXPECT_TRUE(replies().empty()) << "the page gets no answer";
    F2MessageComposeHooks::shared() = saved;
}

}  // namespace
