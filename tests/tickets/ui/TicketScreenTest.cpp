/*
 * Checks the ticket page at growing range: the script texts written into it, the web view showing
 * a ticket, the app that opens tickets by command, and finally the page over a real transaction
 * manager. Up to that last test the replies are handed to the view directly, and the view tells
 * its own by the request they carry. A stub delegate records the links and closed alerts a screen
 * would act on. Two things are shared by the whole process and set up by helpers here: the stored
 * last user and the transaction manager factory.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Url.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/DataDetector.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebPageDocument.h"
#include "platform/ui/WebScriptCall.h"
#include "platform/ui/WebView.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/transport/TarvoTransport/TarvoTransportUserStore.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/tickets/API/DuvoRequests.h"
#include "src/tickets/ui/DuvoPageHandler.h"
#include "src/tickets/ui/DuvoScript.h"
#include "src/tickets/ui/DuvoView.h"
#include "src/tickets/ui/F2DUVOApp.h"
#include "src/tickets/ui/F2DuvoViewController.h"
#include "src/tickets/ui/F2DuvoSubscriberViewController.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/TransportInterface.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "testing/gateway/SharedRequestServices.h"
#include "testing/gateway/TestGateway.h"
#include "testing/gateway/tickets/TicketServices.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/transport/RecordingTransactionTransport.h"
#include "tests/transport/TransactionManagerTestSupport.h"

using platform::ui::input::ViewQuery;
using testing_support::ScreenHarness;

namespace {

// Stands between a link's shown text and its target in the entries of visibleLinks().
const std::string kArrow = " \xE2\x86\x92 ";

// The demo service's reply to the view's own request, as the transaction layer hands it over.
std::shared_ptr<TransactionResult> demoResult(const std::shared_ptr<Request>& request, std::int32_t number) {
    auto gateway = testgateway::TestGateway::create({});
    auto shared = testgateway::SharedRequestServices::install(*gateway);
    auto tickets = testgateway::TicketServices::install(*shared);
    const auto answer = tickets->answer(DuvoRequest::create(number)->text());
    auto response = DuvoResponse::create(request);
    response->initWithPayload(answer->data(), answer->size(), TransactionServerRequest::TYPE_NAME);
    return std::make_shared<TransactionResult>(request, response, false, true, 0, "", false, TransactionServerRequest::TYPE_NAME);
}

// Carries no response, only a code and a message. Negative codes also set the flag after the
// message; the tests use -1 for a lost connection and positive codes for a server's refusal.
std::shared_ptr<TransactionResult> failure(const std::shared_ptr<Request>& request, int code, const std::string& message) {
    return std::make_shared<TransactionResult>(request, nullptr, false, true, code, message, code < 0,
                                               TransactionServerRequest::TYPE_NAME);
}

// Stands in for the ticket screen and keeps what the view reports to it.
struct StubDelegate : DuvoViewDelegate {
    void onLinkSelected(const platform::Url& url) override { links.push_back(url.string()); }
    // Turns the first "{ABC US Equity Q}" into a link and leaves the braces around it, so the
    // link's own text has none. Any other text comes back unchanged.
    std::string parseKXLinks(const std::string& text) override {
        std::string out = text;
        const std::string braced = "{ABC US Equity Q}";
        if (const auto at = out.find(braced); at != std::string::npos)
            out.replace(at, braced.size(), "{<a href=\"kxacmd://ABC%20US%20EQUITY%20Q\">ABC US Equity Q</a>}");
        return out;
    }
    void onDuvoErrorDialogDismissed() override { ++dismissed; }
    std::vector<std::string> links;
    int dismissed = 0;
};

// Each text comes back whole from the single-quoted call the screen writes (a carriage return
// is dropped), so no text can end the literal or add a statement.
TEST(DuvoScriptTest, EscapedTextsSurviveTheScriptCall) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"it's", "it's"},
        {"C:\\kxa\\logs", "C:\\kxa\\logs"},
        {"a\r\nb", "a\nb"},
        {"line\xE2\x80\xA8sep", "line\xE2\x80\xA8sep"},
        {"para\xE2\x80\xA9sep", "para\xE2\x80\xA9sep"},
        {"'); evil('", "'); evil('"},
        {"tab\tquestion?", "tab\tquestion?"},
    };
    for (const auto& [text, expected] : cases) {
        // A round trip: the text is escaped, put into a call and read back by the page's own call
        // parser, so both sides must agree on the escapes.
        const auto call = platform::ui::WebScriptCall::parse(DuvoScript::call("setHeading", DuvoScript::escaped(text)));
        ASSERT_TRUE(call) << text;
        ASSERT_TRUE(call->string(0)) << text;
        EXPECT_EQ(*call->string(0), expected) << text;
    }
    // One whole character, not one byte: the two bytes C3 89 stay together. The result is already
    // escaped for the script, hence the backslash before the quote.
    EXPECT_EQ(DuvoScript::statusCharacter("Open"), "O");
    EXPECT_EQ(DuvoScript::statusCharacter("'"), "\\'");
    EXPECT_EQ(DuvoScript::statusCharacter("\xC3\x89tat"), "\xC3\x89");
    EXPECT_EQ(DuvoScript::statusCharacter(""), "");
    // At most two characters, again counted as characters: "I\xC3\x89X" gives three bytes. A
    // shorter type stays as it is.
    EXPECT_EQ(DuvoScript::typeText("INC"), "IN");
    EXPECT_EQ(DuvoScript::typeText("Q"), "Q");
    EXPECT_EQ(DuvoScript::typeText("I\xC3\x89X"), "I\xC3\x89");
    // Markup is escaped; a web address holding '"' stays inside its link.
    const std::string note = DuvoScript::noteHtml("<b>x</b> https://a.test/?q=\"1\"", {});
    EXPECT_EQ(note.find("<b>"), std::string::npos);
    EXPECT_NE(note.find("<a href=\"https://a.test/\\?q=%221%22\">https://a.test/\\?q=&quot;1&quot;</a>"), std::string::npos) << note;
}

TEST(DuvoScriptTest, LinkCommands) {
    // A kxacmd link gives its percent-decoded text, a mailto link the address alone, and a web
    // link stays whole.
    const std::pair<const char*, const char*> cases[] = {
        {"kxacmd://ABC%20US%20EQUITY%20Q", "ABC US EQUITY Q"},
        {"mailto://someone", "someone"},
        {"https://help.example.test/kb", "https://help.example.test/kb"},
    };
    for (const auto& [url, command] : cases) EXPECT_EQ(F2DuvoViewController::commandOfLink(*platform::Url::parse(url)), command) << url;
}

// The parameter picks the idiom, true for the pad; each run gets a harness of its own.
class TicketPageTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { harness_ = std::make_unique<ScreenHarness>(GetParam() ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone()); }
    void TearDown() override { harness_.reset(); }
    std::unique_ptr<ScreenHarness> harness_;
};

TEST_P(TicketPageTest, TheTicketShowsItsHeaderAndNotesWithOnlyTheScreensLinks) {
    constexpr auto kTicket = testgateway::TicketServices::kDemoTicket;
    auto delegate = std::make_shared<StubDelegate>();
    // 3001 is the user the view would subscribe. No transaction manager is passed, so the test
    // hands over the replies itself.
    auto view = DuvoView::create(kTicket, 3001, delegate, nullptr);
    // A reply of another request is not this view's; the view's own, before the page loaded, waits.
    view->handleTicketResult(demoResult(DuvoRequest::create(kTicket), kTicket));
    // The refused reply was for the same ticket number, so the view must go by the request and not
    // by the ticket.
    EXPECT_FALSE(view->response());
    view->handleTicketResult(demoResult(view->request(), kTicket));
    ASSERT_TRUE(view->response());
    // The ticket is here but the page is not: the web view stays hidden until both can be shown
    // together.
    EXPECT_TRUE(view->webView()->isHidden());
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return !view->isLoading(); }, 5));
    EXPECT_FALSE(view->webView()->isHidden());
    view->setFrame({{0, 0}, GetParam() ? platform::ui::Size{768, 1004} : platform::ui::Size{320, 548}});
    harness_->show(view);
    harness_->pump();

    auto& document = view->webView()->document();
    EXPECT_EQ(document.text("heading"), "Quote screen freezes after sign-in");
    // The header shows shortened values: two characters of the type "INC" and one of the status.
    EXPECT_EQ(document.text("type"), "IN");
    EXPECT_EQ(document.text("status"), "O");
    EXPECT_EQ(document.text("requestor"), "Demo User");
    const auto handler = std::dynamic_pointer_cast<DuvoPageHandler>(view->webView()->pageHandler());
    ASSERT_TRUE(handler);
    EXPECT_EQ(handler->notesShown(), 4);
    const std::string notes = *document.text(DuvoPageHandler::kNotesId);
    // Markup in a note shows as text; quotes, backslashes and the line separator arrive whole.
    EXPECT_NE(notes.find("<b>bold</b> & <script>alert(1)</script>"), std::string::npos) << notes;
    EXPECT_NE(notes.find("\"it's stuck\" -- the log is in C:\\kxa\\logs\\today.txt"), std::string::npos) << notes;
    EXPECT_NE(notes.find("second line after a line separator"), std::string::npos);
    // The text check above shows what a reader sees; the source is searched as well, because real
    // markup would be found there in its raw form.
    const std::string html = document.html();
    EXPECT_EQ(html.find("<b>bold"), std::string::npos);
    EXPECT_EQ(html.find("<script>alert"), std::string::npos);
    // The links the screen made: the web address whole (its '"' inside the address), the command.
    const auto links = view->webView()->visibleLinks();
    // Compares whole entries, so a link with the right target but the wrong text does not pass.
    const auto has = [&links](const std::string& link) { return std::find(links.begin(), links.end(), link) != links.end(); };
    EXPECT_TRUE(has("ABC US Equity Q" + kArrow + "kxacmd://ABC%20US%20EQUITY%20Q")) << ::testing::PrintToString(links);
    // The shown text keeps its '"' while the target has %22: a link cut at the quote would end at
    // "id=".
    const std::string web = "https://help.example.test/kb?id=\"42\"&x=1" + kArrow + "https://help.example.test/kb?id=%2242%22&x=1";
    EXPECT_TRUE(std::any_of(links.begin(), links.end(), [&](const std::string& l) { return l == web; }))
        << ::testing::PrintToString(links) << html;
    harness_->savePng(std::string("tickets_ticket_page_") + (GetParam() ? "pad" : "phone"));

    // A tap on a link goes to the screen; no other load replaces the page.
    EXPECT_FALSE(view->webView()->followLink("kxacmd://ABC%20US%20EQUITY%20Q"));
    EXPECT_EQ(delegate->links, (std::vector<std::string>{"kxacmd://ABC%20US%20EQUITY%20Q"}));
    EXPECT_FALSE(view->webView()->navigate(*platform::Url::parse("https://elsewhere.test/"), platform::ui::WebViewNavigationType::Other));
    // Loading a string is another way to replace the page and must be refused too; the unchanged
    // heading below proves it.
    view->webView()->loadHTMLString("<p>other</p>", platform::Url::parse("https://elsewhere.test/"));
    harness_->pump();
    EXPECT_EQ(document.text("heading"), "Quote screen freezes after sign-in");
}

TEST_P(TicketPageTest, FailuresSubscribingAndTheReload) {
    constexpr auto kTicket = testgateway::TicketServices::kSecondTicket;
    auto delegate = std::make_shared<StubDelegate>();
    auto view = DuvoView::create(kTicket, 3001, delegate, nullptr);
    // No ticket has been handed over yet, so isLoading() speaks of the page alone, not of the
    // ticket's data.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return !view->isLoading(); }, 5));
    harness_->show(view);

    // Subscribing asks first; a second tap while the request is out starts nothing.
    view->subscribe();
    harness_->tapAlertButton("Subscribe");
    // Checked only after the alert's button, which is what starts the request.
    EXPECT_TRUE(view->isSubscribing());
    view->subscribe();
    harness_->pump();
    EXPECT_FALSE(harness_->find(ViewQuery::text("Would like to add yourself as a subscriber to this DUVO?")));
    // With a negative code the alert names the ticket and drops the message; with code 4 below it
    // shows the server's words.
    view->handleSubscribeResult(failure(view->subscribeRequest(), -1, "Not connected"));
    EXPECT_FALSE(view->isSubscribing());
    EXPECT_TRUE(harness_->find(ViewQuery::text("Could not subscribe to DUVO 42")));
    harness_->tapAlertButton("Close");
    view->handleSubscribeResult(failure(view->subscribeRequest(), 4, "Not allowed"));
    EXPECT_TRUE(harness_->find(ViewQuery::text("Could not subscribe: Not allowed")));
    harness_->tapAlertButton("Close");
    // An accepted subscription needs no response object: code 0 alone brings the success alert.
    view->handleSubscribeResult(std::make_shared<TransactionResult>(view->subscribeRequest(), nullptr, false, true, 0, "", false,
                                                                    TransactionServerRequest::TYPE_NAME));
    EXPECT_TRUE(harness_->find(ViewQuery::text("Successfully subscribed to DUVO 42")));
    harness_->tapAlertButton("Close");

    // A ticket that cannot be loaded says why; closing the alert tells the screen, which leaves
    // (DuvoAppTest below follows it from the command to the pane it leaves).
    view->handleTicketResult(failure(view->request(), 5, "Ticket system unavailable"));
    EXPECT_TRUE(harness_->find(ViewQuery::text("Ticket system unavailable")));
    harness_->tapAlertButton("Close");
    EXPECT_EQ(delegate->dismissed, 1);
    // A lost connection takes the same way out with a general text, and the count goes from 1 to
    // 2.
    view->handleTicketResult(failure(view->request(), -1, "Not connected"));
    EXPECT_TRUE(harness_->find(ViewQuery::text("Could not retrieve DUVO 42")));
    harness_->tapAlertButton("Close");
    EXPECT_EQ(delegate->dismissed, 2);
}

// After a note is added the reload's reply scrolls to the newest note, at once and again a moment
// later; any other reply leaves the scroll where the person put it.
TEST_P(TicketPageTest, TheReplyAfterARefreshScrollsToTheNewestNote) {
    constexpr auto kTicket = testgateway::TicketServices::kDemoTicket;
    auto delegate = std::make_shared<StubDelegate>();
    auto view = DuvoView::create(kTicket, 3001, delegate, nullptr);
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return !view->isLoading(); }, 5));
    // The view writes its links itself; a detector on top could turn other text in the notes into
    // links.
    EXPECT_EQ(view->webView()->dataDetectorTypes(), platform::ui::DataDetectorTypes::None);
    harness_->show(view);
    // Kept small in both idioms so that the demo ticket's notes overflow it.
    view->setFrame({{0, 0}, {320, 160}});
    const auto scroll = view->webView()->scrollView();
    ASSERT_TRUE(scroll);
    // The first reply follows no refresh, so the page must stay at its top.
    view->handleTicketResult(demoResult(view->request(), kTicket));
    harness_->pump();
    // Without enough to scroll, top and bottom would be nearly the same place and the checks below
    // would prove little.
    ASSERT_GT(scroll->contentSize().height, scroll->bounds().height() + 100) << "the notes are longer than the view";
    EXPECT_EQ(scroll->contentOffset().y, 0);
    // The last 10 points of the page in sight.
    const auto atNewest = [&] {
        return scroll->contentOffset().y > 0 && scroll->contentOffset().y + scroll->bounds().height() >= scroll->contentSize().height - 1;
    };

    view->refresh();
    // Goes past the refresh delay first, so the reply below answers the reload and not the earlier
    // load.
    harness_->advance(DuvoView::kRefreshDelay + 0.1);
    view->handleTicketResult(demoResult(view->request(), kTicket));
    // Just enough for the first scroll, and too early for the second one.
    harness_->advance(0.05);
    EXPECT_TRUE(atNewest());
    // Back to the top, otherwise the second scroll could not be told from the lasting effect of
    // the first.
    scroll->setContentOffset({0, 0});
    harness_->advance(DuvoView::kSecondScrollDelay);
    EXPECT_TRUE(atNewest()) << "the second scroll";

    // One refresh pays for one reply: this further one must not scroll, not even after the second
    // scroll's delay has passed.
    scroll->setContentOffset({0, 0});
    view->handleTicketResult(demoResult(view->request(), kTicket));
    harness_->advance(DuvoView::kSecondScrollDelay + 0.1);
    EXPECT_EQ(scroll->contentOffset().y, 0);
    EXPECT_EQ(view->webView()->document().text("heading"), "Quote screen freezes after sign-in");
}

INSTANTIATE_TEST_SUITE_P(Idioms, TicketPageTest, ::testing::Values(false, true), [](const auto& info) { return info.param ? "Pad" : "Phone"; });

}  // namespace

namespace {

// Stores a user who differs between calls only in the firm, then makes a context from the store.
// The wait comes first because create({}) is given no user and has to find the saved one. Nothing
// here takes the user out of the store again, so a test that cares about the firm should call this
// itself.
std::shared_ptr<F2UserContext> contextOfFirm(std::int64_t firm) {
    TarvoTransportUserStore::store()->setLastUser(std::string("STAFF"), std::string("secret"), std::string("staff"), 3001, firm,
                                                  std::string("staff@example.com"), std::string("Sam Staff"));
    TarvoTransportUserStore::store()->waitUntilSaved();
    return F2UserContext::create({});
}

TEST(DuvoAppTest, TheAppIsTheHelpDeskFirmsAndTheCommandNamesATicket) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto staff = contextOfFirm(9001);
    // Registration depends on the firm: 9001 gets the app, firm 1 at the end of this test does
    // not.
    EXPECT_TRUE(F2DUVOApp::shouldRegister(*staff));
    auto app = std::make_shared<F2DUVOApp>(staff);
    EXPECT_EQ(app->name(), "DUVO");
    EXPECT_EQ(app->userDescription(), "DUVO");
    EXPECT_TRUE(app->menuIconName().empty());
    ASSERT_TRUE(app->launchSegue());
    EXPECT_TRUE(app->launchSegue()->requiresDefaultApp());

    F2DUVOCommandParser parser(staff);
    // The name matches in either case, and 0 means no ticket. Digits are read up to the first
    // other character, so "12ab" gives 12. 99999999999 is beyond the int32 limit of 2147483647 and
    // gives 0 instead of a wrapped number.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"DUVO 1234567", 1234567}, {"duvo 42", 42}, {"DUVO", 0}, {"DUVO 0", 0}, {"DUVO -5", 0},
        {"DUVO abc", 0},           {"DUVO 12ab", 12}, {"DUVO 99999999999", 0}, {"NEWS 42", 0},
    };
    for (const auto& [text, number] : cases) {
        const auto command = F2Command::commandWithString(text);
        // Texts that name no ticket are still commands; turning them down is left to the parser.
        ASSERT_TRUE(command) << text;
        EXPECT_EQ(parser.ticketNumber(*command), number) << text;
        // The three answers have to agree: a number above 0, a command that can be parsed, and a
        // segue to perform.
        EXPECT_EQ(parser.canParseCommand(*command), number > 0) << text;
        const auto segue = parser.segueForCommand(command);
        EXPECT_EQ(static_cast<bool>(segue), number > 0) << text;
        if (segue) {
            // The segue names DUVO as its default app without requiring it, unlike the launch
            // segue above. That is what lets a ticket open inside another app's stack, as the pad
            // test below does.
            EXPECT_EQ(segue->defaultApp(), "DUVO");
            EXPECT_FALSE(segue->requiresDefaultApp());
        }
    }
    auto other = contextOfFirm(1);
    EXPECT_FALSE(F2DUVOApp::shouldRegister(*other));
}

}  // namespace

namespace {

// The pad's home app, whose stack is split: a ticket opened from it goes into the detail pane.
class HomeStandIn : public F2App {
public:
    using F2App::F2App;
    std::string name() const override { return kF2AppNameHome; }
    std::string userDescription() const override { return kF2AppNameHome; }
    // shared_from_this() needs the app to be owned by a shared_ptr already, so make it with
    // make_shared and do not ask for the stack from its constructor.
    std::shared_ptr<F2AppStackController> createAppStack() override {
        return F2AppStackControllerSplit::create(std::static_pointer_cast<F2App>(shared_from_this()), userContext());
    }
};

// A ticket typed on the pad's home screen opens in the detail pane. One the server does not know
// leaves at the error alert's "Close": back to the ticket beneath it, or, alone in the pane, back
// to the pane's placeholder; the home screen in the master pane stays.
TEST(DuvoAppTest, AFailedTicketOnThePadsHomeLeavesAtTheAlertsClose) {
    ScreenHarness harness(ScreenHarness::Options::pad());
    auto staff = contextOfFirm(9001);
    auto duvo = std::make_shared<F2DUVOApp>(staff);
    // Comes before the first command, as the tests count on "DUVO 98" being understood from here
    // on.
    duvo->setup();
    auto home = std::make_shared<HomeStandIn>(staff);
    // The cast proves that the app uses the split stack made above and not a default one.
    auto split = std::dynamic_pointer_cast<F2AppStackControllerSplit>(home->appStack());
    ASSERT_TRUE(split);
    auto homeScreen = std::make_shared<F2ViewController>(staff);
    split->setViewController(homeScreen, F2AppStackContextMaster, false);
    harness.show(split);
    harness.pump();
    // Performs the command from the home screen, lets the transition finish and waits for the
    // ticket's page, so that a failure handed over next meets a loaded view. Null means the
    // command was not performed or something other than a ticket is on top of the detail pane.
    const auto open = [&](const std::string& command) -> std::shared_ptr<F2DuvoViewController> {
        if (!F2ViewControllerSegue::performCommand(homeScreen, command, false)) return nullptr;
        harness.advance(1);
        auto ticket = std::dynamic_pointer_cast<F2DuvoViewController>(split->topViewControllerForContext(F2AppStackContextDetail));
        if (ticket && ticket->duvoView()) platform::RunLoop::main().runUntil([&] { return !ticket->duvoView()->isLoading(); }, 5);
        return ticket;
    };
    // As the transaction layer hands over the demo service's answer to an unknown ticket,
    // "3|DUVO <n> not found|".
    const auto failAndClose = [&](F2DuvoViewController& ticket, const std::string& message, const char* picture) {
        ticket.duvoView()->handleTicketResult(failure(ticket.duvoView()->request(), 3, message));
        EXPECT_TRUE(harness.find(ViewQuery::text(message)));
        if (picture) harness.savePng(picture);
        harness.tapAlertButton("Close");
        harness.advance(1);
        EXPECT_TRUE(ticket.stackItem()->toolbarItems().empty());
    };

    const auto first = open("DUVO 98");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->title(), "DUVO 98");
    // In the split stack the second ticket goes on top of the first, where the phone test below
    // sees it replaced.
    const auto second = open("DUVO 99");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->title(), "DUVO 99");
    ASSERT_EQ(second->stackItem()->toolbarItems().size(), 4u);
    failAndClose(*second, "DUVO 99 not found", "tickets_ticket_failed_home_pad");
    EXPECT_EQ(split->topViewControllerForContext(F2AppStackContextDetail), first) << "back to the ticket beneath";

    // The first ticket has nothing beneath it now, so the same "Close" has to empty the pane.
    failAndClose(*first, "DUVO 98 not found", nullptr);
    // The pane reports no screen although its navigation controller still holds one: the
    // placeholder does not count as a screen of the detail context.
    EXPECT_EQ(split->topViewControllerForContext(F2AppStackContextDetail), nullptr) << "the ticket left the detail pane";
    EXPECT_EQ(split->detailNavigationController()->topViewController(), split->rootDetailController());
    EXPECT_EQ(split->topViewControllerForContext(F2AppStackContextMaster), homeScreen) << "the home screen stays";
}

// On the phone, in the DUVO app's own stack, a ticket named by the command replaces the one shown;
// its "View Subscribers" pushes the subscriber list on that stack.
TEST(DuvoAppTest, OnThePhoneATicketReplacesTheShownOneAndPushesItsSubscribers) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto staff = contextOfFirm(9001);
    auto duvo = std::make_shared<F2DUVOApp>(staff);
    duvo->setup();
    auto stack = duvo->appStack();
    ASSERT_TRUE(stack);
    harness.show(stack);
    // Does by hand what a command line would do: finds the segue among the registered commands,
    // gives it the user and the stack, then calls the function perform() returns with the segue
    // itself. Without animation, one pump is enough to settle the stack.
    const auto perform = [&](const std::string& text) {
        auto segue = staff->commandSystem()->segueForCommand(F2Command::commandWithString(text));
        ASSERT_TRUE(segue) << text;
        segue->setUserContext(staff);
        segue->setAppStack(stack);
        segue->setAnimated(false);
        segue->perform()(*segue);
        harness.pump();
    };
    // Lists the whole detail context, not just its top, so a ticket left underneath would show up
    // as a second title.
    const auto shown = [&] {
        std::vector<std::string> titles;
        for (const auto& screen : stack->viewControllersForContext(F2AppStackContextDetail)) titles.push_back(screen->title());
        return titles;
    };
    perform("DUVO 98");
    EXPECT_EQ(shown(), std::vector<std::string>{"DUVO 98"});
    perform("DUVO 99");
    EXPECT_EQ(shown(), std::vector<std::string>{"DUVO 99"});

    const auto ticket = std::dynamic_pointer_cast<F2DuvoViewController>(stack->topViewControllerForContext(F2AppStackContextDetail));
    ASSERT_TRUE(ticket);
    const auto& items = ticket->stackItem()->toolbarItems();
    ASSERT_EQ(items.size(), 4u);
    std::vector<std::string> titles;
    for (const auto& item : items) {
        const auto action = std::dynamic_pointer_cast<F2ActionItem>(item->customView());
        ASSERT_TRUE(action);
        titles.push_back(action->title());
    }
    // The order matters, as other code here takes "View Subscribers" by its position, 3.
    EXPECT_EQ(titles, (std::vector<std::string>{"History", "Add Note", "Subscribe", "View Subscribers"}));
    // Sends the event a finger lifted inside the item would cause, so the item's own wiring is
    // tested and not just the method behind it.
    std::dynamic_pointer_cast<F2ActionItem>(items[3]->customView())->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);
    harness.advance(1);
    const auto subscribers = std::dynamic_pointer_cast<F2DuvoSubscriberViewController>(stack->topViewControllerForContext(F2AppStackContextDetail));
    ASSERT_TRUE(subscribers);
    // 99 and not 98: the list belongs to the ticket that replaced the first one.
    EXPECT_EQ(subscribers->duvoNumber(), 99);
}

// The ticket page over a real transaction manager, its transport only recording what goes out
// and the demo service's answers handed back as the gateway would.
using TicketTransport = transport_test::RecordingTransactionTransport;

// The page loads the ticket once; a refresh sends it again after its delay and not before;
// "Subscribe" tapped again while the first is out asks nothing and one request goes; an unknown
// ticket's answer from the service shows the service's message, and its Close tells the screen.
TEST(TicketTransactionsTest, LoadRefreshSubscribeAndAFailedTicket) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto factory = std::make_shared<TransactionManagerFactory>(nullptr, std::make_shared<txnmgr_test::TxnMgrCache>());
    // Has to come before getInstance below, which looks the manager up through the factory in
    // place.
    TransactionManagerFactory::replaceFactoryForTesting(factory);
    // A failed ASSERT returns from the test at once, so the factory is put back by a destructor;
    // otherwise later tests would be given this one.
    struct Unplug {
        ~Unplug() { TransactionManagerFactory::replaceFactoryForTesting(nullptr); }
    } unplug;
    auto owned = std::make_unique<TicketTransport>();
    // The raw pointer is taken before the move hands the transport over; from then on the test
    // only reads through it, and it is good only as long as the new owner keeps the transport.
    const auto* transport = owned.get();
    factory->createInstance(std::move(owned));
    auto* manager = TransactionManager::getInstance(TransactionServerRequest::TYPE_NAME);
    ASSERT_TRUE(manager);
    auto gateway = testgateway::TestGateway::create({});
    auto tickets = testgateway::TicketServices::install(*testgateway::SharedRequestServices::install(*gateway));
    // Waits up to 5 seconds for at least n requests. It says nothing about extra ones, so the
    // exact count is checked separately where it matters.
    const auto sentCount = [&](std::size_t n) {
        return platform::RunLoop::main().runUntil([&] { return transport->requests().size() >= n; }, 5);
    };
    // The service's answer to the n-th request sent, delivered as the gateway's reply.
    const auto answer = [&](std::size_t n) {
        const auto request = transport->requests().at(n);
        const std::string body = transport->getSerialisedRequest(request);
        const auto reply = tickets->answer(body);
        ASSERT_TRUE(reply) << body;
        TransportInterface::processResponse(TransactionServerRequest::TYPE_NAME, request, reply->data(), reply->size());
    };

    constexpr auto kTicket = testgateway::TicketServices::kDemoTicket;
    auto delegate = std::make_shared<StubDelegate>();
    auto view = DuvoView::create(kTicket, 3001, delegate, manager);
    harness.show(view);
    ASSERT_TRUE(sentCount(1));
    // 7 is the length of 1234567.
    EXPECT_EQ(transport->getSerialisedRequest(transport->requests()[0]), "1|duvo|7|1234567");
    answer(0);
    // The reply and the page may come in either order, so both are awaited.
    ASSERT_TRUE(harness.runUntil([&] { return view->response() && !view->isLoading(); }));
    harness.pump();
    EXPECT_EQ(view->webView()->document().text("heading"), "Quote screen freezes after sign-in");

    view->refresh();
    // Stops 0.2 before the delay ends; the 0.3 that follows brings it to 0.1 past it.
    harness.advance(DuvoView::kRefreshDelay - 0.2);
    EXPECT_EQ(transport->requests().size(), 1u) << "not before the delay";
    harness.advance(0.3);
    ASSERT_TRUE(sentCount(2)) << "the forced reload";
    // The reload has to be answered too, so that the later answers match their requests by
    // position.
    answer(1);

    view->subscribe();
    harness.tapAlertButton("Subscribe");
    view->subscribe();
    harness.pump();
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty()) << "no second confirmation while one is out";
    ASSERT_TRUE(sentCount(3));
    // Gives a stray second subscription time to go out: the wait above is content with three or
    // more, and only the exact count after this pause shows there is no fourth.
    harness.advance(0.5);
    const auto sent = transport->requests();
    ASSERT_EQ(sent.size(), 3u) << "one subscription while it is out";
    // Carries the user passed to create, 3001, with its length 4, and action 0, which adds.
    EXPECT_EQ(transport->getSerialisedRequest(sent[2]), "4|duvo|7|1234567|uuid|4|3001|action|1|0");
    answer(2);
    ASSERT_TRUE(harness.runUntil([&] { return !view->isSubscribing(); }));
    EXPECT_TRUE(harness.find(ViewQuery::text("Successfully subscribed to DUVO 1234567")));
    harness.tapAlertButton("Close");

    // Shares the delegate with the first view, whose alerts reported no dismissal; the count of 1
    // at the end therefore comes from this ticket's alert.
    auto unknown = DuvoView::create(99, 3001, delegate, manager);
    harness.show(unknown);
    ASSERT_TRUE(sentCount(4));
    // The refusal is the service's own "3|DUVO 99 not found|", so this goes through the reply
    // parser and the manager, where the tests above made the failure by hand.
    answer(3);
    ASSERT_TRUE(harness.runUntil([&] { return static_cast<bool>(harness.find(ViewQuery::text("DUVO 99 not found"))); }));
    harness.tapAlertButton("Close");
    EXPECT_EQ(delegate->dismissed, 1);
}

}  // namespace
