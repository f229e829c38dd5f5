// The transcript page: calls waiting for the page in order and within their bound, script
// literals, what a message's HTML may bring into the page, and the page's links by kind.

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <ctime>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/WebPageDocument.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/WebView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/chat/ui/chatroom/ChatTranscriptController.h"
#include "src/chat/ui/chatroom/ChatTranscriptView.h"
#include "src/chat/ui/chatroom/F2ChatRoomPageHandler.h"
#include "src/uihelpers/BlockingView/F2BlockingView.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "testing/harness/ScreenHarness.h"

namespace chat_test {
namespace {

// Records every call of the page; fills the transcript with `fill` once loaded, as a room does.
class PageEvents : public ChatTranscriptViewDelegate {
public:
    bool chatTranscriptViewDidFinishLoad(ChatTranscriptView& view) override {
        events.push_back("loaded");
        if (!fill.empty()) view.appendInfo(fill);
        return true;
    }
    void historyLinkTapped() override { events.push_back("history"); }
    void refreshLinkTapped() override { events.push_back("refresh"); }
    void resendLinkTapped(int id) override { events.push_back("resend " + std::to_string(id)); }
    void acceptedUsersTapped() override { events.push_back("accepted"); }
    void declinedUsersTapped() override { events.push_back("declined"); }
    void handleLink(const platform::Url& url) override { events.push_back("link " + url.string()); }
    std::vector<std::string> events;
    std::string fill;
};

class ChatTranscriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::RunLoop::main().resetForTesting();
        view = ChatTranscriptView::create({0, 0, 320, 400});
        view->setDelegate(events);
    }
    void load() {
        harness.show(view);
        harness.pump();
    }
    std::string page() { return view->messageView()->document().html(); }

    testing_support::ScreenHarness harness{testing_support::ScreenHarness::Options::phone()};
    std::shared_ptr<PageEvents> events = std::make_shared<PageEvents>();
    std::shared_ptr<ChatTranscriptView> view;
};

TEST_F(ChatTranscriptTest, CallsWaitForThePageInOrderAndAReuseDropsThem) {
    events->fill = "filled";
    view->appendInfo("first");
    view->appendWarning("second");
    EXPECT_EQ(view->jsBuffer().size(), 2u);
    EXPECT_EQ(view->jsBuffer().front(), "appendGeneralInfo('first');");
    // A spinner stands over the view until the page is there; then the page shows.
    ASSERT_TRUE(view->loadingIndicator());
    EXPECT_TRUE(view->loadingIndicator()->active());
    EXPECT_EQ(view->loadingIndicator()->superview(), std::static_pointer_cast<platform::ui::View>(view));
    EXPECT_TRUE(view->messageView()->isHidden());
    load();
    EXPECT_TRUE(view->isReadyToPopulate());
    EXPECT_FALSE(view->loadingIndicator()->active());
    EXPECT_FALSE(view->messageView()->isHidden());
    EXPECT_EQ(view->messageView()->alpha(), 1);
    // Dragging the page puts the keyboard away.
    EXPECT_EQ(view->scrollView()->keyboardDismissMode(), platform::ui::ScrollViewKeyboardDismissMode::OnDrag);
    EXPECT_TRUE(view->jsBuffer().empty());
    // The waiting calls ran in their order, before the delegate's fill.
    const auto html = page();
    ASSERT_NE(html.find("first"), std::string::npos);
    ASSERT_NE(html.find("filled"), std::string::npos);
    EXPECT_LT(html.find("first"), html.find("second"));
    EXPECT_LT(html.find("second"), html.find("filled"));
    EXPECT_EQ(events->events, std::vector<std::string>{"loaded"});
    events->fill.clear();

    // A reuse drops what the old room had waiting; the bound keeps the newest calls.
    view->prepareToReuse();
    view->appendInfo("old room");
    view->prepareToReuse();
    for (std::size_t i = 0; i < ChatTranscriptView::kBufferLimit + 5; ++i) view->appendInfo(std::to_string(i));
    EXPECT_EQ(view->jsBuffer().size(), ChatTranscriptView::kBufferLimit);
    EXPECT_EQ(view->jsBuffer().front(), "appendGeneralInfo('5');");
    harness.pump();
    EXPECT_EQ(page().find("old room"), std::string::npos);
}

// The page's style sheets write light text; the transcript behind it must be dark to read it.
TEST_F(ChatTranscriptTest, TheTranscriptIsDarkUnderThePagesLightText) {
    view->appendInfo("readable");
    load();
    ASSERT_TRUE(view->isReadyToPopulate());
    const auto picture = platform::ui::ViewRenderer::snapshot(*view, 1);
    ASSERT_TRUE(picture);
    const auto behind = picture->pixel(picture->pixelWidth() - 2, picture->pixelHeight() - 2);
    const auto luminance = [](const platform::ui::Color& c) { return 0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue; };
    EXPECT_LT(luminance(behind), 0.3);
    ASSERT_TRUE(view->messageView()->backgroundColor());
    EXPECT_EQ(view->messageView()->backgroundColor()->red, UIColorF2Theme::F2gray11().red);
}

TEST_F(ChatTranscriptTest, ScriptLiteralsParseBackToTheirText) {
    const struct {
        const char* text;
        const char* literal;
    } cases[] = {
        {"it's", "it\\'s"},
        {"back\\slash", "back\\\\slash"},
        {"two\nlines", "two\\nlines"},
        {"cr\r", "cr"},
        {"sep\xE2\x80\xA8par\xE2\x80\xA9", "sep\\u2028par\\u2029"},
        {"esc\x1B", "esc\\u001B"},
    };
    for (const auto& c : cases) EXPECT_EQ(ChatTranscriptView::scriptLiteral(c.text), c.literal) << c.text;
    // What the page is handed comes back whole: the name and the text with a quote and an escape.
    load();
    view->appendMessage(5, 1'700'000'000, "O'Neil \x1B", 1001, ChatTranscriptController::conditionMessageText("it's \"so\"\nnext"), 7, 1, -1,
                        true, true);
    EXPECT_NE(page().find("O'Neil"), std::string::npos);
    EXPECT_EQ(view->messageView()->document().text("m7").value_or(""), "it's \"so\"next");
}

TEST_F(ChatTranscriptTest, AMessageBringsOnlyTextBreaksAndSafeLinks) {
    load();
    const std::string text = "see https://example.test/a. <b>bold</b> javascript:alert(1) {IBM US Equity}\nend";
    view->appendMessage(5, 1'700'000'000, "Ann Lee", 1001, ChatTranscriptController::conditionMessageText(text), 9, 1, -1, true, true);
    const auto links = view->messageView()->visibleLinks();
    const auto html = page();
    // The address without its full stop is a link; markup and a script address stay text.
    EXPECT_NE(html.find("href=\"https://example.test/a\""), std::string::npos) << html;
    EXPECT_NE(html.find("&lt;b&gt;bold&lt;/b&gt;"), std::string::npos) << html;
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    EXPECT_EQ(html.find("href=\"javascript"), std::string::npos);
    EXPECT_NE(html.find("<br"), std::string::npos);
    // A link the page did not make is dropped to its text.
    auto& document = view->messageView()->document();
    ASSERT_TRUE(document.insert("transcript", "div", {{"id", "x"}}));
    F2ChatRoomPageHandler::insertMessageHtml(document, "x", "<a href=\"file:///etc/passwd\">secret</a><img src=x>");
    EXPECT_EQ(page().find("file:"), std::string::npos);
    EXPECT_NE(page().find("secret"), std::string::npos);
}

// Each address in a message links to itself, whole, wherever another address begins the same way
// or holds it.
TEST(ChatTranscriptLinksTest, EveryAddressOfAMessageLinksToItselfWhole) {
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "phone");
        platform::RunLoop::main().resetForTesting();
        testing_support::ScreenHarness harness(pad ? testing_support::ScreenHarness::Options::pad()
                                                   : testing_support::ScreenHarness::Options::phone());
        const auto view = ChatTranscriptView::create({0, 0, pad ? 768.0 : 320.0, 400});
        const auto events = std::make_shared<PageEvents>();
        view->setDelegate(events);
        harness.show(view);
        harness.pump();
        ASSERT_TRUE(view->isReadyToPopulate());
        const std::string text = "docs at http://kb.example.test and http://kb.example.test/setup, "
                                 "or https://go.example.test/?to=http://kb.example.test";
        view->appendMessage(5, 1'700'000'000, "Ann Lee", 1001, ChatTranscriptController::conditionMessageText(text), 9, 1, -1,
                            true, true);
        harness.pump();
        const std::string arrow = " \xE2\x86\x92 ";
        EXPECT_EQ(view->messageView()->visibleLinks(),
                  (std::vector<std::string>{"http://kb.example.test" + arrow + "http://kb.example.test",
                                            "http://kb.example.test/setup" + arrow + "http://kb.example.test/setup",
                                            "https://go.example.test/?to=http://kb.example.test" + arrow +
                                                "https://go.example.test/?to=http://kb.example.test"}))
            << view->messageView()->document().html();
        EXPECT_NE(view->messageView()->document().text("m9").value_or("").find("http://kb.example.test/setup, or"),
                  std::string::npos);
        harness.savePng(pad ? "chat-transcript-links-pad" : "chat-transcript-links-phone");
    }
}

// The time beside the sender is the device's (the harness's UTC), whatever zone the host's TZ names.
TEST_F(ChatTranscriptTest, TheSendersTimeIsInTheDevicesTimeZone) {
    const char* previous = std::getenv("TZ");
    const std::string saved = previous ? previous : "";
    ::setenv("TZ", "Pacific/Kiritimati", 1);
    ::tzset();
    load();
    view->appendMessage(5, 1'700'000'000, "Ann Lee", 1001, "hello", 9, 1, -1, true, true);  // 2023-11-14 22:13:20 UTC
    const auto html = page();
    if (previous) {
        ::setenv("TZ", saved.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
    EXPECT_NE(html.find("Ann Lee  22:13"), std::string::npos) << html;
}

TEST_F(ChatTranscriptTest, LinksReachTheDelegateByKindAndNeverLoad) {
    load();
    const auto& web = view->messageView();
    view->appendMessage(5, 1'700'000'000, "Me", 1, "failed text", 17, 2, -1, false, true);
    view->addHistoryLink();
    // Hotspots: four numbers, else nothing.
    EXPECT_EQ(ChatTranscriptView::hotspotFromScriptResult("1,2,3,4", 10), platform::ui::Rect(1, 12, 3, 4));
    EXPECT_EQ(ChatTranscriptView::hotspotFromScriptResult("1,2,3", 10), platform::ui::Rect());
    EXPECT_EQ(view->generalHotspot().width(), 320);
    // Taps on the page's own links start navigations of kind Other; a tapped mail or "accepted"
    // link is told and not loaded.
    EXPECT_TRUE(web->followLink("resend://17"));
    EXPECT_TRUE(web->followLink("gethistory://older"));
    EXPECT_FALSE(web->followLink("mailto:ann@example.test"));
    EXPECT_FALSE(web->followLink("accepted://users"));
    EXPECT_FALSE(web->isLoading());
    EXPECT_EQ(events->events, (std::vector<std::string>{"loaded", "resend 17", "history", "link mailto:ann@example.test", "accepted"}));

    // Every navigation by its kind: what the delegate is told, and whether the page loads it.
    using Kind = platform::ui::WebViewNavigationType;
    const struct {
        const char* url;
        Kind kind;
        const char* told;  // "" for nothing
        bool loads;
    } cases[] = {
        {"resend://17", Kind::Other, "resend 17", false},
        {"gethistory://older", Kind::Other, "history", false},
        {"refresh://now", Kind::Other, "", true},
        {"accepted://users", Kind::Other, "", true},
        {"declined://users", Kind::Other, "", true},
        {"https://example.test/page", Kind::Other, "", true},
        {"refresh://now", Kind::LinkClicked, "refresh", false},
        {"accepted://users", Kind::LinkClicked, "accepted", false},
        {"declined://users", Kind::LinkClicked, "declined", false},
        {"resend://17", Kind::LinkClicked, "link resend://17", false},
        {"gethistory://older", Kind::LinkClicked, "link gethistory://older", false},
        {"kxacmd://IBM%20US", Kind::LinkClicked, "link kxacmd://IBM%20US", false},
        {"refresh://now", Kind::FormSubmitted, "", true},
        {"declined://users", Kind::BackForward, "", true},
        {"gethistory://older", Kind::Reload, "", true},
        {"resend://17", Kind::FormResubmitted, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.url) + " kind " + std::to_string(static_cast<int>(c.kind)));
        events->events.clear();
        const auto url = platform::Url::parse(c.url);
        ASSERT_TRUE(url);
        EXPECT_EQ(web->navigate(*url, c.kind), c.loads);
        EXPECT_EQ(web->isLoading(), c.loads);
        EXPECT_EQ(events->events, *c.told ? std::vector<std::string>{c.told} : std::vector<std::string>{});
        web->stopLoading();
    }
}

}  // namespace
}  // namespace chat_test

namespace chat_test {
namespace {

// The blocking overlay of the room screens: a message with the spinner stopped lets a touch run
// the block; while loading the label hides and touches do nothing. Touches are a finger on the
// screen, through the overlay's own touch area.
TEST(ChatBlockingViewTest, TouchesRunTheBlockOnlyOnceLoadingEnded) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    int dismissed = 0;
    auto view = F2BlockingView::blockingViewWithDismissBlock([&] { ++dismissed; });
    view->setFrame({0, 0, 320, 400});
    harness.show(view);
    harness.pump();
    view->setLoading(false, "No messages");
    EXPECT_FALSE(view->label()->isHidden());
    EXPECT_EQ(view->label()->text(), "No messages");
    harness.tapAt(view, {160, 40});
    EXPECT_EQ(dismissed, 1);
    view->setAlpha(0.2);
    view->setLoading(true);
    EXPECT_TRUE(view->label()->isHidden());
    EXPECT_TRUE(view->spinner()->isAnimating());
    EXPECT_EQ(view->alpha(), 1.0);
    harness.tapAt(view, {160, 40});
    EXPECT_EQ(dismissed, 1);
    view->setAlpha(0.3);
    view->setLoading(false);
    EXPECT_EQ(view->alpha(), 0.3);  // not loading leaves the alpha alone
}

}  // namespace
}  // namespace chat_test

namespace chat_test {
namespace {

// A delegate that does not take the loaded page (the default answer) leaves the view waiting: its
// calls are kept, in order, for a page that is taken, and none of them reaches the page before.
TEST_F(ChatTranscriptTest, CallsWaitOnWhileTheDelegateDoesNotTakeThePage) {
    const auto declines = std::make_shared<ChatTranscriptViewDelegate>();
    view->setDelegate(declines);
    view->appendInfo("first");
    view->scrollToBottom();
    load();
    EXPECT_FALSE(view->isReadyToPopulate());
    EXPECT_EQ(view->jsBuffer(), (std::deque<std::string>{"appendGeneralInfo('first');", "scrollToBottom();"}));
    EXPECT_EQ(page().find("first"), std::string::npos);
    // Read back from the page while waiting: the calls wait on.
    view->contentHeight();
    EXPECT_EQ(view->jsBuffer().size(), 2u);
    // The next load, with a delegate that fills the page, runs them before its fill.
    events->fill = "filled";
    view->setDelegate(events);
    view->messageView()->reload();
    harness.pump();
    ASSERT_TRUE(view->isReadyToPopulate());
    EXPECT_TRUE(view->jsBuffer().empty());
    const auto html = page();
    ASSERT_NE(html.find("first"), std::string::npos);
    EXPECT_LT(html.find("first"), html.find("filled"));
}

// A colour given to the transcript is the page's too: none of the old one shows around the page.
TEST_F(ChatTranscriptTest, TheBackgroundColourIsTheViewsAndThePagesAlike) {
    load();
    const auto red = platform::ui::Color::rgb(1, 0, 0, 1);
    view->setBackgroundColor(red);
    EXPECT_EQ(view->backgroundColor(), red);
    EXPECT_EQ(view->messageView()->backgroundColor(), red);
    view->setBackgroundColor(std::nullopt);
    EXPECT_FALSE(view->messageView()->backgroundColor());
}

}  // namespace
}  // namespace chat_test
