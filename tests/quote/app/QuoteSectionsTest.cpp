// The phone quote's sections: their order for an equity and an index, which headers show, the
// three-row previews, management waiting for the company id, the three nearest events, and what
// "see more" opens.

#include <gtest/gtest.h>

#include "platform/ui/TableViewCell.h"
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

struct FakePreview : F2QuoteSectionPreview {
    explicit FakePreview(std::size_t rows) : rows(rows) {}
    void load(const QuoteSecurityModel&, const std::string& companyId, std::function<void()> changed) override {
        ++loads;
        lastCompany = companyId;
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
    void SetUp() override {
        F2QuoteSectionSlots slots;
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
        segue->perform()(*segue);
        harness_.show(stack_);
        auto container = std::dynamic_pointer_cast<F2QuoteContainerPhone>(stack_->topViewControllerForContext(1));
        ASSERT_TRUE(container);
        quote_ = container->quoteViewController();
        ASSERT_TRUE(quote_ && quote_->sectionController());
        sections_ = quote_->sectionController();
    }
    void TearDown() override { Sections::setSlots({}); }

    testing_support::ScreenHarness harness_{testing_support::ScreenHarness::Options::phone()};
    std::shared_ptr<F2UserContext> context_ = F2UserContext::create({});
    std::shared_ptr<F2SecurityApp> app_ = std::make_shared<F2SecurityApp>(context_);
    std::shared_ptr<F2AppStackController> stack_;
    std::shared_ptr<F2QuoteViewControllerPhone> quote_;
    std::shared_ptr<Sections> sections_;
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
    EXPECT_EQ(Sections::nearestEvents(dates, {now}), (std::vector<std::size_t>{3, 2, 1}));
    // Equally near: the one found first is taken first.
    EXPECT_EQ(Sections::nearestEvents({{now - day}, {now + day}}, {now}), (std::vector<std::size_t>{1, 0}));
    EXPECT_TRUE(Sections::nearestEvents({}, {now}).empty());
}

TEST_F(QuoteSectionsTest, AnEquityShowsItsPreviewsAndManagementWaitsForTheCompany) {
    using S = Sections::Section;
    ASSERT_EQ(quote_->model()->security()->type(), Security::EquityType);
    EXPECT_EQ(sections_->sections(),
              (std::vector<S>{S::News, S::Events, S::Filings, S::Management, S::Recommendations, S::Details}));
    const std::pair<S, std::size_t> rows[] = {{S::News, 3},         {S::Events, 2},          {S::Filings, 3},
                                              {S::Management, 0}, {S::Recommendations, 1}, {S::Details, 1}};
    for (const auto& [section, count] : rows) EXPECT_EQ(sections_->rowsInSection(section), count) << section;
    EXPECT_FALSE(sections_->isSectionHeaderShown(S::Management));
    EXPECT_EQ(management_->loads, 0);

    sections_->quoteLineDataLoadCompleted("12345");
    EXPECT_EQ(management_->loads, 1);
    EXPECT_EQ(management_->lastCompany, "12345");
    EXPECT_EQ(sections_->rowsInSection(S::Management), 3u);
    sections_->quoteLineDataLoadCompleted("12345");
    EXPECT_EQ(management_->loads, 1);

    // The table takes its content's height under the chart.
    auto table = sections_->tableView();
    EXPECT_GT(table->frame().size.height, 0);
    EXPECT_EQ(table->frame().origin.y, quote_->chartContainerView()->frame().maxY());

    sections_->didSelect(*table, platform::ui::IndexPath::forRow(1, 0));
    EXPECT_EQ(news_->selected, std::vector<std::size_t>{1});
    sections_->seeMore(S::Filings);
    EXPECT_EQ(filings_->seeMores, 1);
    harness_.savePng("quote-phone-sections");
}

TEST_F(QuoteSectionsTest, TheQuoteFormFitsItsContainerSoTheLastSectionCanBeScrolledTo) {
    auto container = std::dynamic_pointer_cast<F2QuoteContainerPhone>(stack_->topViewControllerForContext(1));
    ASSERT_TRUE(container);
    harness_.pump();
    const auto bounds = container->view()->bounds();
    ASSERT_LT(bounds.size.height, 568) << "the bars take their share of the screen";
    EXPECT_EQ(quote_->view()->frame(), bounds);
    ASSERT_TRUE(quote_->scrollView());
    EXPECT_EQ(quote_->scrollView()->frame().size, bounds.size);
}

TEST_F(QuoteSectionsTest, AnIndexAddsSectorsAndMoversAndHidesTheCompanySections) {
    using S = Sections::Section;
    auto index = QuoteSecurityModel::create("ABC Index", {});
    index->setValueForKey("securityType", "EQUITY_INDEX");
    sections_->setModel(index);
    EXPECT_EQ(sections_->sections(), (std::vector<S>{S::News, S::Events, S::Filings, S::Management, S::Sectors, S::Movers,
                                                      S::Recommendations, S::Details}));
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
    EXPECT_EQ(movers->securityModel(), index);
    stack_->popViewControllerAnimated(false, 1);
    harness_.pump();
    sections_->seeMore(S::Details);
    harness_.pump();
    auto details = std::dynamic_pointer_cast<F2QuoteDetailsViewController>(stack_->topViewControllerForContext(1));
    ASSERT_TRUE(details);
    EXPECT_EQ(details->title(), "Details");
}

}  // namespace
