// The security app: the quote commands and their segues, the recent securities, the phone quote
// container switching between quote and chart, and the quote screen's top area.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/foundation/Bundle.h"
#include "platform/ui/ApplicationWindows.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "src/dataservices/ViewLib/ViewData.h"
#include "src/dataservices/ViewLib/ViewLibDataProvider.h"
#include "src/foundation/kxcpplib/viewlib/TableDataModel.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "platform/ui/Screen.h"
#include "src/chart/ui/F2ChartViewControllerPhone.h"
#include "src/chart/ui/F2ChartViewControllerSummary.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/foundation/UserService/KXAObjectUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/home/autocomplete/F2RecentAutoCompleteModel.h"
#include "src/quote/Core/F2QuoteLineCore.h"
#include "src/quote/Model/F2QuoteLineDataModel.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/quote/app/F2QuoteCommandParser.h"
#include "src/quote/app/F2QuoteCommandParsers.h"
#include "src/quote/ui/Movers/F2QuoteIMOVViewController.h"
#include "src/quote/ui/PIB/F2PIBViewController.h"
#include "src/quote/app/F2QuoteContainerPhone.h"
#include "src/quote/app/F2QuoteSearchViewController.h"
#include "src/quote/app/F2QuoteViewController.h"
#include "src/quote/app/F2QuoteViewControllerPhone.h"
#include "src/quote/ui/ViewControllers/F2QuoteLineViewController.h"
#include "src/quote/app/F2SecurityApp.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/LastViewed/F2LastViewedSecurity.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/F2SearchBar/F2SearchBarTextField.h"
#include "platform/ui/Button.h"
#include "src/shell/core/Commands/F2Command.h"
#include "testing/harness/ScreenHarness.h"
#include "testing/support/TempDir.h"
#include "tests/dataservices/PrefTestSupport.h"

namespace {

// The answers reach the screen through the model it observes, as its sources give them: the quote
// line's (rcode 0: a valid data model) and a complete quote view without rows (the model keeps
// the values it has).
void answerQuoteLine(QuoteSecurityModel& model, int rcode) {
    const auto body = platform::Value::dictionary(
        {{"rcode", platform::Value(rcode)},
         {"primaryValue", platform::Value::dictionary({{"typeName", platform::Value("NUMERIC")}, {"textValue", platform::Value("101.50")}})}});
    auto core = F2QuoteLineCore::create(nullptr, model.securityTickerString());
    // The answer carries no request date, which is enough for the top area to settle.
    model.quoteLineCoreDidGetDataModel(*core, F2QuoteLineDataModel::create(&body), std::nullopt);
}

// Delivers the quote's own answer, as distinct from the quote line's. The table has no rows, so
// names a test has put in the model beforehand are still there afterwards.
void answerQuote(QuoteSecurityModel& model) {
    auto view = ViewData::create(QuoteSecurityModel::kViewKey, 1, {}, {}, {TableDataModel::createTableDataModel()});
    model.dataProviderLoadedViewData(*ViewLibDataProvider::create(), view, 1000, true);
}

class SecurityAppTest : public ::testing::Test {
protected:
    // Set up of the app is left to each test, because it reads the last viewed security and
    // several tests have to choose that first.
    void SetUp() override {
        context_ = F2UserContext::create({});
        app_ = std::make_shared<F2SecurityApp>(context_);
    }

    // A helper that returns a value cannot use ASSERT, so a text that does not parse is reported
    // here and null is returned. The loops below skip such a case and go on with the others.
    std::shared_ptr<F2Command> command(const std::string& text) {
        auto parsed = F2Command::create(text);
        EXPECT_TRUE(parsed) << text;
        return parsed;
    }

    // Declared before the context and the app, so it is destroyed after them.
    testing_support::ScreenHarness harness_{testing_support::ScreenHarness::Options::phone()};
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<F2SecurityApp> app_;
};

TEST_F(SecurityAppTest, QuoteCommandsWithOrWithoutASecurity) {
    app_->setup();
    auto parser = app_->quoteCommandParser();
    ASSERT_TRUE(parser);
    EXPECT_EQ(app_->name(), "Security");
    EXPECT_EQ(app_->userDescription(), "Securities");

    struct Case {
        const char* text;
        bool withLastViewed;
        const char* opened;  // the quote the segue opens; nullptr when the command is declined
    };
    // A command without a security falls back to the last viewed one and is declined when there is
    // none. Its case does not matter. A security in the command wins over the last viewed one, and
    // a mnemonic such as N is declined even with a security.
    const Case cases[] = {
        {"Q", false, nullptr},
        {"Q", true, "DEF LN Equity"},
        {"q", true, "DEF LN Equity"},
        {"ABC US Equity Q", false, "ABC US Equity"},
        {"ABC US Equity DES", true, "ABC US Equity"},
        {"ABC US Equity GP", true, "ABC US Equity"},
        {"ABC US Equity GIP", false, "ABC US Equity"},
        {"ABC US Equity N", true, nullptr},
    };
    auto stack = app_->appStack();
    ASSERT_TRUE(stack);
    // As a person's command runs: through the user's command manager, which the app set up.
    const auto& commands = context_->commandSystem();
    for (const auto& c : cases) {
        // Set anew for each case, or the value from the case before would carry over. An empty
        // ticker stands for having no last viewed security.
        context_->lastViewedSecurity()->setTicker(c.withLastViewed ? "DEF LN Equity" : "");
        auto cmd = command(c.text);
        if (!cmd) continue;
        // The two answers have to agree: a command said to be parseable must also yield a segue,
        // and a declined one none.
        EXPECT_EQ(commands->canParseCommand(cmd), c.opened != nullptr) << c.text;
        auto segue = commands->segueForCommand(cmd);
        EXPECT_EQ(segue != nullptr, c.opened != nullptr) << c.text;
        if (!segue) continue;
        EXPECT_EQ(segue->defaultApp(), "Security") << c.text;
        EXPECT_EQ(segue->command(), cmd) << c.text << ": the quote screen sees which command opened it";
        // Emptied first, so that the container found on top can come only from this segue.
        stack->setViewControllers({}, 1, false);
        segue->setAppStack(stack);
        segue->setUserContext(context_);
        segue->setAnimated(false);
        segue->perform()(*segue);
        auto container = std::dynamic_pointer_cast<F2QuoteContainerPhone>(stack->topViewControllerForContext(1));
        ASSERT_TRUE(container) << c.text;
        EXPECT_EQ(container->title(), c.opened) << c.text;
    }
}

TEST_F(SecurityAppTest, ReportMoversAndMarketMapCommands) {
    app_->setup();
    // These parsers are made by hand and called directly, so each is tested for what it accepts by
    // itself, without the command manager choosing between them.
    auto pib = F2PIBCommandParser::initWithUserContext(context_);
    auto imov = F2IMOVCommandParser::initWithUserContext(context_);
    auto imap = F2IMAPCommandParser::initWithUserContext(context_);
    std::vector<std::string> mapped;
    // Records each request for a market map and answers with a plain segue. The function is static
    // and refers to the local vector, so it is taken out again further down.
    F2IMAPCommandParser::setSegueMaker([&mapped](const std::string& ticker, bool soft) {
        mapped.push_back(ticker + (soft ? " soft" : ""));
        return F2Segue::segueWithApp("Markets");
    });
    struct Case {
        const char* text;
        bool withLastViewed;
        F2CommandParser* parser;
        bool parsed;
        const char* report;  // the security whose quote opens with the report screen over it
    };
    // The three differ when the command has no security. PIB needs the last viewed one, IMOV is
    // accepted even without it, and IMAP is declined even with it. PIB also declines another
    // parser's mnemonic. The report column is null where no quote is to be opened, including
    // accepted IMOV and IMAP commands.
    const Case cases[] = {
        {"ABC US Equity PIB", false, pib.get(), true, "ABC US Equity"},
        {"ABC US Equity PIB", true, pib.get(), true, "ABC US Equity"},
        {"PIB", true, pib.get(), true, "DEF LN Equity"},
        {"PIB", false, pib.get(), false, nullptr},
        {"ABC US Equity Q", true, pib.get(), false, nullptr},
        {"ABC Index IMOV", false, imov.get(), true, nullptr},
        {"IMOV", false, imov.get(), true, nullptr},
        {"ABC Index IMAP", false, imap.get(), true, nullptr},
        {"IMAP", true, imap.get(), false, nullptr},
    };
    auto stack = app_->appStack();
    ASSERT_TRUE(stack);
    // The stack is on screen from the start because the report's view is searched for there and
    // its alert is tapped.
    harness_.show(stack);
    for (const auto& c : cases) {
        context_->lastViewedSecurity()->setTicker(c.withLastViewed ? "DEF LN Equity" : "");
        auto cmd = command(c.text);
        if (!cmd) continue;
        EXPECT_EQ(c.parser->canParseCommand(*cmd), c.parsed) << c.text;
        auto segue = c.parser->segueForCommand(cmd);
        EXPECT_EQ(segue != nullptr, c.parsed) << c.text;
        if (!segue || !c.report) continue;
        stack->setViewControllers({}, F2AppStackContextDetail, false);
        segue->setAppStack(stack);
        segue->setUserContext(context_);
        segue->setAnimated(false);
        segue->perform()(*segue);
        harness_.pump();
        auto container = std::dynamic_pointer_cast<F2QuoteContainerPhone>(stack->topViewControllerForContext(F2AppStackContextDetail));
        ASSERT_TRUE(container) << c.text;
        EXPECT_EQ(container->title(), c.report) << c.text;
        // The quote container is what the stack has on top, so the report is looked for among the
        // views on screen, by the controller behind each view. Finding exactly one also shows that
        // the previous case's report has closed.
        const auto reports = harness_.findAll(platform::ui::input::ViewQuery::where(
            [](const platform::ui::View& view) { return std::dynamic_pointer_cast<F2PIBViewController>(view.viewDelegate()) != nullptr; },
            "a report screen's view"));
        ASSERT_EQ(reports.size(), 1u) << c.text;
        // Without a report service the topics fail, said in an alert that closes the report screen.
        harness_.tap("Ok");
        harness_.pump();
    }
    stack->setViewControllers({}, F2AppStackContextDetail, false);
    // The extra argument asks for a landing mode, which reaches the segue maker as its soft flag.
    EXPECT_TRUE(imap->segueForCommandLandingMode(command("ABC Index IMAP"), 1));
    // The first entry comes from the loop's accepted IMAP case and the second from the call just
    // above. The declined IMAP left no entry, so the maker is not asked for a command that is
    // refused.
    EXPECT_EQ(mapped, (std::vector<std::string>{"ABC Index", "ABC Index soft"}));
    F2IMAPCommandParser::setSegueMaker({});
    // The security app registers the report command after the quote commands.
    EXPECT_EQ(context_->commandSystem()->supportedMnemonics(), (std::vector<std::string>{"Q", "DES", "GP", "GIP", "PIB"}));
    context_->lastViewedSecurity()->setTicker("ABC US Equity");
    // The same report command now goes through the manager, falling back to the last viewed
    // security.
    EXPECT_TRUE(context_->commandSystem()->segueForCommand(command("PIB")));
}

// "IMOV" claims no mnemonic: the manager asks it only for a command whose mnemonic no parser
// claims. It opens the movers of the command's security, or of its tail when it carries none.
TEST_F(SecurityAppTest, MoversCommandsOpenTheMoversOfTheSecurityOrTheTailWhenNoParserClaimsThem) {
    app_->setup();
    const auto& commands = context_->commandSystem();
    // The test registers this parser itself, after those of the app's set up.
    commands->registerParser(F2IMOVCommandParser::initWithUserContext(context_));
    auto stack = app_->appStack();
    // In the second case the text after the mnemonic is the ticker. The movers bring it to its
    // usual form, so "DEF US EQTY" gives "DEF US Equity".
    const std::pair<const char*, const char*> cases[] = {
        {"ABC Index IMOV", "ABC Index"},
        {"IMOV DEF US EQTY", "DEF US Equity"},  // not a security to the command, a ticker to the movers
    };
    for (const auto& [text, movers] : cases) {
        SCOPED_TRACE(text);
        auto segue = commands->segueForCommand(command(text));
        ASSERT_TRUE(segue);
        stack->setViewControllers({}, F2AppStackContextDetail, false);
        segue->setAppStack(stack);
        segue->setUserContext(context_);
        segue->setAnimated(false);
        segue->perform()(*segue);
        auto screen = std::dynamic_pointer_cast<F2QuoteIMOVViewController>(stack->topViewControllerForContext(F2AppStackContextDetail));
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->securityModel()->securityTickerString(), movers);
    }

    // Another feature's parser that claims the mnemonic takes the command, registered later or not.
    struct MarketView : F2CommandParser {
        // Passing "IMOV" to the base class is what claims the mnemonic.
        explicit MarketView(const std::shared_ptr<F2UserContext>& context) : F2CommandParser(context, {"IMOV"}) {}
        bool canParseCommand(const F2Command&) override { return true; }
        std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>&) override { return F2Segue::segueWithApp("Markets"); }
    };
    commands->registerParser(std::make_shared<MarketView>(context_));
    // The same command opened the movers in the loop above. A claimed mnemonic therefore goes
    // before a parser that claims none, although this one was registered later.
    auto segue = commands->segueForCommand(command("ABC Index IMOV"));
    ASSERT_TRUE(segue);
    // The app named by the segue tells which of the two parsers answered.
    EXPECT_EQ(segue->defaultApp(), "Markets");
}

TEST_F(SecurityAppTest, MoversByTickerPutTheIndexQuoteUnderneathWhenLandingInTheApp) {
    app_->setup();
    auto stack = app_->appStack();
    // The same segue is run in both ways: without the landing it puts the movers alone on the
    // stack, with it the index quote comes first and the movers go over it.
    for (const bool landing : {false, true}) {
        stack->setViewControllers({}, 1, false);
        auto segue = F2QuoteIMOVViewController::segueWithTicker("ABC Index");
        segue->setAppStack(stack);
        segue->setUserContext(context_);
        segue->setAnimated(false);
        segue->setRequiresDefaultApp(landing);
        segue->perform()(*segue);
        const auto screens = stack->viewControllersForContext(1);
        ASSERT_EQ(screens.size(), landing ? 2u : 1u) << landing;
        auto movers = std::dynamic_pointer_cast<F2QuoteIMOVViewController>(screens.back());
        ASSERT_TRUE(movers);
        EXPECT_EQ(movers->securityModel()->securityTickerString(), "ABC Index");
        // The quote must be the lower screen, so that going back from the movers leads to it.
        if (landing) {
            EXPECT_TRUE(std::dynamic_pointer_cast<F2QuoteContainerPhone>(screens.front()));
        }
    }
}

TEST_F(SecurityAppTest, AHardLandingOnThePhonePutsTheSearchUnderTheQuote) {
    app_->setup();
    auto stack = app_->appStack();
    // Whatever the stack held before (here one more quote pushed over the launch screens) is
    // replaced by the search with the landed quote over it.
    auto push = F2QuoteViewController::segueWithTicker("DEF LN Equity");
    push->setAppStack(stack);
    push->setUserContext(context_);
    push->setAnimated(false);
    push->perform()(*push);
    // The search and the quote from the app's launch, plus the quote just pushed. Without this
    // check the test could pass on a stack that had nothing extra to replace.
    ASSERT_EQ(stack->viewControllersForContext(1).size(), 3u);
    auto segue = F2QuoteViewController::hardLandingSegueWithTicker("ABC US Equity");
    segue->setAppStack(stack);
    segue->setUserContext(context_);
    segue->setAnimated(false);
    segue->perform()(*segue);
    const auto screens = stack->viewControllersForContext(1);
    ASSERT_EQ(screens.size(), 2u);
    auto search = std::dynamic_pointer_cast<F2QuoteSearchViewController>(screens.front());
    ASSERT_TRUE(search);
    EXPECT_EQ(search->title(), "Security Search");
    auto container = std::dynamic_pointer_cast<F2QuoteContainerPhone>(screens.back());
    ASSERT_TRUE(container);
    EXPECT_EQ(container->title(), "ABC US Equity");
}

TEST_F(SecurityAppTest, ThePhoneSearchBarGrowsOverTheStatusBarWithItsCancelButtonWhileTyping) {
    app_->setup();
    auto stack = app_->appStack();
    // A hard landing leaves the search under the quote, which is a simple way to reach the search
    // screen: the pop below uncovers it.
    auto segue = F2QuoteViewController::hardLandingSegueWithTicker("ABC US Equity");
    segue->setAppStack(stack);
    segue->setUserContext(context_);
    segue->setAnimated(false);
    segue->perform()(*segue);
    harness_.show(stack);
    stack->popViewControllerAnimated(false);
    harness_.pump();
    auto search = std::dynamic_pointer_cast<F2QuoteSearchViewController>(stack->viewControllersForContext(1).back());
    ASSERT_TRUE(search);
    const auto bar = search->searchBar();
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->showCancelButton());
    EXPECT_EQ(bar->frame().size.height, 44);

    harness_.tap(bar->textField());
    // Gives the bar's growth time to finish before its final height is read.
    harness_.advance(1);
    EXPECT_TRUE(bar->showCancelButton());
    EXPECT_FALSE(bar->cancelButton()->isHidden());
    EXPECT_TRUE(bar->cancelButton()->superview()) << "a cancel button the user can see and press";
    EXPECT_TRUE(search->stackItem()->hidesNavigationBar());
    // 20 points more than at rest: with the navigation bar hidden, the bar also covers the status
    // bar's height.
    EXPECT_EQ(bar->frame().size.height, 64);

    // Ending the typing must undo all three changes: the hidden navigation bar, the height and the
    // cancel button.
    bar->resignFirstResponder();
    harness_.advance(1);
    EXPECT_FALSE(search->stackItem()->hidesNavigationBar());
    EXPECT_EQ(bar->frame().size.height, 44);
    EXPECT_FALSE(bar->showCancelButton());
}

TEST_F(SecurityAppTest, TheFirstSetUpKeepsTheLastViewedSecurityAsRecent) {
    // Must come before setup(), which reads it when it fills the empty recent list.
    context_->lastViewedSecurity()->setTicker("ABC US Equity");
    app_->setup();
    const auto& recent = app_->recentAutoCompleteModel();
    ASSERT_TRUE(recent);
    ASSERT_EQ(recent->numberOfSections(), 1u);
    EXPECT_EQ(recent->headingForSection(0), "SECURITIES");
    ASSERT_EQ(recent->numberOfRowsInSection(0), 1u);
    const auto row = recent->rowAtPath(0, 0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->keyword(), "ABC US Equity");
    EXPECT_EQ(row->userDescription(), "Last viewed security");
}

// The recent list the user built is kept as it is: only an empty list starts with the last viewed
// security.
TEST_F(SecurityAppTest, ALaterSetUpKeepsTheStoredRecentListAsItIs) {
    // Locals are destroyed in reverse order. Declared ahead of the key store, the services, the
    // context and both apps, this one goes last and wipes the data when none of them holds the
    // store any longer.
    struct Wipe {
        ~Wipe() { F2KeyValueStore::wipeData(); }  // after the store has gone
    } wipe;
    auto keyStore = Tarvo::Key::Store::create(118);
    // The key store has to be unlocked before the key-value store is made on it.
    ASSERT_TRUE(keyStore->unlock());
    auto services = std::make_shared<KXAUserServiceRegistry>();
    services->add(KXAObjectUserService<F2KeyValueStore>::create("key-value store", F2KeyValueStore::create(keyStore), {}));
    // The fixture's context has no user services, so this test makes its own, whose key-value
    // store keeps the recent list from one app object to the next.
    auto context = F2UserContext::create({.userServices = services});
    // Flattens the sections into one list of keywords, so that comparing two lists also compares
    // their order.
    const auto keywords = [](const F2SecurityApp& app) {
        std::vector<std::string> out;
        const auto& recent = app.recentAutoCompleteModel();
        for (std::size_t section = 0; section < recent->numberOfSections(); ++section)
            for (std::size_t row = 0; row < recent->numberOfRowsInSection(section); ++row) out.push_back(recent->rowAtPath(section, row)->keyword());
        return out;
    };

    context->lastViewedSecurity()->setTicker("ABC US Equity");
    auto first = std::make_shared<F2SecurityApp>(context);
    first->setup();
    first->addSecurityToRecentModel("XYZ US Equity", "");  // as the quote screen adds what it shows
    const auto stored = keywords(*first);
    // The last viewed security from the first set up, and the one just added.
    ASSERT_EQ(stored.size(), 2u);

    // Changed on purpose: if the later set up added the last viewed security again, a third
    // keyword would show up.
    context->lastViewedSecurity()->setTicker("DEF LN Equity");
    // A second app object on the same context, so it has to get the list from what the first one
    // stored.
    auto later = std::make_shared<F2SecurityApp>(context);
    later->setup();
    EXPECT_EQ(keywords(*later), stored);
}

TEST_F(SecurityAppTest, AQuoteAboutToAppearAsksTheRecommendationsCoverageAgain) {
    std::vector<std::string> asked;
    // The slot is static and the function refers to this test's locals, so it may stay in place
    // only as long as the test runs.
    F2QuoteViewController::setRecommendationsRefreshSlot(
        [&](const std::shared_ptr<F2UserContext>& context, const std::string& ticker) {
            EXPECT_EQ(context, context_);
            asked.push_back(ticker);
        });
    auto container = std::dynamic_pointer_cast<F2QuoteContainerPhone>(
        F2QuoteViewController::controllerWithUserContext(context_, "ABC US Equity"));
    ASSERT_TRUE(container);
    EXPECT_TRUE(asked.empty());  // made, not yet shown
    harness_.show(container);
    // Taken out before the checks, so that a failing ASSERT cannot leave a function behind that
    // refers to a vector already gone.
    F2QuoteViewController::setRecommendationsRefreshSlot({});
    // The number of requests is left open. What counts is that appearing asks at least once, and
    // for the right ticker.
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), "ABC US Equity");
}

TEST_F(SecurityAppTest, AQuoteSeguePushesThePhoneContainerWhereAnUnloadableSecurityStopsChartTaps) {
    app_->setup();
    auto stack = app_->appStack();
    ASSERT_TRUE(stack);
    auto segue = F2QuoteViewController::segueWithTicker("ABC US Equity");
    segue->setAppStack(stack);
    segue->setUserContext(context_);
    segue->setAnimated(false);
    segue->perform()(*segue);
    auto container = std::dynamic_pointer_cast<F2QuoteContainerPhone>(stack->topViewControllerForContext(1));
    ASSERT_TRUE(container);
    EXPECT_EQ(container->title(), "ABC US Equity");

    // The container is shown by itself from here on, outside the stack it was pushed on.
    harness_.show(container);
    EXPECT_EQ(container->currentViewController(), container->quoteViewController());
    // The form turns as its container does: portrait and both landscapes.
    for (const std::shared_ptr<F2ViewController>& screen : {std::static_pointer_cast<F2ViewController>(container),
                                                           std::static_pointer_cast<F2ViewController>(container->quoteViewController())})
        EXPECT_EQ(screen->supportedInterfaceOrientations(), platform::InterfaceOrientationMask::AllButUpsideDown);

    // A security the server cannot load is said once and stops chart taps.
    container->quoteViewController()->modelDataLoadFailedWithFailType(2);
    container->quoteViewController()->modelDataLoadFailedWithFailType(2);
    harness_.pump();
    EXPECT_EQ(harness_.findAll(platform::ui::input::ViewQuery::text("Failed to load security")).size(), 1u);
    // The alert's message names the security on a line of its own, under the title checked above.
    EXPECT_TRUE(harness_.find(platform::ui::input::ViewQuery::text("Unable to load security\n\"ABC US Equity\"")));
    // The alert has to be closed first, or the tap that follows would not get to the chart.
    harness_.tap("OK");
    harness_.pump();
    harness_.tap(container->quoteViewController()->chartContainerView());
    // The same tap opens the chart when the security loads, as the next test shows. Here the
    // container stays on the quote.
    EXPECT_EQ(container->currentViewController(), container->quoteViewController());
}

TEST_F(SecurityAppTest, ThePhoneContainerFadesToTheChartOnATapOrATurnAndBack) {
    // Timed, so that the fade is still on the container when the switch has been made.
    platform::ui::Animation::setMode(platform::ui::Animation::Mode::Timed);
    auto container = std::dynamic_pointer_cast<F2QuoteContainerPhone>(
        F2QuoteViewController::controllerWithUserContext(context_, "ABC US Equity"));
    ASSERT_TRUE(container);
    harness_.show(container);
    // Runs out whatever the first appearance animates, so that a fade found later belongs to a
    // switch.
    harness_.advance(1);
    const auto quote = std::static_pointer_cast<F2ViewController>(container->quoteViewController());
    const auto chart = std::static_pointer_cast<F2ViewController>(container->chartViewController());
    // Reads the running switch from the container's layer: the duration of its "fade" animation,
    // or 0 when there is none. It has to be called before time is advanced, as a finished fade is
    // no longer there to measure.
    const auto fade = [&]() -> double {
        const auto animation = container->view()->layer()->animationForKey("fade");
        return animation ? animation->duration() : 0;
    };
    // The device turned, the switch it made looked at before the turn's animations end.
    const auto turn = [&](platform::DeviceOrientation orientation) {
        platform::Device::current().setOrientation(orientation);
        harness_.pump();
    };
    const double rotation = platform::ui::ApplicationWindows::kRotationDuration;

    // A tap on the summary chart: the chart for any orientation, which stays as the phone turns.
    harness_.tap(container->quoteViewController()->chartContainerView());
    EXPECT_EQ(container->currentViewController(), chart);
    EXPECT_DOUBLE_EQ(fade(), 0.3);
    // Each switch gets a second to finish before the next one starts, so a fade read later cannot
    // be the previous one.
    harness_.advance(1);
    // A chart opened by a tap is not tied to landscape. Turning to landscape and back must leave
    // it in place, unlike the chart that a turn opens.
    harness_.rotate(platform::DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(container->currentViewController(), chart);
    harness_.rotate(platform::DeviceOrientation::Portrait);
    EXPECT_EQ(container->currentViewController(), chart);
    // Its Done returns to the quote.
    harness_.advance(1);
    harness_.tap("Done");
    EXPECT_EQ(container->currentViewController(), quote);
    EXPECT_DOUBLE_EQ(fade(), 0.3);
    harness_.advance(1);

    // Turning the phone shows the chart only for landscape, turning back the quote, each with the
    // turn's own duration.
    turn(platform::DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(container->currentViewController(), chart);
    // This marks a chart opened by turning, the kind that gives way to the quote when the phone is
    // upright again.
    EXPECT_TRUE(container->chartViewController()->landscapeOnly());
    EXPECT_DOUBLE_EQ(fade(), rotation);
    harness_.advance(1);
    turn(platform::DeviceOrientation::Portrait);
    EXPECT_EQ(container->currentViewController(), quote);
    EXPECT_DOUBLE_EQ(fade(), rotation);
    harness_.advance(1);
}

TEST_F(SecurityAppTest, TheTopAreaSettlesOnTheNewQuoteLineOnlyForAValidQuoteLineReply) {
    for (const bool valid : {true, false}) {
        SCOPED_TRACE(valid ? "valid" : "invalid");
        // A new model and screen for each pass, because a settled screen keeps its choice.
        auto model = QuoteSecurityModel::create("ABC US Equity", {});
        auto quote = F2QuoteViewControllerPhone::initWithSecurityModel(model, context_);
        harness_.show(quote);
        // The quote's own answer comes first and must not settle the top area while the quote line
        // can still answer.
        quote->modelDataLoadCompleted(true, 1000);
        EXPECT_FALSE(quote->displayModeSettled());  // the quote line is still awaited
        ASSERT_TRUE(quote->placeholderView()->superview());
        // rcode 0 gives a valid quote line and 1 an invalid one. Both settle the top area, the
        // first on the new quote line and the second on the old.
        answerQuoteLine(*model, valid ? 0 : 1);
        ASSERT_TRUE(quote->displayModeSettled());
        EXPECT_FALSE(quote->placeholderView()->superview());
        EXPECT_EQ(quote->isUsingNewQuoteLine(), valid);
        if (valid) {
            ASSERT_TRUE(quote->quoteLineViewController());
            // The line goes into the scroll view, not beside it, which is what lets it be pinned
            // there as the sections scroll.
            EXPECT_EQ(quote->quoteLineViewController()->view()->superview(), quote->scrollView());
        } else {
            EXPECT_FALSE(quote->quoteLineViewController());  // released with the old quote line chosen
        }
    }
}

TEST_F(SecurityAppTest, AValidQuoteLineAfterAFailureReplacesTheNotAvailableText) {
    auto model = QuoteSecurityModel::create("ABC US Equity", {});
    auto quote = F2QuoteViewControllerPhone::initWithSecurityModel(model, context_);
    harness_.show(quote);
    quote->modelDataLoadCompleted(true, 1000);
    // A failed quote line shows the text but leaves the top area unsettled, so that a valid answer
    // can still replace it. An invalid reply, by contrast, settles it for the old quote line.
    quote->quoteLineDataLoadFailedWithFailType(1);
    EXPECT_FALSE(quote->displayModeSettled());
    EXPECT_TRUE(quote->quoteLineInfoLabel()->superview());
    // Nothing but the result code: a reply without any price still counts as valid.
    const auto body = platform::Value::dictionary({{"rcode", platform::Value(0)}});
    auto core = F2QuoteLineCore::create(nullptr, model->securityTickerString());
    model->quoteLineCoreDidGetDataModel(*core, F2QuoteLineDataModel::create(&body), std::nullopt);
    ASSERT_TRUE(quote->displayModeSettled());
    EXPECT_TRUE(quote->isUsingNewQuoteLine());
    EXPECT_FALSE(quote->placeholderView()->superview());
}

TEST_F(SecurityAppTest, WithoutQuoteLineDataTheTopAreaSaysTheDataIsNotAvailable) {
    auto model = QuoteSecurityModel::create("ABC US Equity", {});
    auto quote = F2QuoteViewControllerPhone::initWithSecurityModel(model, context_);
    harness_.show(quote);
    ASSERT_TRUE(quote->placeholderView()->superview());
    EXPECT_FALSE(quote->displayModeSettled());
    // While the first answers are awaited the placeholder shows the loading overlay.
    ASSERT_TRUE(quote->loadingView());
    EXPECT_EQ(quote->loadingView()->superview(), quote->placeholderView());
    EXPECT_FALSE(quote->quoteLineInfoLabel()->superview());
    // The first of two failures. The text is due only once the quote line has failed as well.
    quote->modelDataLoadFailedWithFailType(1);
    EXPECT_FALSE(quote->displayModeSettled());  // the quote line's answer is still awaited
    quote->quoteLineDataLoadFailedWithFailType(1);
    // The overlay does not end within the call, so the screen is run until it is inactive.
    ASSERT_TRUE(harness_.runUntil([&] { return !quote->loadingView()->active(); }));
    EXPECT_EQ(quote->quoteLineInfoLabel()->text(), "Quote data is currently not available");
    EXPECT_TRUE(quote->quoteLineInfoLabel()->superview());
    // The chart sits 2 points below the placeholder, never under 170 points high.
    EXPECT_EQ(quote->chartContainerView()->frame().origin.y, F2QuoteViewController::kPlaceholderHeight + 2);
    EXPECT_GE(quote->chartContainerView()->frame().size.height, F2QuoteViewControllerPhone::kMinimumChartHeight);

    // The chart hint's anchor: over the summary chart, 60 points down, inert and invisible; a new
    // appearance replaces it.
    const auto anchor = quote->tooltipView();
    ASSERT_TRUE(anchor);
    auto chart = quote->summaryChart()->view();
    auto scroll = quote->scrollView();
    // The chart's frame is in its superview's coordinates, while the anchor lies in the scroll
    // view. It has to be converted before the two can be compared.
    auto expected = chart->superview()->convertRect(chart->frame(), scroll.get());
    expected.origin.y += 60;
    EXPECT_EQ(anchor->frame(), expected);
    EXPECT_EQ(anchor->superview().get(), scroll.get());
    EXPECT_FALSE(anchor->isUserInteractionEnabled());
    EXPECT_EQ(anchor->alpha(), 0);
    // Called directly to stand for a second appearance of the same screen.
    quote->viewWillAppear(false);
    EXPECT_NE(quote->tooltipView(), anchor);
    // The old anchor must also leave the scroll view, or one more would pile up there with each
    // appearance.
    EXPECT_FALSE(anchor->superview());
}

TEST_F(SecurityAppTest, TheScrollIndicatorsFlashAtMostOnceInFiveSecondsAndOnlyOverLongContent) {
    auto model = QuoteSecurityModel::create("ABC US Equity", {});
    auto quote = F2QuoteViewControllerPhone::initWithSecurityModel(model, context_);
    harness_.show(quote);
    auto scroll = quote->scrollView();
    ASSERT_TRUE(scroll);
    // Appearing may have flashed the indicators already, so later counts are compared with this
    // number and not with zero.
    const int appeared = scroll->scrollIndicatorFlashes();
    // 500 points more than fits, so that there is something to scroll to.
    scroll->setContentSize({scroll->bounds().size.width, scroll->bounds().size.height + 500});
    quote->flashScrollIndicators(true);
    EXPECT_EQ(scroll->scrollIndicatorFlashes(), appeared + 1);
    quote->flashScrollIndicators(false);  // within 5 seconds: nothing
    EXPECT_EQ(scroll->scrollIndicatorFlashes(), appeared + 1);
    // Six seconds takes the clock past the five-second limit, so the same unforced call now
    // flashes.
    harness_.advance(6);
    quote->flashScrollIndicators(false);
    EXPECT_EQ(scroll->scrollIndicatorFlashes(), appeared + 2);
    // Content exactly as high as the view leaves nothing to scroll, and then even a forced flash
    // is refused.
    scroll->setContentSize({scroll->bounds().size.width, scroll->bounds().size.height});
    quote->flashScrollIndicators(true);  // nothing to scroll to
    EXPECT_EQ(scroll->scrollIndicatorFlashes(), appeared + 2);
}

TEST_F(SecurityAppTest, TheFormTurnsToPortraitAndFitsItsOverlayToThePlaceholder) {
    // The device is turned before the form exists, and the check below confirms that the interface
    // went with it. Otherwise the portrait result would prove nothing.
    harness_.rotate(platform::DeviceOrientation::LandscapeLeft);
    ASSERT_TRUE(platform::ui::isLandscape(platform::ui::Screen::main().interfaceOrientation()));
    auto model = QuoteSecurityModel::create("ABC US Equity", {});
    auto quote = F2QuoteViewControllerPhone::initWithSecurityModel(model, context_);
    // The form is shown alone, without its container, while the device is still held in landscape.
    harness_.show(quote);
    harness_.pump();
    EXPECT_TRUE(platform::ui::isPortrait(platform::ui::Screen::main().interfaceOrientation()));
    EXPECT_EQ(quote->scrollView()->indicatorStyle(), platform::ui::ScrollViewIndicatorStyle::White);
    ASSERT_TRUE(quote->loadingView());
    EXPECT_EQ(quote->loadingView()->spinnerScale(), 0.7);
    const auto font = UIFontF2Theme::F2avenirHeavy(11);
    // The font is an optional value and the label a pointer. Both are checked before they are
    // dereferenced below.
    ASSERT_TRUE(font && quote->loadingView()->loadingLabel());
    EXPECT_EQ(quote->loadingView()->loadingLabel()->font(), *font);
}

TEST_F(SecurityAppTest, TheSummaryAndToolbarFollowTheOrientation) {
    auto model = QuoteSecurityModel::create("ABC US Equity", {});
    auto quote = F2QuoteViewControllerPhone::initWithSecurityModel(model, context_);
    harness_.show(quote);
    struct Case {
        platform::ui::InterfaceOrientation orientation;
        double summaryHeight;
        bool toolbarHidden;
        double titleTop;
    };
    // The title is the ticker in capitals.
    EXPECT_EQ(quote->titleLabel()->text(), "ABC US EQUITY");
    // In landscape the summary is 30 points lower, 77 instead of 107, the title moves up by 3
    // points and the toolbar is hidden. Portrait stands between the two landscapes, so the change
    // is tested in both directions.
    const Case cases[] = {{platform::ui::InterfaceOrientation::LandscapeLeft, 77, true, -3},
                          {platform::ui::InterfaceOrientation::Portrait, 107, false, 0},
                          {platform::ui::InterfaceOrientation::LandscapeRight, 77, true, -3}};
    for (const auto& c : cases) {
        quote->layoutForOrientation(c.orientation, 0);
        EXPECT_EQ(quote->summaryContainerView()->frame().size.height, c.summaryHeight);
        EXPECT_EQ(quote->stackItem()->hidesToolbar(), c.toolbarHidden);
        EXPECT_EQ(quote->titleLabel()->frame().origin.y, c.titleTop);
        // The chart keeps its minimum height in each orientation, whatever the summary above it
        // takes.
        EXPECT_GE(quote->chartContainerView()->frame().size.height, F2QuoteViewControllerPhone::kMinimumChartHeight);
    }
}

TEST_F(SecurityAppTest, TheQuoteEntersItsSecurityOnceInTheRecentListAsTheLastViewed) {
    // With no last viewed security the set up adds nothing, so entries found later come from the
    // quotes themselves.
    context_->lastViewedSecurity()->setTicker("");
    app_->setup();
    // The quote gets only the context, so the registry is where it can find the app whose recent
    // list it fills.
    context_->appRegistry()->registerApp(app_);
    // Gives nullopt when the ticker is not in the list and a possibly empty text when it is. The
    // third case needs this difference, as its entry exists with an empty description.
    const auto recentDescription = [&](const std::string& ticker) -> std::optional<std::string> {
        const auto& recent = app_->recentAutoCompleteModel();
        for (std::size_t section = 0; section < recent->numberOfSections(); ++section)
            for (std::size_t row = 0; row < recent->numberOfRowsInSection(section); ++row)
                if (const auto found = recent->rowAtPath(section, row); found && found->keyword() == ticker) return found->userDescription();
        return std::nullopt;
    };
    struct Case {
        const char* ticker;
        const char* name;
        const char* shortName;
        const char* description;
    };
    // The full name is used first, then the short name, then an empty text.
    const Case cases[] = {{"ABC US Equity", "Abc Corp", "ABC", "Abc Corp"},
                          {"DEF LN Equity", nullptr, "DEF", "DEF"},
                          {"GHI JP Equity", nullptr, nullptr, ""}};
    auto navigation = platform::ui::NavigationController::create(F2QuoteSearchViewController::create(context_));
    harness_.show(navigation);
    std::shared_ptr<F2QuoteViewControllerPhone> first;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticker);
        auto model = QuoteSecurityModel::create(c.ticker, {});
        // The names are put in the model before its answer arrives, since that is when the entry
        // is written. A null name leaves the key unset.
        if (c.name) model->setValueForKey("securityName", c.name);
        if (c.shortName) model->setValueForKey("securityShortName", c.shortName);
        auto quote = F2QuoteViewControllerPhone::initWithSecurityModel(model, context_);
        if (!first) first = quote;
        navigation->pushViewController(quote, false);
        harness_.pump();
        // The screen has appeared but the security counts as viewed with this answer, which also
        // writes the recent entry.
        answerQuote(*model);
        EXPECT_EQ(context_->lastViewedSecurity()->ticker(), c.ticker);
        EXPECT_EQ(recentDescription(c.ticker), std::optional<std::string>(c.description));
        // Once per screen: a later answer with another name leaves the entry as it is.
        model->setValueForKey("securityName", "Renamed Corp");
        answerQuote(*model);
        EXPECT_EQ(recentDescription(c.ticker), std::optional<std::string>(c.description));
    }
    // Back on the first quote: it is the last viewed security again.
    navigation->popToViewController(first, false);
    harness_.pump();
    EXPECT_EQ(context_->lastViewedSecurity()->ticker(), "ABC US Equity");
}

TEST_F(SecurityAppTest, TheLaunchSegueOpensTheLastViewedQuoteOnlyOnAStackNotYetSetUp) {
    context_->lastViewedSecurity()->setTicker("ABC US Equity");
    app_->setup();
    // The app's stack is set up as it is made: the launch segue puts the quote over a search.
    auto stack = app_->appStack();
    ASSERT_TRUE(stack);
    const auto screens = stack->viewControllersForContext(1);
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<F2QuoteSearchViewController>(screens.front()));
    auto container = std::dynamic_pointer_cast<F2QuoteContainerPhone>(screens.back());
    ASSERT_TRUE(container);
    EXPECT_EQ(container->title(), "ABC US Equity");

    // Another ticker, so that a launch segue which did act would leave different screens behind.
    context_->lastViewedSecurity()->setTicker("DEF LN Equity");
    stack->performSegue(F2QuoteViewController::launchSegue(), false);
    // Compares the screen objects and their order: the stack must be untouched, not rebuilt with
    // equal screens.
    EXPECT_EQ(stack->viewControllersForContext(1), screens);
}

TEST_F(SecurityAppTest, TheNotAvailableTextIsTheApplicationsOwnWording) {
    // The application's resources, with a default string table of other wording.
    namespace fs = std::filesystem;
    testing_support::TempDir bundle;
    // The path of the real resources is taken before the main bundle is replaced below.
    const fs::path resources = platform::Bundle::main().path();
    // Everything is linked from the real resources except en.lproj. That one is made as a real
    // directory, because a single file in it has to differ.
    for (const auto& entry : fs::directory_iterator(resources))
        if (entry.path().filename() != "en.lproj") fs::create_symlink(entry.path(), bundle.path() / entry.path().filename());
    fs::create_directories(bundle.path() / "en.lproj");
    for (const auto& entry : fs::directory_iterator(resources / "en.lproj"))
        if (entry.path().filename() != "Localizable.strings") fs::create_symlink(entry.path(), bundle.path() / "en.lproj" / entry.path().filename());
    // The key is the English text used in the code and the value is the wording to show. The
    // stream is a temporary, so the file is written and closed at the end of this statement,
    // before the bundle is put to use.
    std::ofstream(bundle.path() / "en.lproj" / "Localizable.strings")
        << "\"Quote data is currently not available\" = \"No quote for this security just now\";\n";
    platform::Bundle::setMain(bundle.path());
    auto model = QuoteSecurityModel::create("ABC US Equity", {});
    auto quote = F2QuoteViewControllerPhone::initWithSecurityModel(model, context_);
    harness_.show(quote);
    // Both sources fail through the model the screen observes: first the quote, then the quote
    // line.
    model->dataProviderLoadingFailedWithType(*ViewLibDataProvider::create(), 1, "test");
    auto core = F2QuoteLineCore::create(nullptr, model->securityTickerString());
    model->quoteLineCoreDidNotGetDataModel(*core);
    harness_.pump();
    EXPECT_EQ(quote->quoteLineInfoLabel()->text(), "No quote for this security just now");
    EXPECT_TRUE(quote->quoteLineInfoLabel()->superview());
}

// The new quote line is switched by a preference the server syncs ("NewQuoteLineIsDisabled").
class QuoteLineSwitchTest : public pref_test::PrefGatewayTest {
protected:
    // Needs the preferences to have been started, as the context is built on them. The model is
    // kept in a member so that a test can go on answering it after the screen is shown.
    std::shared_ptr<F2QuoteViewControllerPhone> showQuote() {
        context_ = F2UserContext::create({.tarvoPrefManager = prefs_});
        model_ = QuoteSecurityModel::create("ABC US Equity", {});
        auto quote = F2QuoteViewControllerPhone::initWithSecurityModel(model_, context_);
        harness_.show(quote);
        return quote;
    }
    // An ASSERT in a helper returns from the helper alone, so the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void switchNewQuoteLine(bool off) {
        // The key says disabled, so "YES" turns the new quote line off.
        ASSERT_TRUE(prefs_->setValueForKey({std::string("enable.quote.") + F2QuoteViewController::kNewQuoteLineDisabledKey, false},
                                           off ? "YES" : "NO"));
    }

    testing_support::ScreenHarness harness_{testing_support::ScreenHarness::Options::phone()};
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<QuoteSecurityModel> model_;
};

TEST_F(QuoteLineSwitchTest, SwitchedOffTheFirstQuoteAnswerSettlesOnTheSummary) {
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    // Set before the screen is made, so that the screen finds the new quote line already switched
    // off.
    ASSERT_NO_FATAL_FAILURE(switchNewQuoteLine(true));
    // The model has no connection: its first request fails as the screen appears, and no quote
    // line answer is awaited.
    auto quote = showQuote();
    // Settled without the test having given any answer.
    ASSERT_TRUE(quote->displayModeSettled());
    EXPECT_FALSE(quote->isUsingNewQuoteLine());
    EXPECT_FALSE(quote->quoteLineViewController());  // released unasked
    EXPECT_FALSE(quote->placeholderView()->superview());
    // The old summary has taken the top area, in the place the new line would have in the scroll
    // view.
    EXPECT_EQ(quote->summaryContainerView()->superview(), quote->scrollView());
}

TEST_F(QuoteLineSwitchTest, ASettledNewQuoteLineStaysWhenTheSwitchTurnsOffLater) {
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    // No value has been set for the switch, and the new quote line counts as on.
    auto quote = showQuote();
    answerQuote(*model_);
    EXPECT_FALSE(quote->displayModeSettled());  // the quote line is awaited while it is on
    answerQuoteLine(*model_, 0);
    ASSERT_TRUE(quote->isUsingNewQuoteLine());
    // Kept to show below that the same line object stays, not a new one of the same kind.
    const auto line = quote->quoteLineViewController();
    ASSERT_TRUE(line);

    ASSERT_NO_FATAL_FAILURE(switchNewQuoteLine(true));
    // Another quote answer gives the screen an occasion to choose again with the switch off. The
    // choice made earlier must hold.
    answerQuote(*model_);
    EXPECT_TRUE(quote->isUsingNewQuoteLine());
    EXPECT_EQ(quote->quoteLineViewController(), line);
    EXPECT_EQ(line->view()->superview(), quote->scrollView());
    // The old summary was let go when the new quote line was chosen, so there is nothing to switch
    // back to.
    EXPECT_FALSE(quote->summaryContainerView());
}

}  // namespace
