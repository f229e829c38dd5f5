/*
 * Drives the travel sign-on screen end to end against a scripted demo service, once with phone and
 * once with pad harness options. The fixture builds its chain in a fixed order, ending with the
 * user context that each fixture screen is made from. Tests open the screen directly or through a
 * parsed command, run the harness until request and page have come to rest, then compare what is
 * shown with what the travel service recorded. The transaction manager factory is global state, so
 * set-up and tear-down both replace it. A plain test at the end covers command parsing and app
 * registration without a gateway.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/DataDetector.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WebView.h"
#include "platform/webload/HttpsWebPageHandler.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/info/ZAD/F2ZADRequest.h"
#include "src/info/ZAD/F2ZADResponse.h"
#include "src/info/ui/ZAD/F2ZADApp.h"
#include "src/info/ui/ZAD/F2ZADViewController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/theme/F2ThemedInput/F2ThemeTextView.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerAppframeTransport.h"
#include "testing/gateway/travel/TravelSignOnServices.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace {

using testgateway::TravelSignOnServices;
using testing_support::ScreenHarness;

// A signed-in user of the travel sign-on against the demo service and its travel site.
class TravelSignOnTest : public transport_test::GatewayScenario, public ::testing::WithParamInterface<bool> {
protected:
    static constexpr std::int64_t kOwner = 3390;
    bool pad() const { return GetParam(); }

    void SetUp() override {
        harness_ = std::make_unique<ScreenHarness>(pad() ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone());
        GatewayScenario::SetUp();
        // The result of getFactory is used unchecked on the next lines, so after a null
        // replacement it must still supply a factory. Replacing first also drops the empty factory
        // that an earlier TearDown left behind.
        TransactionManagerFactory::replaceFactoryForTesting(nullptr);
        factory_ = TransactionManagerFactory::getFactory();
        factory_->createInstance(std::make_unique<TransactionServerAppframeTransport>(transport_));
        TravelSignOnServices::Options options;
        options.certificates = gateway_->certificates();
        options.users = {kUser};
        travel_ = TravelSignOnServices::install(*gateway_, std::move(options));
        manager_ = KXATarvoManager::create(kOwner, kUser, transport_);
        // A failure here ends SetUp with context_ still null. GoogleTest then skips the test body
        // but still runs TearDown, which therefore has to cope with a half-built fixture; travel_
        // is already set by now.
        ASSERT_TRUE(login());
        context_ = F2UserContext::create({.transport = transport_, .tarvoManager = manager_});
    }
    // Undoes SetUp roughly backwards: the screen and its containers go first, then the context,
    // then the service and transport they talked to. The harness was made first and goes last, so
    // it outlives the windows it showed.
    void TearDown() override {
        screen_.reset();
        navigation_.reset();
        root_.reset();
        window_.reset();
        context_.reset();
        travel_->stop();
        if (transport_) transport_->stop();
        // Leaves a factory built from two nulls in the global slot, the same kind
        // OneRequestPerScreen uses to get a context without a transaction manager. With factory_
        // reset next, the fixture no longer holds the factory whose instance uses this test's
        // transport.
        TransactionManagerFactory::replaceFactoryForTesting(std::make_shared<TransactionManagerFactory>(nullptr, nullptr));
        factory_.reset();
        manager_.reset();
        GatewayScenario::TearDown();
        harness_.reset();
    }
    // The screen as the segue shows it: the root of a navigation controller in a page sheet.
    std::shared_ptr<F2ZADViewController> open(const std::string& tail = "") {
        screen_ = F2ZADViewController::initWithUserContext(context_, tail);
        navigation_ = platform::ui::NavigationController::create(screen_);
        // Showing the window is what starts the sign-on request, so a script has to be set before
        // open(). A further call replaces the fixture's screen, navigation controller and window.
        window_ = harness_->show(navigation_);
        return screen_;
    }
    // The screen as "TRIP <tail>" opens it: the command's segue presents it from the window's
    // root, in a navigation controller in a page sheet.
    std::shared_ptr<F2ZADViewController> launch(const std::string& command) {
        // Kept in the fixture because a test later asks this presenter whether the sheet has gone.
        root_ = platform::ui::ViewController::create();
        window_ = harness_->show(root_);
        F2ZADParser parser(context_);
        const auto segue = parser.segueForCommand(F2Command::commandWithString(command));
        // A command the parser does not take yields null here, which the caller's ASSERT_TRUE
        // reports.
        if (!segue) return nullptr;
        segue->setUserContext(context_);
        // Without animation the single pump below is enough for the sheet to be presented before
        // it is looked up.
        segue->setAnimated(false);
        segue->doPerform();
        harness_->pump();
        navigation_ = std::dynamic_pointer_cast<platform::ui::NavigationController>(root_->presentedViewController());
        if (!navigation_) return nullptr;
        EXPECT_EQ(navigation_->modalPresentationStyle(), platform::ui::ModalPresentationStyle::PageSheet);
        screen_ = std::dynamic_pointer_cast<F2ZADViewController>(navigation_->viewControllers().at(0));
        return screen_;
    }
    // At rest means that the request is over and either an error text stands or the page has
    // loaded. The title is checked too, since a web view that has not begun its page may also
    // report that it is not loading.
    bool settled() {
        return harness_->runUntil([&] {
            return !screen_->isRequesting() && (screen_->errorTextView() || (screen_->webView() && !screen_->webView()->isLoading() &&
                                                                               !screen_->webView()->stringByEvaluatingJavaScript("document.title").empty()));
        });
    }
    // The placeholder turns a missing error view into an ordinary text mismatch instead of a null
    // dereference.
    std::string shownError() { return screen_->errorTextView() ? screen_->errorTextView()->text() : std::string("(none)"); }
    // The suffix keeps the two parameter runs from writing to one name: "travel-error" becomes
    // "travel-error-pad" or "travel-error-phone".
    std::string picture(const std::string& name) { return harness_->savePng(name + (pad() ? "-pad" : "-phone")).string(); }

    std::unique_ptr<ScreenHarness> harness_;
    std::shared_ptr<TransactionManagerFactory> factory_;
    std::shared_ptr<TravelSignOnServices> travel_;
    std::shared_ptr<KXATarvoManager> manager_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<F2ZADViewController> screen_;
    std::shared_ptr<platform::ui::NavigationController> navigation_;
    std::shared_ptr<platform::ui::ViewController> root_;
    std::shared_ptr<platform::ui::Window> window_;
};

// "TRIP LON" opens the sheet; the assertion reaches the site in a form POST with '+', '/' and '='
// escaped; the site signs the user in; the command's tail went with the request; nothing of the
// assertion was logged; "Done" closes the sheet.
TEST_P(TravelSignOnTest, TheAssertionSignsTheUserInAtTheSite) {
    ASSERT_TRUE(launch("TRIP LON"));
    ASSERT_TRUE(settled());
    EXPECT_EQ(screen_->title(), "TRIP<GO>");
    EXPECT_FALSE(screen_->errorTextView());
    EXPECT_EQ(screen_->webView()->stringByEvaluatingJavaScript("document.title"), "Trip Booking");
    const auto posted = travel_->posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].target, TravelSignOnServices::kConsumerPath);
    EXPECT_EQ(posted[0].assertion, TravelSignOnServices::demoAssertion());
    EXPECT_EQ(posted[0].body, F2ZADResponse::samlPostBody(TravelSignOnServices::demoAssertion()));
    // The expected body above comes from the app's own encoder, so it would change along with a
    // mistake there. Looking for the escapes themselves is independent of it; a raw '+' in a form
    // body would be read as a blank.
    for (const char* escape : {"%2B", "%2F", "%3D"}) EXPECT_NE(posted[0].body.find(escape), std::string::npos) << escape;
    ASSERT_EQ(travel_->requests().size(), 1u);
    EXPECT_EQ(travel_->requests()[0], F2ZADRequest::create("LON")->bodyText());
    expectNeverLogged(TravelSignOnServices::demoAssertion());
    // Escaping changes the text, so a search for the raw assertion would miss a logged form body;
    // both spellings are searched for.
    expectNeverLogged(posted[0].body);
    picture("travel-signed-in");

    harness_->tap("Done");
    harness_->advance(1);
    EXPECT_FALSE(root_->presentedViewController());
}

// Every way the service can fail ends in a text: its own message for code 10 (the number
// tappable), the generic one otherwise; an address that is not https is never posted to.
TEST_P(TravelSignOnTest, FailuresShowTheirText) {
    const std::string generic = F2ZADViewController::kGenericError;
    struct Case {
        TravelSignOnServices::Script script;
        std::string text;
    };
    const std::vector<Case> cases = {
        {TravelSignOnServices::Script::Denied, TravelSignOnServices::kDeniedMessage},
        {TravelSignOnServices::Script::OtherCode, generic},
        {TravelSignOnServices::Script::TopLevelError, generic},
        {TravelSignOnServices::Script::NotJson, generic},
        {TravelSignOnServices::Script::Empty, generic},
        {TravelSignOnServices::Script::HttpConsumer, generic},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Set before open(), because the request goes out as the screen is shown.
        travel_->setScript(c.script);
        open();
        ASSERT_TRUE(settled());
        EXPECT_EQ(shownError(), c.text);
        EXPECT_EQ(screen_->errorTextView()->dataDetectorTypes(), platform::ui::DataDetectorTypes::All);
        if (c.script == TravelSignOnServices::Script::Denied) picture("travel-error");
    }
    // One travel service serves all the cases, so this single check after the loop covers every
    // one of them.
    EXPECT_TRUE(travel_->posted().empty());
    expectNeverLogged(TravelSignOnServices::demoAssertion());
}

// A screen asks once, however often its view is made; no transaction manager: nothing goes out.
TEST_P(TravelSignOnTest, OneRequestPerScreen) {
    travel_->setScript(TravelSignOnServices::Script::Silent);
    auto screen = open();
    EXPECT_TRUE(screen->isRequesting());
    // True means that a request is under way, not that a new one was sent: the count below stays
    // at 1.
    EXPECT_TRUE(screen->requestSingleSignOnAuthentication());
    ASSERT_TRUE(harness_->runUntil([&] { return travel_->requests().size() == 1; }));
    // The wait above stops as soon as the count is 1; this extra pump gives a second request the
    // chance to show up.
    harness_->pump();
    EXPECT_EQ(travel_->requests().size(), 1u);

    TransactionManagerFactory::replaceFactoryForTesting(std::make_shared<TransactionManagerFactory>(nullptr, nullptr));
    // Built again after the swap, since the old context was made while a working factory was in
    // place.
    context_ = F2UserContext::create({.transport = transport_, .tarvoManager = manager_});
    ASSERT_FALSE(context_->transactionManager());
    auto unsent = open();
    EXPECT_FALSE(unsent->isRequesting());
    EXPECT_FALSE(unsent->requestSingleSignOnAuthentication());
    harness_->pump();
    // The one request counted is still that of the first screen.
    EXPECT_EQ(travel_->requests().size(), 1u);
}

// The flag gives the run its name, as in "Idioms/TravelSignOnTest.OneRequestPerScreen/Pad" for
// true.
INSTANTIATE_TEST_SUITE_P(Idioms, TravelSignOnTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Pad" : "Phone"; });

// "TRIP" in any case, with its tail; the app only for the firm 9001.
TEST(TravelSignOnAppTest, ParserAndFirm) {
    ScreenHarness harness;
    auto context = F2UserContext::create({});
    F2ZADParser parser(context);
    // "TRIPS" shows that the whole first word has to match, not just its beginning. Both parser
    // methods must agree on each text.
    for (const auto& [text, taken] : std::initializer_list<std::pair<const char*, bool>>{
             {"TRIP", true}, {"trip", true}, {"TRIP LON NYC", true}, {"TRIPS", false}, {"TV", false}}) {
        auto command = F2Command::commandWithString(text);
        ASSERT_TRUE(command) << text;
        EXPECT_EQ(parser.canParseCommand(*command), taken) << text;
        EXPECT_EQ(parser.segueForCommand(command) != nullptr, taken) << text;
    }
    EXPECT_EQ(F2Command::commandWithString("TRIP LON NYC")->tail(), "LON NYC");
    EXPECT_FALSE(F2ZADApp::shouldRegister(*context));
    F2ZADApp app(context);
    EXPECT_EQ(app.name(), "ZAD");
    EXPECT_EQ(app.menuIconName(), "GetThere");
}

}  // namespace
