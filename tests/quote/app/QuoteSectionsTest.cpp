// The phone quote's sections: their order for an equity and an index, which headers show, the
// three-row previews, management waiting for the company id (from a dated quote-line answer), the
// three nearest events, what "see more" opens, and the quote line pinned above them as they scroll.

#include <gtest/gtest.h>

#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"
#include "src/quote/Core/F2QuoteLineCore.h"
#include "src/quote/Model/F2QuoteLineDataModel.h"
#include "src/quote/ui/ViewControllers/F2QuoteLineViewController.h"
#include "src/foundation/Utility/Security.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/quote/app/F2QuoteContainerPhone.h"
#include "src/quote/app/F2QuoteNewsSectionController.h"
#include "src/quote/app/F2QuoteViewController.h"
#include "src/quote/app/F2QuoteViewControllerPhone.h"
#include "src/quote/app/F2SecurityApp.h"
#include "src/quote/ui/Details/F2QuoteDetailsViewController.h"
#include "src/quote/ui/Movers/F2QuoteIMOVViewController.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using Sections = F2QuoteNewsSectionController;

// Plays a section's preview and records what reaches it: loads with the last company id, tapped
// rows and see-more calls. The row count is fixed at construction and may be larger than what the
// section shows, which is how the three-row limit gets tested.
struct FakePreview : F2QuoteSectionPreview {
    explicit FakePreview(std::size_t rows) : rows(rows) {}
    void load(const QuoteSecurityModel&, const std::string& companyId, std::function<void()> changed) override {
        ++loads;
        lastCompany = companyId;
        // Reported before load returns, so a test can check row counts right after the call that
        // caused the load, without pumping.
        changed();
    }
    std::size_t rowCount() const override { return rows; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView&, std::size_t) override {
        return platform::ui::TableViewCell::create();
    }
    double heightForRow(platform::ui::TableView&, std::size_t) override { return 50; }
    void selectRow(std::size_t row, const std::shared_ptr<F2ViewController>&) override { selected.push_back(row); }
    void seeMore(const std::shared_ptr<F2ViewController>&) override { ++seeMores; }
    std::size_t rows;
    int loads = 0;
    int seeMores = 0;
    std::string lastCompany;
    std::vector<std::size_t> selected;
};

class QuoteSectionsTest : public ::testing::Test {
protected:
    // The slots are static on the section controller class, so they are filled before the segue
    // builds the quote. A failing ASSERT here ends SetUp, and gtest then skips the test body, so
    // the tests can use quote_ and sections_ without checking them.
    void SetUp() override {
        F2QuoteSectionSlots slots;
        // The maker returns the same preview on each call, so the counters a test reads through
        // its member are those of the object the section uses.
        auto fake = [](std::shared_ptr<FakePreview> preview) {
            return [preview](const std::shared_ptr<F2ViewController>&) { return std::static_pointer_cast<F2QuoteSectionPreview>(preview); };
        };
        slots.news = fake(news_);
        slots.events = fake(events_);
        slots.filings = fake(filings_);
        slots.management = fake(management_);
        slots.recommendations = fake(recommendations_);
        Sections::setSlots(slots);
        app_->setup();
        stack_ = app_->appStack();
        auto segue = F2QuoteViewController::segueWithTicker("ABC US Equity");
        segue->setAppStack(stack_);
        segue->setUserContext(context_);
        segue->setAnimated(false);
        // perform() returns the function that does the landing, and that function is then called
        // with the segue itself. Stack, user context and animation must be set before this point.
        segue->perform()(*segue);
        harness_.show(stack_);
        auto container = std::dynamic_pointer_cast<F2QuoteContainerPhone>(stack_->topViewControllerForContext(1));
        ASSERT_TRUE(container);
        quote_ = container->quoteViewController();
        ASSERT_TRUE(quote_ && quote_->newsSectionController());
        sections_ = quote_->newsSectionController();
    }
    // Static slots outlive the fixture. Emptying them keeps this test's previews out of the next
    // test in the process.
    void TearDown() override { Sections::setSlots({}); }
    // A valid quote-line answer naming the company, reaching the screen through the model it
    // observes; a live answer carries its request date.
    void answerQuoteLine(const std::string& companyId, bool dated = true) {
        // rcode 0 makes the answer valid, and the company id sits inside securityIdentity.
        const auto body = platform::Value::dictionary(
            {{"rcode", platform::Value(0)},
             {"primaryValue", platform::Value::dictionary({{"typeName", platform::Value("NUMERIC")}, {"textValue", platform::Value("101.50")}})},
             {"securityIdentity", platform::Value::dictionary({{"kxidCompany", platform::Value(companyId)}})}});
        auto& model = *quote_->model();
        auto core = F2QuoteLineCore::create(nullptr, model.securityTickerString());
        model.quoteLineCoreDidGetDataModel(*core, F2QuoteLineDataModel::create(&body),
                                           dated ? std::optional<platform::Date>(platform::Date{1000}) : std::nullopt);
    }

    // Declared first, so the harness exists before the context, app and screens, and is destroyed
    // after them.
    testing_support::ScreenHarness harness_{testing_support::ScreenHarness::Options::phone()};
    std::shared_ptr<F2UserContext> context_ = F2UserContext::create({});
    // Built from context_, which must therefore be declared above it.
    std::shared_ptr<F2SecurityApp> app_ = std::make_shared<F2SecurityApp>(context_);
    std::shared_ptr<F2AppStackController> stack_;
    std::shared_ptr<F2QuoteViewControllerPhone> quote_;
    std::shared_ptr<Sections> sections_;
    // 5, 10 and 4 rows lie above the preview limit of three, 2 and 1 below it, so both the cut and
    // the uncut case occur.
    std::shared_ptr<FakePreview> news_ = std::make_shared<FakePreview>(5);
    std::shared_ptr<FakePreview> events_ = std::make_shared<FakePreview>(2);
    std::shared_ptr<FakePreview> filings_ = std::make_shared<FakePreview>(10);
    std::shared_ptr<FakePreview> management_ = std::make_shared<FakePreview>(4);
    std::shared_ptr<FakePreview> recommendations_ = std::make_shared<FakePreview>(1);
};

TEST_F(QuoteSectionsTest, TheThreeEventsNearestNowLatestFirst) {
    const double now = 1'000'000'000;
    const double day = 86400;
    const std::vector<platform::Date> dates{{now - 10 * day}, {now - day}, {now + 7200}, {now + 3 * day}, {now + 30 * day}};
    // The distances are 10 days, 1 day, 2 hours, 3 days and 30 days. Indices 2, 1 and 3 are
    // nearest, and ordered by time with the latest first they come out as 3, 2, 1. The result
    // holds indices into the input, not dates.
    EXPECT_EQ(Sections::nearestEvents(dates, {now}), (std::vector<std::size_t>{3, 2, 1}));
    // Equally near: the one found first is taken first, so it wins the last of the three places,
    // and of two at the same time the second taken goes in front.
    EXPECT_EQ(Sections::nearestEvents({{now - 2 * day}, {now + 2 * day}, {now - day}, {now + day}}, {now}),
              (std::vector<std::size_t>{3, 2, 0}));
    EXPECT_EQ(Sections::nearestEvents({{now + day}, {now + day}}, {now}), (std::vector<std::size_t>{1, 0}));
    EXPECT_TRUE(Sections::nearestEvents({}, {now}).empty());
}

TEST_F(QuoteSectionsTest, AnEquityShowsItsPreviewsAndManagementWaitsForTheCompany) {
    using S = Sections::Section;
    ASSERT_EQ(quote_->model()->security()->type(), Security::EquityType);
    EXPECT_EQ(sections_->sections(),
              (std::vector<S>{S::News, S::Events, S::Filings, S::Management, S::Recommendations, S::Details}));
    // Each count is the preview's own, cut at three: 5 gives 3, 2 stays 2, 10 gives 3. Management
    // has 4 rows to offer but shows none while the company id is unknown. Details has one row
    // without any preview slot.
    const std::pair<S, std::size_t> rows[] = {{S::News, 3},         {S::Events, 2},          {S::Filings, 3},
                                              {S::Management, 0}, {S::Recommendations, 1}, {S::Details, 1}};
    for (const auto& [section, count] : rows) EXPECT_EQ(sections_->rowsInSection(section), count) << section;
    EXPECT_FALSE(sections_->isSectionHeaderShown(S::Management));
    EXPECT_EQ(management_->loads, 0);

    // The id is handed straight to the section controller, past the model, so this covers the
    // loading rule alone. The dated answer has its own test below.
    sections_->quoteLineDataLoadCompleted("12345");
    EXPECT_EQ(management_->loads, 1);
    EXPECT_EQ(management_->lastCompany, "12345");
    EXPECT_EQ(sections_->rowsInSection(S::Management), 3u);
    // The same id a second time must not load again, since quote-line answers can repeat.
    sections_->quoteLineDataLoadCompleted("12345");
    EXPECT_EQ(management_->loads, 1);

    // The table takes its content's height under the chart.
    auto table = sections_->tableView();
    EXPECT_GT(table->frame().size.height, 0);
    EXPECT_EQ(table->frame().origin.y, quote_->chartContainerView()->frame().maxY());

    // Row 1 of table section 0, which is News as the first entry of the list above. The row index
    // has to reach the preview unchanged.
    sections_->didSelect(*table, platform::ui::IndexPath::forRow(1, 0));
    EXPECT_EQ(news_->selected, std::vector<std::size_t>{1});
    sections_->seeMore(S::Filings);
    EXPECT_EQ(filings_->seeMores, 1);
    harness_.savePng("quote-phone-sections");
}

TEST_F(QuoteSectionsTest, OnlyAQuoteLineAnswerWithItsRequestDateReachesTheSections) {
    // This answer has the same id and the same valid rcode as the next one, so the missing date
    // alone keeps it from the sections.
    answerQuoteLine("12345", false);
    EXPECT_EQ(management_->loads, 0);
    answerQuoteLine("12345");
    EXPECT_EQ(management_->loads, 1);
    EXPECT_EQ(management_->lastCompany, "12345");
}

TEST_F(QuoteSectionsTest, TheQuoteLineStaysAtTheTopAndCondensesWhileTheSectionsScroll) {
    // The top area settles on the new quote line once both the quote and a valid quote-line answer
    // are in, so both are given before the line is used.
    quote_->modelDataLoadCompleted(true, 1000);
    answerQuoteLine("12345");
    ASSERT_TRUE(quote_->isUsingNewQuoteLine());
    harness_.pump();
    const auto line = quote_->quoteLineViewController();
    const auto scroll = quote_->scrollView();
    const double condensing = line->fullHeight() - line->condensedHeight();
    // The scroll below goes 60 points past the condensing distance. Asking for 100 spare points
    // ensures that the end of the content does not stop it early.
    ASSERT_GT(scroll->contentSize().height, scroll->bounds().size.height + condensing + 100);
    EXPECT_FALSE(line->inCondensedMode());

    harness_.scroll(scroll, {0, condensing + 60});
    // Read back rather than assumed, as the checks below compare with the position really reached.
    const double offset = scroll->contentOffset().y;
    ASSERT_GE(offset, condensing);
    // The line is inside the scroll view, so a y equal to the content offset is what keeps it at
    // the visible top.
    EXPECT_EQ(line->view()->frame().origin.y, offset);
    EXPECT_TRUE(line->inCondensedMode());
    harness_.savePng("quote-phone-scrolled");

    harness_.scroll(scroll, {0, -offset});
    EXPECT_EQ(scroll->contentOffset().y, 0);
    EXPECT_EQ(line->view()->frame().origin.y, 0);
    EXPECT_FALSE(line->inCondensedMode());
}

TEST_F(QuoteSectionsTest, TheQuoteFormFitsItsContainerSoTheLastSectionCanBeScrolledTo) {
    auto container = std::dynamic_pointer_cast<F2QuoteContainerPhone>(stack_->topViewControllerForContext(1));
    ASSERT_TRUE(container);
    harness_.pump();
    const auto bounds = container->view()->bounds();
    // If the bars took no height, the equalities below could not tell a form fitted to its
    // container from one sized for the whole screen.
    ASSERT_LT(bounds.size.height, 568) << "the bars take their share of the screen";
    EXPECT_EQ(quote_->view()->frame(), bounds);
    ASSERT_TRUE(quote_->scrollView());
    EXPECT_EQ(quote_->scrollView()->frame().size, bounds.size);
}

TEST_F(QuoteSectionsTest, AnIndexAddsSectorsAndMoversAndHidesTheCompanySections) {
    using S = Sections::Section;
    auto index = QuoteSecurityModel::create("ABC Index", {});
    // The type is set before the model is handed over, because the section list is derived from
    // it.
    index->setValueForKey("securityType", "EQUITY_INDEX");
    sections_->setModel(index);
    EXPECT_EQ(sections_->sections(), (std::vector<S>{S::News, S::Events, S::Filings, S::Management, S::Sectors, S::Movers,
                                                      S::Recommendations, S::Details}));
    // The company sections stay in the list and are hidden by having no rows and no header, even
    // though their previews have rows to offer.
    for (const S section : {S::Events, S::Filings, S::Management, S::Recommendations}) {
        EXPECT_EQ(sections_->rowsInSection(section), 0u) << section;
        EXPECT_FALSE(sections_->isSectionHeaderShown(section)) << section;
    }
    EXPECT_TRUE(sections_->isSectionHeaderShown(S::Sectors));
    EXPECT_TRUE(sections_->isSectionHeaderShown(S::Movers));

    sections_->seeMore(S::Movers);
    harness_.pump();
    auto movers = std::dynamic_pointer_cast<F2QuoteIMOVViewController>(stack_->topViewControllerForContext(1));
    ASSERT_TRUE(movers);
    // Compares pointers: the movers screen works on the very model the sections hold, not on a
    // second one for the same ticker.
    EXPECT_EQ(movers->securityModel(), index);
    // The movers screen is taken off again so that the screen found on top afterwards can come
    // only from the Details call.
    stack_->popViewControllerAnimated(false, 1);
    harness_.pump();
    sections_->seeMore(S::Details);
    harness_.pump();
    auto details = std::dynamic_pointer_cast<F2QuoteDetailsViewController>(stack_->topViewControllerForContext(1));
    ASSERT_TRUE(details);
    EXPECT_EQ(details->title(), "Details");
}

}  // namespace
