// The release screen on the harness: the "/ECO" command, the detail panel's texts and layout,
// the container's stack and calendar button, the calendar flow on both idioms, the pad sheet.

#include <gtest/gtest.h>

#include "platform/foundation/JsonSerialization.h"
#include "platform/text/Strings.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/EventEditViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "src/economic/ViewModels/F2ECOEventDetailViewModel.h"
#include "src/economic/ui/App/F2ECOCommandParser.h"
#include "src/economic/ui/App/F2ECOSegue.h"
#include "src/economic/ui/ViewControllers/F2ECOEventDetailContainerFactory.h"
#include "src/economic/ui/ViewControllers/F2ECOEventDetailContainerViewController.h"
#include "src/economic/ui/ViewControllers/F2ECOEventDetailViewController.h"
#include "src/economic/ui/ViewControllers/F2ECOHistoricalChartViewController.h"
#include "src/economic/ViewModels/F2ECOChartViewModel.h"
#include "src/economic/ui/ViewControllers/F2NewsHeadlineListSummaryViewController.h"
#include "src/economic/ui/Model/News/F2NewsHeadlineListLoaderSummaryViewModel.h"
#include "src/news/Model/Headlines/F2NewsCommandParameters.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListId.h"
#include "src/economic/ui/ViewControllers/Views/F2ECODetailView.h"
#include "src/economic/ui/ViewControllers/Views/F2NewsHeadlineListSummaryView.h"
#include "src/economic/ui/ViewControllers/Views/F2ECOEventDetailContainerView.h"
#include "src/foundation/kxlib/DataEncodings.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/core/Commands/F2CommandTypedText.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "tests/economic/ui/EconomicScreensSupport.h"
#include "tests/news/ui/NewsUITestSupport.h"

namespace {

using namespace economic_screens_test;
using platform::Device;

// Packs a JSON text the way the command carries it, as Base64 of its bytes. The bytes are taken as
// they are, so a test can also pass text that is not valid UTF-8 or not JSON.
std::string argument(const std::string& json) {
    return DataEncodings::base64EncodedString(platform::Data(json.begin(), json.end()));
}

// Two adjacent raw literals that the compiler joins into one JSON text. It describes the same
// release as payrolls(), but with the ticker "NFP TCH"; the model adds " Index", which is why the
// screens below show "NFP TCH Index".
const char* const kRelease =
    R"({"ecoEvent":{"event":"Change in Nonfarm Payrolls","countryCode":"US","ticker":"NFP TCH","endDateTime":"2025-12-05T13:30:00Z",)"
    R"("observationPeriod":"Nov","survey":"185K","actual":"210K","prior":"175K","revised":"180K","relevanceScore":"97.5"}})";

// Parsing has two stages. canParseCommand() accepts the mnemonic with some argument behind it,
// without looking inside; segueForCommand() decodes the argument and returns null unless it holds
// an object with an "ecoEvent" object. A broken payload is therefore still claimed by this parser
// but opens nothing.
TEST(EconomicCommandTest, TheCommandTable) {
    testing_support::ScreenHarness harness;
    auto parser = F2ECOCommandParser::initWithUserContext(nullptr);
    const std::string good = argument(kRelease);
    struct Case {
        std::string text;
        bool parses;
        bool segue;
    };
    // The blank in the third row falls after ten Base64 characters. The parts must be joined again
    // before decoding, or only the first piece would be read.
    const Case cases[] = {
        {"/ECO " + good, true, true},
        {"/eco " + good, true, true},                                                // the mnemonic in any case
        {"/ECO " + good.substr(0, 10) + " " + good.substr(10), true, true},          // split by a blank
        {"/ECO", false, false},                                                      // no argument
        {"/ECO " + argument(R"({"event":"CPI","ticker":"CPI"})"), true, false},      // no "ecoEvent"
        {"/ECO " + argument(R"({"ecoEvent":["CPI"]})"), true, false},                // not an object
        {"/ECO " + argument(R"({"ecoEvent":"CPI"})"), true, false},
        {"/ECO " + argument(R"([{"ecoEvent":{"event":"CPI"}}])"), true, false},  // the whole text not an object
        {"/ECO !!!!", true, false},                                                  // no Base64 at all
        {"/ECO " + argument("not json"), true, false},
    };
    for (const auto& c : cases) {
        auto command = F2Command::create(c.text);
        EXPECT_EQ(parser->canParseCommand(*command), c.parses) << c.text;
        EXPECT_EQ(parser->segueForCommand(command) != nullptr, c.segue) << c.text;
    }
}

TEST(EconomicCommandTest, ACommandTypedInASearchFieldIsReadAsTyped) {
    // The launcher's search runs the typed text in capitals and keeps the text as typed beside it.
    auto parser = F2ECOCommandParser::initWithUserContext(nullptr);
    // Base64 is case-sensitive, so the text in capitals no longer decodes to the release. The
    // typed text in the metadata is the one source from which it can be recovered.
    const std::string typed = "/eco " + argument(kRelease);
    const std::string upper = platform::text::toUpper(typed);
    struct Case {
        const char* what;
        std::string text;
        platform::Value metadata;
        bool segue;
    };
    // The kept text is used only when it belongs to the command being run. In the third row it
    // carries a different payload from the capitals, and in the last it is a number; in both the
    // parser is left with the unusable capitals and gives no segue.
    const Case cases[] = {
        {"as typed", upper, F2CommandTypedText::metadataWithTypedText({}, typed), true},
        {"capitals alone", upper, platform::Value(), false},
        {"another text kept", upper, F2CommandTypedText::metadataWithTypedText({}, "/eco " + argument(R"({"ecoEvent":{}})")), false},
        {"not a string", upper, platform::Value::dictionary({{F2CommandTypedText::kMetadataKey, platform::Value(1)}}), false},
    };
    for (const auto& c : cases) {
        auto command = F2Command::create(c.text, c.metadata);
        EXPECT_EQ(parser->segueForCommand(command) != nullptr, c.segue) << c.what;
    }
}

TEST(EconomicCommandTest, TextIsReadAsUtf8WithLatin1ForWhatIsNot) {
    const auto utf8 = F2ECOCommandParser::ecoEventFromArgument(argument(R"({"ecoEvent":{"event":"Indice de confiance é"}})"));
    ASSERT_TRUE(utf8);
    // The two bytes C3 A9 are the UTF-8 form of one character. Read as Latin-1 they would have
    // become two characters and four bytes.
    EXPECT_EQ((*utf8)["event"].stringValue(), "Indice de confiance \xC3\xA9");  // one character, as sent
    // The byte E9 followed by a quote is not valid UTF-8, which forces the second reading. As
    // Latin-1 it is U+00E9, so the result holds C3 A9: the parser hands on UTF-8 whichever way the
    // text came in.
    const std::string latin1 = "{\"ecoEvent\":{\"event\":\"caf\xE9\"}}";
    const auto fallback = F2ECOCommandParser::ecoEventFromArgument(argument(latin1));
    ASSERT_TRUE(fallback);
    EXPECT_EQ((*fallback)["event"].stringValue(), "caf\xC3\xA9");
}

TEST(EconomicScreensTest, DetailPanelTextsAndLayoutAtTwoWidths) {
    EconomicScreens s;
    // The type 4 model is used because it fills every row of the panel, including the statistics
    // and the surprise, so the layout checks below have no hidden row.
    auto container = F2ECOEventDetailContainerFactory::ecoDetailContainerViewControllerWithEcoDetailModel(payrollsAlert(), s.context, true);
    s.harness.show(std::static_pointer_cast<platform::ui::ViewController>(container));
    s.harness.pump();
    auto view = container->ecoDetailViewController()->ecoDetailView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->timeLabel->text(), "13:30");  // the harness's zone is UTC
    EXPECT_EQ(view->dateLabel->text(), "12/05");
    EXPECT_EQ(view->tickerLabel->text(), "NFP TCH Index");
    EXPECT_EQ(view->countryLabel->text(), "US");
    EXPECT_EQ(view->surveyStatsLabel->text(), "(M:186K, H:240K, L:150K)");
    EXPECT_EQ(view->surpriseValueLabel->text(), "1.2 Std Devs");
    EXPECT_EQ(view->surpriseStatsLabel->text(), "(1 Std Dev = 25K)");
    EXPECT_FALSE(view->surpriseLabel->isHidden());
    // The view is resized directly and laid out at once. Two widths tell apart what follows the
    // right edge from what stays fixed.
    for (double width : {320.0, 700.0}) {
        view->setFrame(platform::ui::Rect{0, 0, width, 200});
        view->layoutIfNeeded();
        const auto f = [](const F2ECODetailView::LabelPtr& l) { return l->frame(); };
        // The right margin is 11 points: at width 320 the country ends at 309, and the ticker ends
        // 10 points before the country begins. The event name keeps 11 points on both sides, so it
        // is 298 wide.
        EXPECT_EQ(f(view->countryLabel).origin.x + f(view->countryLabel).size.width, width - 11) << width;
        EXPECT_EQ(f(view->tickerLabel).origin.x + f(view->tickerLabel).size.width, f(view->countryLabel).origin.x - 10) << width;
        EXPECT_EQ(f(view->eventNameLabel).size.width, width - 22) << width;
        // The value column starts at 80 at either width, and the deviation text follows the
        // surprise value by 10 points, so it moves with the length of that value.
        EXPECT_EQ(f(view->surpriseValueLabel).origin.x, 80) << width;
        EXPECT_EQ(f(view->surpriseStatsLabel).origin.x, f(view->surpriseValueLabel).origin.x + f(view->surpriseValueLabel).size.width + 10);
        // Period, Prior, Survey, Actual, Revised, Surprise from top to bottom.
        EXPECT_LT(f(view->observationPeriodLabel).origin.y, f(view->priorLabel).origin.y);
        // Only the order of the rows is checked, not their distances, so a change of font does not
        // break these lines.
        EXPECT_LT(f(view->priorLabel).origin.y, f(view->surveyLabel).origin.y);
        EXPECT_LT(f(view->surveyLabel).origin.y, f(view->actualLabel).origin.y);
        EXPECT_LT(f(view->actualLabel).origin.y, f(view->revisedLabel).origin.y);
        EXPECT_LT(f(view->revisedLabel).origin.y, f(view->surpriseLabel).origin.y);
    }
}

TEST(EconomicScreensTest, DetailPanelWithoutATimeOrAPeriodKeepsItsRowsApart) {
    // A "/ECO" release without a time and without an observation period: empty labels fit to
    // nothing, yet the name stays below the ticker row and Prior below the Period caption.
    auto bare = payrolls(std::nullopt);
    // An absent period, not an empty text. Its label then has no height of its own, which is the
    // case where the rows could slide together.
    bare->observationPeriod.reset();
    for (const auto idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        const bool pad = idiom == Device::Idiom::Pad;
        SCOPED_TRACE(pad ? "pad" : "phone");
        EconomicScreens s(idiom);
        auto container = F2ECOEventDetailContainerFactory::ecoDetailContainerViewControllerWithEcoDetailModel(bare, s.context, true);
        s.harness.show(std::static_pointer_cast<platform::ui::ViewController>(container));
        s.harness.pump();
        auto view = container->ecoDetailViewController()->ecoDetailView();
        ASSERT_TRUE(view);
        // A missing time leaves these labels empty; the "--" used for missing figures does not
        // apply to them.
        EXPECT_EQ(view->timeLabel->text(), "");
        EXPECT_EQ(view->dateLabel->text(), "");
        // The command's form: no statistics of its own, so three "--"; no surprise row.
        EXPECT_EQ(view->surveyStatsLabel->text(), "(M:--, H:--, L:--)");
        // Visible because the release has a survey and its statistics are absent, not literal
        // dashes. The surprise row is hidden because the subscription type is 0.
        EXPECT_FALSE(view->surveyStatsLabel->isHidden());
        EXPECT_TRUE(view->surpriseLabel->isHidden());
        EXPECT_TRUE(view->surpriseValueLabel->isHidden());
        const auto f = [](const F2ECODetailView::LabelPtr& l) { return l->frame(); };
        // Measured against both the ticker and the country, since the empty time and date labels
        // can no longer hold the row open. At least 10 points are asked for, as the taller label
        // may set the distance.
        EXPECT_GE(f(view->eventNameLabel).minY(), f(view->tickerLabel).maxY() + 10);
        EXPECT_GE(f(view->eventNameLabel).minY(), f(view->countryLabel).maxY() + 10);
        // Measured from the Period caption, which keeps its height when the value beside it is
        // empty. The gap is exactly 3 points.
        EXPECT_EQ(f(view->priorLabel).minY(), f(view->observationPeriodLabel).maxY() + 3);
        EXPECT_LT(f(view->surveyLabel).minY(), f(view->actualLabel).minY());
        s.harness.savePng(pad ? "eco_release_bare_pad" : "eco_release_bare_phone");
    }
}

TEST(EconomicScreensTest, ContainerStackAndCalendarButton) {
    EconomicScreens s;
    // The height covers the parts above the headlines: 200 for the details and 200 more for the
    // chart when there is a ticker. The value of enabled is compared only if the button exists, so
    // it has no effect in the alert row.
    struct Case {
        const char* name;
        std::shared_ptr<F2ECOEventDetailModel> model;
        bool calendar;
        bool hasButton;
        bool enabled;
        double height;
    };
    // Without a time there is no start for a calendar entry, so the button stays in the bar but is
    // disabled.
    auto noTime = payrolls(std::nullopt);
    auto noTicker = payrolls();
    noTicker->ticker.reset();
    auto emptyTicker = payrolls();
    // Empty is not absent: the code asks whether a ticker is there, not whether it has text, so
    // the chart and headlines still appear.
    emptyTicker->ticker = "";
    const Case cases[] = {
        {"command", payrolls(), true, true, true, 400},  // details and the history chart
        {"no time", noTime, true, true, false, 400},
        {"from an alert", payrolls(), false, false, false, 400},
        {"no ticker", noTicker, true, true, true, 200},  // the details alone
        {"empty ticker", emptyTicker, true, true, true, 400},  // an empty ticker is still one (" CN")
    };
    for (const auto& c : cases) {
        auto container = F2ECOEventDetailContainerFactory::ecoDetailContainerViewControllerWithEcoDetailModel(c.model, s.context, c.calendar);
        EXPECT_EQ(container->calendarItem() != nullptr, c.hasButton) << c.name;
        if (container->calendarItem()) {
            EXPECT_EQ(container->calendarItem()->isEnabled(), c.enabled) << c.name;
        }
        const auto& right = container->navigationItem()->rightBarButtonItems();
        // The emptiness test must come first, as front() on an empty vector is undefined.
        // Comparing the pointer shows that the item in the bar is the one whose state was checked
        // above.
        EXPECT_EQ(!right.empty() && right.front() == container->calendarItem(), c.hasButton) << c.name;
        s.harness.show(std::static_pointer_cast<platform::ui::ViewController>(container));
        s.harness.pump();
        auto view = container->containerView();
        // The details, the history chart, then the headlines; the stack ends with the last of them
        // (the headlines' own height is followed below).
        const double news = container->newsViewController() ? view->newsView->frame().size.height : 0;
        // The headlines' height is read from the view instead of being written down, because it
        // depends on their content. Without a ticker it counts as 0 and the scroll area ends after
        // the details.
        EXPECT_EQ(view->scrollView()->contentSize().height, c.height + news) << c.name;
        EXPECT_EQ(container->newsViewController() != nullptr, c.model->ticker.has_value()) << c.name;
        // This inner name hides the height above. The ticker can be dereferenced inside because
        // the headlines exist only for a release that has one.
        if (auto news = std::dynamic_pointer_cast<F2NewsHeadlineListSummaryViewController>(container->newsViewController())) {
            const auto& parameters = news->viewModel()->headlineListId()->commandParameters();
            ASSERT_TRUE(parameters) << c.name;
            // The ticker, a blank and the mnemonic: "NFP TCH Index CN", or " CN" for the empty
            // ticker, whose ticker list then holds one empty text.
            EXPECT_EQ(parameters->commandString(), *c.model->ticker + " CN") << c.name;
            EXPECT_EQ(parameters->mnemonic(), "CN") << c.name;
            EXPECT_EQ(parameters->tickers(), std::optional<std::vector<std::string>>({*c.model->ticker})) << c.name;
            EXPECT_FALSE(parameters->tail()) << c.name;
            EXPECT_EQ(parameters->includeBestStories(), 0) << c.name;
        }
        EXPECT_EQ(container->quoteViewController() != nullptr, c.model->ticker.has_value()) << c.name;
        // The details fill the full width at the top and stay 200 high whatever follows below
        // them.
        EXPECT_EQ(view->ecoDetailsView->frame(), (platform::ui::Rect{0, 0, view->bounds().size.width, 200})) << c.name;
    }
}

TEST(EconomicScreensTest, TheHistoryChartCoversTenYearsOnThePadFiveOnThePhone) {
    for (const auto idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        EconomicScreens s(idiom);
        auto container = F2ECOEventDetailContainerFactory::ecoDetailContainerViewControllerWithEcoDetailModel(payrolls(), s.context, true);
        // The container is never put on screen here, so the chart and its span must be ready as
        // soon as the factory returns.
        auto chart = std::dynamic_pointer_cast<F2ECOHistoricalChartViewController>(container->quoteViewController());
        ASSERT_TRUE(chart);
        EXPECT_EQ(chart->viewModel()->numberOfYearsToDisplay(), idiom == Device::Idiom::Pad ? 10 : 5);
        EXPECT_EQ(chart->viewModel()->ticker(), "NFP TCH Index");
    }
}

// Headlines that arrive after the stack was laid out: the news panel reports its new height and
// the stack is laid out again below the chart.
TEST(EconomicScreensTest, TheStackFollowsTheHeightTheHeadlinesAskFor) {
    EconomicScreens s;
    auto container = F2ECOEventDetailContainerFactory::ecoDetailContainerViewControllerWithEcoDetailModel(payrolls(), s.context, true);
    s.harness.show(std::static_pointer_cast<platform::ui::ViewController>(container));
    s.harness.pump();
    auto view = container->containerView();
    auto news = std::dynamic_pointer_cast<F2NewsHeadlineListSummaryViewController>(container->newsViewController());
    ASSERT_TRUE(news);
    // Ten articles, chosen to need more room than the panel has before they arrive; the check
    // further down makes sure of it.
    auto section = std::make_shared<news_ui_test::FakeSection>("CN", news_ui_test::articles("NFP", 10));
    auto headlines = std::dynamic_pointer_cast<F2NewsHeadlineListLoaderSummaryViewModel>(news->viewModel());
    ASSERT_TRUE(headlines);
    // Hands the model over directly, after the first layout, in place of a reply from a service,
    // which this context cannot deliver.
    headlines->updateNewsModel(std::make_shared<news_ui_test::FakeModel>(std::vector<std::shared_ptr<news_ui_test::FakeSection>>{section}));
    s.harness.pump();
    const double rows = news->headlineListView()->tableView()->contentSize().height;
    // If the headlines fitted into 200 points, a panel that kept that height could look right.
    // This makes sure that it has to grow.
    ASSERT_GT(rows + 43, 200);
    // The panel needs 43 points besides its rows. With rows of 440, for example, it would be 483
    // high and the scroll area 883, since the details and the chart take the first 400.
    EXPECT_EQ(view->scrollView()->contentSize().height, 400 + rows + 43);
    EXPECT_EQ(view->newsView->frame(), (platform::ui::Rect{0, 400, view->bounds().size.width, rows + 43}));
}

// The parameter is the idiom, so the same flow runs once on the phone and once on the pad.
class CalendarFlowTest : public ::testing::TestWithParam<Device::Idiom> {};

// One release screen goes through three states: 23 hours old opens the editor at once, 25 hours
// old asks first, and refused access ends in a message. The steps build on each other, so their
// order matters: the later ones reuse the first screen and need its editor and alerts to be
// closed.
TEST_P(CalendarFlowTest, RecentOpensTheEditorOldAsksFirstDeniedSaysSo) {
    EconomicScreens s(GetParam());
    const bool pad = GetParam() == Device::Idiom::Pad;
    // Ages are counted from the harness's start time, so the result does not depend on the day the
    // test runs.
    const double now = s.harness.options().start.secondsSince1970;
    s.open();
    // Opens a release of the given age and returns its container. It searches for the view because
    // the pad shows the release in a sheet outside the stack. A controller's root view has that
    // controller as its next responder, which leads back to the container. Returns null if no such
    // view is found.
    const auto show = [&](double hoursAgo) {
        auto model = payrolls(platform::Date{now - hoursAgo * 3600});
        s.stack->performSegue(F2ECOSegue::ecoDetailWithModel(model), false);
        s.harness.pump();
        auto views = s.harness.findAll(testing_support::ViewQuery::where(
            [](const platform::ui::View& v) { return dynamic_cast<const F2ECOEventDetailContainerView*>(&v) != nullptr; }, "the release"));
        return views.empty() ? nullptr
                             : std::dynamic_pointer_cast<F2ECOEventDetailContainerViewController>(views.back()->nextResponder());
    };
    // The editor comes in a navigation controller, whose bar carries its "Cancel" and "Save".
    const auto editorIn = [](const std::shared_ptr<platform::ui::ViewController>& shown) -> std::shared_ptr<platform::ui::EventEditViewController> {
        // Casting a null pointer gives null, so callers may pass a presented controller that is
        // not there.
        const auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(shown);
        return navigation ? std::dynamic_pointer_cast<platform::ui::EventEditViewController>(navigation->topViewController()) : nullptr;
    };
    // Returns the editor now on screen, or null, which lets the test wait for it and also check
    // that it has gone. The pad shows it in a popover. On the phone either the top controller or
    // the stack may be the presenter, so both are asked.
    const auto editorShown = [&]() -> std::shared_ptr<platform::ui::EventEditViewController> {
        if (pad) {
            auto popover = F2PopoverController::visiblePopover();
            return popover ? editorIn(popover->contentViewController()) : nullptr;
        }
        for (auto presenter : {s.stack->topViewController(), std::static_pointer_cast<platform::ui::ViewController>(s.stack)}) {
            if (!presenter) continue;
            if (auto editor = editorIn(presenter->presentedViewController())) return editor;
        }
        return nullptr;
    };

    auto recent = show(23);
    ASSERT_TRUE(recent);
    s.harness.tap(testing_support::ViewQuery::label("Add to Calendar"));  // the bar's calendar button
    // The editor appears only after the calendar access has been answered, so it has to be waited
    // for.
    ASSERT_TRUE(s.harness.runUntil([&] { return editorShown() != nullptr; }));
    auto editor = editorShown();
    // Country code and event name joined by " - ". The entry starts at the release time, not at
    // the moment of the tap, lasts 3600 s and is marked free, so it does not block the user's
    // hour.
    EXPECT_EQ(editor->event().title, "US - Change in Nonfarm Payrolls");
    EXPECT_EQ(editor->event().startDate.secondsSince1970, now - 23 * 3600);
    EXPECT_EQ(editor->event().endDate.secondsSince1970 - editor->event().startDate.secondsSince1970, 3600);
    EXPECT_EQ(editor->event().availability, platform::EventAvailability::Free);
    s.harness.savePng(pad ? "eco_calendar_editor_pad" : "eco_calendar_editor_phone");
    s.harness.tap("Save");
    s.harness.pump();
    // Counts from zero because the EconomicScreens constructor resets the event store.
    EXPECT_EQ(platform::EventStore::savedEvents().size(), 1u);
    EXPECT_FALSE(editorShown());

    // Ages the release from 23 to 25 hours by writing to the model behind the screen. The age is
    // judged at each tap, so the open screen now behaves differently without being built again.
    recent->ecoDetailViewController()->viewModel()->detailModel()->time = platform::Date{now - 25 * 3600};
    auto old = recent;
    old->addToCalendarTapped();
    ASSERT_TRUE(s.harness.runUntil([&] { return !platform::ui::AlertView::visibleAlerts().empty(); }));
    // Declining must close the question and leave no editor behind. The second tap then shows that
    // the question comes back, since the first answer is not remembered.
    s.harness.tapAlertButton("Cancel");  // no editor
    s.harness.pump();
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
    EXPECT_FALSE(editorShown());
    old->addToCalendarTapped();
    ASSERT_TRUE(s.harness.runUntil([&] { return !platform::ui::AlertView::visibleAlerts().empty(); }));
    auto alert = platform::ui::AlertView::visibleAlerts().back();
    EXPECT_EQ(alert->title(), "This event has passed.");
    EXPECT_EQ(alert->message(), "Do you still want to add it to your calendar?");
    s.harness.savePng(pad ? "eco_calendar_past_pad" : "eco_calendar_past_phone");
    // The editor must wait for the answer and not open behind the question.
    EXPECT_FALSE(editorShown());
    s.harness.tap("Proceed");
    ASSERT_TRUE(s.harness.runUntil([&] { return editorShown() != nullptr; }));
    // The question has closed by now, so this "Cancel" is the one in the editor's bar.
    s.harness.tap("Cancel");
    s.harness.pump();
    EXPECT_FALSE(editorShown());

    // From here on the store refuses access.
    platform::EventStore::setAccessAnswer(false);
    old->addToCalendarTapped();
    // The wait looks for the title because the release is still 25 hours old, and the question
    // about a past event would also count as a visible alert.
    ASSERT_TRUE(s.harness.runUntil([&] {
        const auto alerts = platform::ui::AlertView::visibleAlerts();
        return !alerts.empty() && alerts.back()->title() == "Action Not Permitted";
    }));
    EXPECT_EQ(platform::ui::AlertView::visibleAlerts().back()->message(),
              "To add this event to your calendar please enable the option in Settings->Privacy->Calendars.");
    // Takes the message down so that it does not stay visible for the next test.
    platform::ui::AlertView::cancelAll();
}

// Replaces the numeric suffixes of the test names. GoogleTest accepts only unique names of
// letters, digits and underscores here.
INSTANTIATE_TEST_SUITE_P(Idioms, CalendarFlowTest, ::testing::Values(Device::Idiom::Phone, Device::Idiom::Pad),
                         [](const auto& info) { return info.param == Device::Idiom::Pad ? std::string("Pad") : std::string("Phone"); });

TEST(EconomicScreensTest, CommandPushesOnThePhoneAndOpensASheetOnThePad) {
    for (const auto idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        EconomicScreens s(idiom);
        s.open();
        // Goes through the context's command system and not straight to the parser, so it also
        // proves that the app's setup() has registered its parser. The segue must not ask for the
        // default app, as the current stack performs it.
        auto segue = s.context->commandSystem()->segueForCommand(F2Command::create("/ECO " + argument(kRelease)));
        ASSERT_TRUE(segue);
        EXPECT_FALSE(segue->requiresDefaultApp());
        s.stack->performSegue(segue, false);
        s.harness.pump();
        // On the phone the release becomes the top of the stack, so the container can be read from
        // there.
        if (idiom == Device::Idiom::Phone) {
            auto container = std::dynamic_pointer_cast<F2ECOEventDetailContainerViewController>(s.stack->topViewController());
            ASSERT_TRUE(container);
            EXPECT_EQ(container->ecoDetailViewController()->ecoDetailView()->tickerLabel->text(), "NFP TCH Index");
            s.harness.savePng("eco_release_phone");
            continue;
        }
        s.harness.advance(1);
        s.harness.savePng("eco_release_pad");
        // The pad's sheet is not the top of the stack, so the container is found through its view,
        // as in the calendar test.
        auto sheetView = s.harness.require(testing_support::ViewQuery::where(
            [](const platform::ui::View& v) { return dynamic_cast<const F2ECOEventDetailContainerView*>(&v) != nullptr; }, "the release"));
        auto container = std::dynamic_pointer_cast<F2ECOEventDetailContainerViewController>(sheetView->nextResponder());
        ASSERT_TRUE(container);
        // The centred sheet, 704 x 896 in portrait (the release under the sheet's 44-point bar).
        const auto inWindow = sheetView->convertRect(sheetView->bounds(), nullptr);
        // The portrait window is 768 by 1024, so the sheet begins at x = 32 and ends at y = 64 +
        // 896 = 960. The release reaches that bottom edge; its top is left out because the sheet's
        // bar lies above it.
        EXPECT_EQ(inWindow.x(), (768 - 704) / 2);
        EXPECT_EQ(inWindow.width(), 704);
        EXPECT_EQ(inWindow.maxY(), (1024 - 896) / 2 + 896);
        // "Done" with the calendar popover open closes the popover, then the sheet.
        container->addToCalendarTapped();
        // The popover has to be open before "Done" is pressed, or the order of closing would not
        // be tested.
        ASSERT_TRUE(s.harness.runUntil([&] { return F2PopoverController::visiblePopover() != nullptr; }));
        s.harness.advance(1);
        s.harness.savePng("eco_calendar_popover_pad");
        // (The popover's overlay covers the bar: the button is pressed as the system would.)
        ASSERT_TRUE(container->navigationItem()->leftBarButtonItem());
        EXPECT_EQ(container->navigationItem()->leftBarButtonItem()->title(), "Done");
        container->navigationItem()->leftBarButtonItem()->performAction();
        s.harness.pump();
        EXPECT_FALSE(F2PopoverController::visiblePopover());
        // The popover alone could close and leave the sheet standing. The missing event name shows
        // that the release has gone from the screen too.
        EXPECT_FALSE(s.harness.find(testing_support::ViewQuery::text("Change in Nonfarm Payrolls")));
        EXPECT_FALSE(F2PopoverController::visiblePopover());
    }
}

}  // namespace
