#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/RecordingWebPageHandler.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "src/web/ui/RuzU/RuzUAction.h"
#include "src/web/ui/RuzU/RuzUModule.h"
#include "src/web/ui/TarvoWeb/TarvoWebServices.h"
#include "src/web/ui/TarvoWeb/TarvoWebView.h"
#include "src/web/ui/TarvoWeb/TarvoWebViewDelegate.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/web/WebTestSupport.h"

namespace {

namespace ui = platform::ui;

// A module with one action that answers at once and once more from another thread.
class EchoModule : public RuzUModule {
public:
    EchoModule() {
        addAction("showToast", [this](const std::shared_ptr<RuzUAction>& call) {
            calls.push_back(call);
            // Sends the page's own "text" back, which shows that the arguments got through.
            call->success(platform::Value::dictionary({{"cause", "first"}, {"text", call->argument("text")}}));
            // The join makes the order certain: success comes first, and both answers are given
            // before the navigation that caused them returns.
            std::thread([call] { call->failure(); }).join();
        });
    }
    std::vector<std::shared_ptr<RuzUAction>> calls;
};

// Accepts every command and records what it was asked. A missing command or missing data is noted
// as "(none)".
class RecordingOwner : public TarvoWebViewDelegate {
public:
    bool canUseCommand(const std::optional<std::string>& command) override {
        commands.push_back(command.value_or("(none)"));
        return true;
    }
    void pop(std::int64_t count, const std::optional<std::string>& data) override { pops.emplace_back(count, data.value_or("(none)")); }
    std::vector<std::string> commands;
    std::vector<std::pair<std::int64_t, std::string>> pops;
};

class TarvoWebViewTest : public ::testing::Test {
protected:
    TarvoWebViewTest() {
        bundle_.addPackage("appt", R"({"description": "Web Demo"})");
        for (const char* file : {"index.html", "a.html", "b.html", "c.html"}) bundle_.addFile(std::string("packages/appt/") + file, "<p>page</p>");
        bundle_.addFile("libraries/tarvo-core-impl/tarvo-ios-impl.js", "// core library");
        bundle_.addFile("libraries/ruzu/ruzu-ios.js", "// module library");
        // Inside the bundle but outside the package, for the tests that try to leave the package
        // directory.
        bundle_.addFile("elsewhere.html", "<p>not ours</p>");
        auto options = testing_support::ScreenHarness::Options::phone();
        options.resources = bundle_.path();
        harness_ = std::make_unique<testing_support::ScreenHarness>(options);
        TarvoWebView::resetLoadQueueForTesting();
        // Every handler gets a number in the order of creation. The number is captured by value,
        // so a handler keeps its own when later ones are made.
        TarvoWebView::setPageHandlerFactory([this] {
            auto handler = ui::RecordingWebPageHandler::create();
            const std::size_t index = handlers_.size();
            handler->setResponder([this, index](const std::string& script) {
                // The installer script marks the start of a load, so noting the handler's number
                // here gives the order in which pages load.
                if (script == TarvoWebView::kPageLoadedInstaller) loadStarts_.push_back(index);
                return answer(script);
            });
            // Keeps the handler alive after its view has gone, so that a test can still see
            // whether a late script reached it.
            handlers_.push_back(handler);
            return handler;
        });
        TarvoWebView::setModuleFactory([](TarvoWebView&) {
            return std::map<std::string, std::shared_ptr<RuzUModule>>{{"dialogs", std::make_shared<EchoModule>()}};
        });
    }
    // The handler factory captures this fixture, so it must not stay installed once the fixture is
    // destroyed.
    ~TarvoWebViewTest() override {
        TarvoWebView::setPageHandlerFactory(nullptr);
        TarvoWebView::setModuleFactory(nullptr);
        TarvoWebView::resetLoadQueueForTesting();
    }

    // Plays the page for the two scripts that read a value from it. Any other script yields an
    // empty string.
    std::string answer(const std::string& script) {
        if (script == "Tarvo._post;") return post_;
        if (script == "__RuzU.paramsStr;") return paramsStr_;
        return "";
    }

    // Only creates the view. Nothing is loaded until start() is called and the run loop has run.
    std::shared_ptr<TarvoWebView> make(const std::string& package = "appt", std::optional<std::string> file = std::nullopt,
                                       std::optional<std::string> data = std::nullopt, std::optional<std::string> linkedFrom = std::nullopt) {
        TarvoWebView::Options options;
        options.packageName = package;
        options.filename = std::move(file);
        options.data = std::move(data);
        options.linkedFrom = std::move(linkedFrom);
        return TarvoWebView::create({0, 0, 320, 480}, std::move(options));
    }
    // Started, shown, loaded and initialised.
    std::shared_ptr<TarvoWebView> ready(std::optional<std::string> data = std::nullopt, std::optional<std::string> linkedFrom = std::nullopt) {
        auto view = make("appt", std::nullopt, std::move(data), std::move(linkedFrom));
        harness_->show(view);
        view->start();
        // The page has to finish loading before it can signal, so the loop runs before the
        // navigation below. That navigation returns false because the signal is not a page to go
        // to.
        harness_->pump();
        EXPECT_FALSE(view->webView()->navigate(*platform::Url::parse("tarvowebinit://"), ui::WebViewNavigationType::Other));
        EXPECT_TRUE(view->ready());
        return view;
    }
    ui::RecordingWebPageHandler& handler(const TarvoWebView& view) {
        // The cast holds because the factory installed by the fixture makes no other kind of
        // handler.
        return static_cast<ui::RecordingWebPageHandler&>(*view.webView()->pageHandler());
    }
    // Returns the scripts evaluated during the action itself. Replies that are queued for later
    // appear only if the action pumps the run loop.
    std::vector<std::string> scriptsAfter(TarvoWebView& view, const std::function<void()>& action) {
        handler(view).clear();
        action();
        return handler(view).scripts();
    }
    // Returns whether the view would let the navigation go ahead.
    bool go(TarvoWebView& view, const std::string& url) {
        return view.webView()->navigate(*platform::Url::parse(url), ui::WebViewNavigationType::Other);
    }

    // Declared before harness_ and so destroyed after it: the files outlast the harness that uses
    // them as resources.
    web_test::PackageBundle bundle_;
    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::vector<std::shared_ptr<ui::RecordingWebPageHandler>> handlers_;
    // What the page hands over as the parameter of a service call.
    std::string post_;
    // What the page hands over for a module call: an object with "callbackId" and with "params",
    // which is itself a string of JSON.
    std::string paramsStr_;
    std::vector<std::size_t> loadStarts_;  // handler indices, in the order their loads started
};

TEST_F(TarvoWebViewTest, InitialisationTellsThePageEverythingInOrder) {
    // The data holds U+2028, a line separator that older JavaScript does not allow inside a string
    // literal. The link text has both single quotes and a backslash.
    auto view = make("appt", std::nullopt, std::string(R"({"a":"x)" "\xe2\x80\xa8" R"("})"), std::string("PROS 1 'q' \\"));
    harness_->show(view);
    view->start();
    harness_->pump();
    EXPECT_EQ(handler(*view).scripts().front(), TarvoWebView::kPageLoadedInstaller);
    // Hidden until initialised; white indicators, as the pages are dark.
    EXPECT_EQ(view->webView()->alpha(), 0);
    EXPECT_EQ(view->webView()->scrollView()->indicatorStyle(), ui::ScrollViewIndicatorStyle::White);
    const auto scripts = scriptsAfter(*view, [&] { go(*view, "tarvowebinit://"); });
    const std::vector<std::string> expected = {
        "// core library",
        "// module library",
        "TarvoTransport.connected = false;",
        "TarvoApp.layout = 0;",
        R"(TarvoApp.linkedFrom = "PROS 1 'q' \\";)",
        R"(TarvoApp.onInit({"a":"x\u2028"});)",
        R"(RuzU.fireDeviceReady({deviceInfo:{os:RuzU.deviceOS.ios,version:'12.0',type:RuzU.deviceType.phone},deviceReadyParams:{commandLine:'PROS 1 \'q\' \\',data:{"a":"x\u2028"}}});)",
    };
    EXPECT_EQ(scripts, expected);
    EXPECT_TRUE(view->ready());
    EXPECT_EQ(view->webView()->alpha(), 1);
    // A second signal initialises nothing again.
    EXPECT_TRUE(scriptsAfter(*view, [&] { go(*view, "tarvowebinit://"); }).empty());
}

TEST_F(TarvoWebViewTest, StartDataThatIsNoJsonGoesAsAStringAndNoDataLeavesItOut) {
    EXPECT_EQ(TarvoWebView::deviceReadyStatement(std::nullopt, std::nullopt),
              "RuzU.fireDeviceReady({deviceInfo:{os:RuzU.deviceOS.ios,version:'12.0',type:RuzU.deviceType.phone},deviceReadyParams:{}});");
    // Pasted in as it is, this text would close the onInit call and run as script of its own.
    // Passed as a string literal it stays data.
    auto view = make("appt", std::nullopt, std::string("x); alert(1"));
    harness_->show(view);
    view->start();
    harness_->pump();
    const auto scripts = scriptsAfter(*view, [&] { go(*view, "tarvowebinit://"); });
    EXPECT_NE(std::find(scripts.begin(), scripts.end(), R"(TarvoApp.onInit("x); alert(1");)"), scripts.end());
    // Without data the page is told onInit with no argument, and its device-ready parameters are empty.
    auto bare = make();
    harness_->show(bare);
    bare->start();
    harness_->pump();
    const auto bareScripts = scriptsAfter(*bare, [&] { go(*bare, "tarvowebinit://"); });
    // Guards the index below, since size() - 2 would wrap round for a shorter list.
    ASSERT_GE(bareScripts.size(), 2u);
    EXPECT_EQ(bareScripts[bareScripts.size() - 2], "TarvoApp.onInit();");
    EXPECT_EQ(bareScripts.back(), TarvoWebView::deviceReadyStatement(std::nullopt, std::nullopt));
}

TEST_F(TarvoWebViewTest, ServiceCalls) {
    auto view = ready();
    auto owner = std::make_shared<RecordingOwner>();
    view->setDelegate(owner);
    // The page's answer to "Tarvo._post;", and so the command that canUseCommand receives in the
    // first case.
    post_ = "QUOTE<GO>";
    struct Case {
        const char* url;
        std::vector<std::string> scripts;
    };
    // The service name is matched without regard to case, as APP shows. A query is what makes the
    // view read the parameter; its own text is not used. An unknown service evaluates nothing at
    // all, while an unknown method of a known service still reads the parameter and answers null.
    const std::vector<Case> cases = {
        {"tarvoweb://APP/canUseCommand?x", {"Tarvo._post;", R"(Tarvo._pickup = "true";)"}},
        {"tarvoweb://app/pop", {"Tarvo._pickup = null;"}},  // no query: no parameter
        {"tarvoweb://unknown/x?y", {}},
        {"tarvoweb://app/nothing?y", {"Tarvo._post;", "Tarvo._pickup = null;"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        bool allowed = true;
        EXPECT_EQ(scriptsAfter(*view, [&] { allowed = go(*view, c.url); }), c.scripts);
        // All of these are calls and not pages, so the web view must stay where it is, even when
        // nobody handles the call.
        EXPECT_FALSE(allowed);
    }
    EXPECT_EQ(owner->commands, std::vector<std::string>{"QUOTE<GO>"});
    ASSERT_EQ(owner->pops.size(), 1u);
    // Without a parameter, pop is passed a count of 0 and no data.
    EXPECT_EQ(owner->pops[0], (std::pair<std::int64_t, std::string>{0, "(none)"}));
}

TEST_F(TarvoWebViewTest, ModuleCallsAnswerLaterInOrder) {
    auto view = ready();
    // "params" is JSON inside JSON and has to be parsed a second time. The quote in the callback
    // id shows up as \' in the replies, where the id stands in single quotes.
    paramsStr_ = R"({"params":"{\"text\":\"hi\"}","callbackId":"cb'1"})";
    // No answer during the navigation, even one given there; later, in the order given.
    EXPECT_EQ(scriptsAfter(*view, [&] { go(*view, "ruzu://dialogs/showToast"); }), std::vector<std::string>{"__RuzU.paramsStr;"});
    harness_->pump();
    EXPECT_EQ(handler(*view).scripts(), (std::vector<std::string>{"__RuzU.paramsStr;", R"(RuzU.handleResponse('cb\'1',true,{"cause":"first","text":"hi"});)",
                                                                  R"(RuzU.handleResponse('cb\'1',false);)"}));
    // One call gives one kept action, although it was answered twice.
    EXPECT_EQ(view->ruzUActions().size(), 1u);

    const auto unsupported = scriptsAfter(*view, [&] {
        go(*view, "ruzu://dialogs/showToastX");
        harness_->pump();
    });
    EXPECT_EQ(unsupported.back(), R"(RuzU.handleResponse('cb\'1',false,{"cause":"Action showToastX not supported in module dialogs"});)");
    for (const char* url : {"ruzu://Dialogs/showToast", "ruzu://nothing/x"}) {
        SCOPED_TRACE(url);
        const auto scripts = scriptsAfter(*view, [&] {
            go(*view, url);
            harness_->pump();
        });
        EXPECT_EQ(scripts, std::vector<std::string>{}) << "no module of that exact name: nothing read, nothing answered";
    }
    paramsStr_ = "not json";  // no call: nothing answered, no action kept
    scriptsAfter(*view, [&] { go(*view, "ruzu://dialogs/showToast"); harness_->pump(); });
    // Still the one action from the first call, so neither the unsupported action nor the
    // unreadable parameters left one behind.
    EXPECT_EQ(view->ruzUActions().size(), 1u);
    // Answers to a page that is gone are dropped: a kept action does not hold the page alive, and
    // its late answer reaches no script.
    const auto kept = view->ruzUActions()[0];
    const std::weak_ptr<ui::WebView> page = view->webView();
    // Holds the recorder on its own, because the view and its page are about to be destroyed.
    const auto recorder = handlers_.back();
    ASSERT_EQ(recorder.get(), &handler(*view));
    recorder->clear();
    // The screen holds the view as well, so it has to be taken out first. Otherwise the reset
    // would not destroy it and the page would not expire.
    view->removeFromSuperview();
    view.reset();
    ASSERT_TRUE(page.expired());
    kept->success();
    harness_->pump();
    EXPECT_TRUE(recorder->scripts().empty());
}

TEST_F(TarvoWebViewTest, OnlyThePackagesFilesLoadAndOnlyTheyReachTheBridges) {
    auto view = make();
    // The question comes from a web view that is not this view's own, and the view has not even
    // been started.
    EXPECT_FALSE(view->shouldStartLoad(*ui::WebView::create(), *platform::Url::parse("tarvoweb://app/pop"), ui::WebViewNavigationType::Other));
    view = ready();
    const std::string package = "file://" + (bundle_.path() / "packages/appt").string();
    struct Case {
        std::string url;
        bool allowed;
    };
    // The third URL begins with the package path but leads to <bundle>/elsewhere.html, the same
    // file as the fourth, so comparing prefixes of the unresolved path would let it through. A
    // fragment such as #part does not change which file is meant.
    const std::vector<Case> cases = {
        {package + "/a.html", true},
        {package + "/index.html#part", true},
        {package + "/../../elsewhere.html", false},
        {"file://" + (bundle_.path() / "elsewhere.html").string(), false},
        {"https://example.com/", false},
        {"about:blank", false},
        {"data:text/html,<p>x</p>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Asks for the decision directly and navigates nowhere, so every case meets the same
        // loaded page.
        EXPECT_EQ(view->shouldStartLoad(*view->webView(), *platform::Url::parse(c.url), ui::WebViewNavigationType::LinkClicked), c.allowed);
    }
}

TEST_F(TarvoWebViewTest, PagesLoadOneAtATimeNewestFirst) {
    auto a = make("appt", "a.html");
    auto b = make("appt", "b.html");
    auto c = make("appt", "c.html");
    a->start();
    b->start();
    c->start();
    // The first view takes the slot as soon as it starts and the other two queue up. Nothing is
    // loaded yet, because loading waits for the run loop.
    EXPECT_TRUE(TarvoWebView::loadSlotTakenForTesting());
    EXPECT_EQ(TarvoWebView::pendingLoadsForTesting(), 2u);
    EXPECT_EQ(loadStarts_, std::vector<std::size_t>{});
    harness_->pump();
    // Handlers were made as the views started: a 0, b 1, c 2.
    EXPECT_EQ(loadStarts_, (std::vector<std::size_t>{0, 2, 1}));
    EXPECT_FALSE(TarvoWebView::loadSlotTakenForTesting());
}

TEST_F(TarvoWebViewTest, LayoutsGuardedCallsAndTheMissingPackage) {
    auto view = ready();
    struct Case {
        std::int64_t layout;
        std::vector<std::string> scripts;
    };
    // The page's layout numbers differ from the view's: 3 is sent as 0 and 4 as 3. For 5 the page
    // is told nothing, yet layout() still returns the value that was set.
    for (const Case& c : {Case{0, {"TarvoApp.layout = 0;"}}, Case{3, {"TarvoApp.layout = 0;"}}, Case{4, {"TarvoApp.layout = 3;"}},
                          Case{2, {"TarvoApp.layout = 2;"}}, Case{5, {}}}) {
        EXPECT_EQ(scriptsAfter(*view, [&] { view->setLayout(c.layout); }), c.scripts);
        EXPECT_EQ(view->layout(), c.layout);
    }
    // The pop data is passed on as a string and not as an object, so its quotes are escaped. The
    // bytes in it are U+2029, the paragraph separator, which is written as an escape like U+2028.
    // The try block sends an exception in the page's callback to its log.
    EXPECT_EQ(scriptsAfter(*view, [&] { view->serviceApp()->simulatePopData(std::string("{\"q\":\"\xe2\x80\xa9\"}")); }),
              std::vector<std::string>{R"(try { TarvoApp._handlePopCallback("{\"q\":\"\u2029\"}"); } catch (e) { TarvoLog.trace("TarvoApp._handlePopCallback:Uncaught Exception:" + e.toString()); })"});
    // The byte 0xff cannot occur in UTF-8, so this data is no text and the page gets null in its
    // place.
    EXPECT_EQ(scriptsAfter(*view, [&] { view->safeExecuteJavasciptNotificationWithData("F", 3, {0xff, 0x41}); }),
              std::vector<std::string>{R"(try { F(3,null); } catch (e) { TarvoLog.trace("F:Uncaught Exception:" + e.toString()); })"});
    // A package that does not exist, a package name that climbs out of its directory and a file
    // outside an existing package all end alike: a message label, no package, and a start() that
    // makes no web view.
    for (const auto& [package, file] : std::vector<std::pair<std::string, std::optional<std::string>>>{
             {"my missing", std::nullopt}, {"../appt", std::nullopt}, {"appt", std::string("../../elsewhere.html")}}) {
        auto missing = make(package, file);
        ASSERT_TRUE(missing->messageLabel());
        EXPECT_FALSE(missing->package());
        missing->start();
        EXPECT_FALSE(missing->webView());
    }
    // The message shows the package name with its words capitalised, "my missing" as "My Missing".
    EXPECT_EQ(make("my missing")->messageLabel()->text(), "Unable to load, My Missing is missing or not supported.");
}

// Each toolbar sender tells the page its own icon's name; the icon numbers reach the same senders.
TEST_F(TarvoWebViewTest, EveryToolbarSenderSendsItsName) {
    auto view = ready();
    using Nav = TarvoWebServiceAppNavigation;
    // The order is part of the test: a row's position, from 0 for AddUser to 20 for Trash, is the
    // icon number that must reach the same sender. A new row has to go at the position of its
    // number.
    const std::pair<void (Nav::*)(), const char*> senders[] = {
        {&Nav::simulateToolbarAddContact, "AddUser"},
        {&Nav::simulateToolbarAddNote, "AddNote"},
        {&Nav::simulateToolbarCompose, "Compose"},
        {&Nav::simulateToolbarContact, "Contact"},
        {&Nav::simulateToolbarForward, "Forward"},
        {&Nav::simulateToolbarHistory, "History"},
        {&Nav::simulateToolbarZqNewChat, "ZqNewChat"},
        {&Nav::simulateToolbarZq, "Zq"},
        {&Nav::simulateToolbarZqSignout, "ZqSignout"},
        {&Nav::simulateToolbarMessage, "Message"},
        {&Nav::simulateToolbarMore, "More"},
        {&Nav::simulateToolbarPager, "Pager"},
        {&Nav::simulateToolbarPlus, "Plus"},
        {&Nav::simulateToolbarRefresh, "Refresh"},
        {&Nav::simulateToolbarReply, "Reply"},
        {&Nav::simulateToolbarSearch, "Search"},
        {&Nav::simulateToolbarSettings, "Settings"},
        {&Nav::simulateToolbarStar, "Star"},
        {&Nav::simulateToolbarStarOutline, "StarOutline"},
        {&Nav::simulateToolbarTag, "Tag"},
        {&Nav::simulateToolbarTrash, "Trash"},
    };
    // Builds the statement expected for a name. It has the same guarded form as the pop callback
    // above, with a different function.
    const auto call = [](const std::string& name) {
        return R"(try { TarvoAppNavigation._handleToolbarCallback(")" + name +
               R"("); } catch (e) { TarvoLog.trace("TarvoAppNavigation._handleToolbarCallback:Uncaught Exception:" + e.toString()); })";
    };
    auto& navigation = *view->serviceAppNavigation();
    for (std::size_t icon = 0; icon < std::size(senders); ++icon) {
        const auto& [sender, name] = senders[icon];
        SCOPED_TRACE(name);
        // The sender is called through its member pointer first and through its icon number next,
        // and both must give the same single script.
        EXPECT_EQ(scriptsAfter(*view, [&] { (navigation.*sender)(); }), std::vector<std::string>{call(name)});
        EXPECT_EQ(scriptsAfter(*view, [&] { navigation.simulateToolbarIcon(static_cast<std::int64_t>(icon)); }),
                  std::vector<std::string>{call(name)});
    }
    // The valid numbers run from 0 to 20, so -1 and 21 are the nearest ones outside. They send
    // nothing.
    for (const std::int64_t none : {-1, 21, 99}) {
        EXPECT_TRUE(scriptsAfter(*view, [&] { navigation.simulateToolbarIcon(none); }).empty()) << none;
    }
}

// Parameters that parse but are no object reach the module as no arguments at all.
TEST_F(TarvoWebViewTest, ParametersThatAreNoObjectGiveNoArguments) {
    auto view = ready();
    struct Case {
        const char* params;
        bool arguments;
    };
    // The text goes unchanged into a JSON string in the line that builds paramsStr_, so its quotes
    // are escaped here already: \"text\" becomes "text", a plain JSON string. An array, a string
    // and a number all parse, but the object is the one that counts as arguments.
    for (const Case& c : {Case{R"([1])", false}, Case{R"(\"text\")", false}, Case{R"(7)", false}, Case{R"({\"text\":\"hi\"})", true}}) {
        SCOPED_TRACE(c.params);
        paramsStr_ = std::string(R"({"params":")") + c.params + R"(","callbackId":"cb"})";
        const auto before = view->ruzUActions().size();
        go(*view, "ruzu://dialogs/showToast");
        harness_->pump();
        // The call is still made and its action kept, unlike a call whose parameters cannot be
        // read at all.
        ASSERT_EQ(view->ruzUActions().size(), before + 1);
        const auto& call = view->ruzUActions().back();
        EXPECT_EQ(call->hasArguments(), c.arguments);
        EXPECT_EQ(call->arguments().isDictionary() && !call->arguments().dictionaryPtr()->empty(), c.arguments);
    }
}

// The one load slot is never kept by a load that cannot finish: a page that fails, or a view that
// goes while it holds the slot, hands it to the next view.
TEST_F(TarvoWebViewTest, AFailedLoadOrAGoneViewPassesTheSlotOn) {
    for (const bool fails : {true, false}) {
        SCOPED_TRACE(fails ? "failed load" : "view gone");
        // The second round starts afresh, because the checks rely on handler 0 being the first
        // view's and handler 1 the second's.
        TarvoWebView::resetLoadQueueForTesting();
        handlers_.clear();
        loadStarts_.clear();
        auto first = make("appt", "a.html");
        auto second = make("appt", "b.html");
        first->start();
        second->start();
        ASSERT_EQ(handlers_.size(), 2u);
        // Has to be set before the pump. The first view holds the slot by now, but its load has
        // not begun.
        if (fails) handlers_[0]->setFailure("file://" + (bundle_.path() / "packages/appt/a.html").string(), platform::Error("test", 1));
        ASSERT_TRUE(TarvoWebView::loadSlotTakenForTesting());
        ASSERT_EQ(TarvoWebView::pendingLoadsForTesting(), 1u);
        // The first view goes away while it holds the slot and before its load has run, so no end
        // of that load can release the slot.
        if (!fails) first.reset();
        harness_->pump();
        // Whether the first page got as far as starting is left open. What counts is that handler
        // 1, the second view's, did.
        EXPECT_NE(std::find(loadStarts_.begin(), loadStarts_.end(), 1u), loadStarts_.end()) << "the second view loaded";
        EXPECT_FALSE(TarvoWebView::loadSlotTakenForTesting());
        EXPECT_EQ(TarvoWebView::pendingLoadsForTesting(), 0u);
    }
}

}  // namespace
