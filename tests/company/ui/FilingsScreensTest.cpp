// The filings screens over a hand-driven requester: the list's searches, pills, filter and pages,
// its alerts and superseded reloads; the cells' texts; the widget's refresh rules; the launcher's
// sheet on both idioms; and the pictures of each.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/text/TimeZone.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TimingFunction.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "platform/ui/TableViewCell.h"
#include "src/company/ui/CF/F2CFApp.h"
#include "src/company/ui/CF/F2CFDocumentCell.h"
#include "src/company/ui/CF/F2CFDocumentLauncherUtility.h"
#include "src/company/ui/CF/F2CFDocumentListWidgetController.h"
#include "src/company/ui/CF/F2CFListViewController.h"
#include "src/company/ui/CF/F2CFQuoteSectionPreview.h"
#include "src/company/ui/CF/F2CFUI.h"
#include "src/quote/Core/F2QuoteLineCore.h"
#include "src/quote/Model/F2QuoteLineDataModel.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/home/ui/Widgets/F2ModalTextTableWidgetView.h"
#include "src/home/ui/Widgets/F2WidgetModalTextView.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2SearchTableView.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "platform/ui/Button.h"
#include "src/theme/F2ActionSheet/F2ActionSheetButton.h"
#include "src/theme/F2SearchPill/F2SearchPillView.h"
#include "src/theme/core/F2SearchPill/F2SearchPillItem.h"
#include "src/theme/core/ListItem/F2ListItem.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/company/ui/ScriptedFilings.h"

namespace {

using company_test::ScriptedFilings;
using testing_support::ScreenHarness;

// The condition never holds, so the main loop runs for the full 0.05 seconds. That gives queued
// work its turn and also leaves time for an unwanted second request to show up.
void pumpMain() { platform::RunLoop::main().runUntil([] { return false; }, 0.05); }

std::vector<std::string> visibleAlertMessages() {
    std::vector<std::string> messages;
    for (const auto& alert : platform::ui::AlertView::visibleAlerts()) messages.push_back(alert->message());
    return messages;
}
// Closed without animation, so that the next look at the visible alerts finds only messages raised
// afterwards.
void closeAlerts() {
    for (const auto& alert : platform::ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
}

// The parameter is true for the pad and false for the phone; each TEST_P below runs once for each.
class FilingsScreenTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // Dates are drawn in the local zone, so a fixed one keeps texts and pictures the same on
        // different machines.
        platform::text::TimeZone::setLocal(platform::text::TimeZone::utc());
        harness_ = std::make_unique<ScreenHarness>(GetParam() ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone());
        harness_->checkLabelLayout();
        context_ = F2UserContext::create({});
        app_ = std::make_shared<F2CFApp>(context_);
        stack_ = app_->appStack();
        harness_->show(stack_);
    }
    void TearDown() override {
        // Alerts and action sheets are found through static calls, not through the fixture, so
        // what a test leaves open would still be there for the next one. The list and the stack
        // are then released before the harness that shows them.
        closeAlerts();
        if (auto sheet = F2ActionSheet::visibleActionSheet()) sheet->dismissAnimated(false);
        list_.reset();
        stack_.reset();
        harness_.reset();
        platform::text::TimeZone::setLocal(std::nullopt);
    }
    std::string idiom() const { return GetParam() ? "pad" : "phone"; }

    // A list over ABC US Equity, shown and asking its first page.
    void openList(F2CFDocumentListParameters parameters = abc()) {
        list_ = F2CFListViewController::create(context_, filings_->provider(), parameters);
        // Showing the list makes it ask for its first page, which the tests then answer as fetch
        // 0. The later indices simply follow the order of the requests.
        stack_->pushViewController(list_, F2AppStackContextDetail, false);
        harness_->pump();
        ASSERT_TRUE(list_->isViewLoaded());
    }
    // No page size is given here; the 50 seen in the requests is filled in by the list controller.
    static F2CFDocumentListParameters abc() {
        F2CFDocumentListParameters parameters;
        parameters.parseKeys = {"ABC US Equity"};
        return parameters;
    }
    // Counts table rows, not filings: a full page has one more row for loading the next.
    std::size_t rows() { return list_->tableView()->dataSource()->numberOfRows(*list_->tableView(), 0); }
    // Gives each pill as title and value joined by a colon, such as "KEYWORD:annual"; an item
    // without a name leaves the part after the colon empty.
    std::vector<std::string> pillNames() {
        std::vector<std::string> names;
        for (const auto& item : list_->pillView()->criteriaItems()) names.push_back(item->title() + ":" + item->item()->name().value_or(""));
        return names;
    }
    // Calls the search bar's delegate methods directly, in the order a person would cause them:
    // editing begins, the text is there, then the search is pressed.
    void search(const std::string& word) {
        auto bar = list_->searchBar()->searchBar();
        list_->searchBarShouldBeginEditing(*bar);
        bar->setText(word);
        list_->searchBarSearchButtonClicked(*bar);
    }

    std::unique_ptr<ScreenHarness> harness_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<F2CFApp> app_;
    std::shared_ptr<F2AppStackController> stack_;
    // gtest builds a new fixture for each test, so the recorded fetches start empty and index 0 is
    // that test's own first request.
    std::shared_ptr<ScriptedFilings> filings_ = ScriptedFilings::create();
    std::shared_ptr<F2CFListViewController> list_;
};

TEST_P(FilingsScreenTest, SearchesPillsAndFilterDriveTheRequests) {
    openList();
    ASSERT_EQ(filings_->fetches.size(), 1u);
    EXPECT_EQ(filings_->fetches[0].parameters.pageSize, 50u);
    EXPECT_FALSE(filings_->fetches[0].force);
    filings_->answer(0, ScriptedFilings::documents(3));

    search("annual");
    search("relations");
    // One request for the first page and one for each word. Words add up, so the last request
    // carries both, in the order they were searched.
    ASSERT_EQ(filings_->fetches.size(), 3u);
    EXPECT_EQ(*filings_->fetches[2].parameters.keywords, (std::vector<std::string>{"annual", "relations"}));
    EXPECT_EQ(pillNames(), (std::vector<std::string>{"KEYWORD:annual", "KEYWORD:relations"}));
    // The first search's result came after the second was asked: it is dropped.
    EXPECT_FALSE(filings_->fetches[1].task->isPending());
    // Index 1 is passed over on purpose, as its task was ended by the second search.
    filings_->answer(2, ScriptedFilings::documents(5));
    EXPECT_EQ(rows(), 5u);

    // Removing the older word's pill asks for the newer word alone, without force.
    auto first = list_->pillView()->criteriaItems().front();
    list_->pillView()->removeItem(first);
    ASSERT_EQ(filings_->fetches.size(), 4u);
    EXPECT_EQ(*filings_->fetches[3].parameters.keywords, (std::vector<std::string>{"relations"}));
    EXPECT_FALSE(filings_->fetches[3].force);
    filings_->answer(3, ScriptedFilings::documents(5));

    // The dialog: "Apply" starts disabled and any choice enables it; three forms make one pill.
    list_->showFilterDialog();
    harness_->pump();
    ASSERT_TRUE(list_->applyButton());
    EXPECT_FALSE(list_->applyButton()->isEnabled());
    harness_->savePng("company_filings_filter_" + idiom());
    const auto& forms = F2CFFormFilter::arrayOfAllFiltersAsF2ListItems();
    // Item 2 is "Past Year". The three chosen forms travel as three separate filters even though a
    // single pill stands for them, and applying is forced, unlike the removal of a pill above.
    list_->applyFilterForDateItem(F2CFDateFilter::arrayOfAllFiltersAsF2ListItems()[2], {forms[0], forms[2], forms[6]});
    harness_->pump();
    ASSERT_EQ(filings_->fetches.size(), 5u);
    // This refers into the list of fetches, so it is read before another request is added.
    const auto& applied = filings_->fetches[4];
    EXPECT_TRUE(applied.force);
    ASSERT_TRUE(applied.parameters.formFilters);
    EXPECT_EQ(applied.parameters.formFilters->size(), 3u);
    EXPECT_EQ(pillNames(), (std::vector<std::string>{"KEYWORD:relations", "DATE:Past Year", "FORM:Multiple Forms"}));
    filings_->answer(4, ScriptedFilings::documents(50));

    // "All Dates" sets no pill and sends no dates.
    list_->applyFilterForDateItem(F2CFDateFilter::arrayOfAllFiltersAsF2ListItems()[0], {});
    harness_->pump();
    EXPECT_EQ(pillNames(), (std::vector<std::string>{"KEYWORD:relations"}));
    // The filter object is present with type 0. After a date pill is removed, further down, it is
    // absent instead; neither sends dates.
    EXPECT_EQ(filings_->fetches.back().parameters.dateFilter->filterType(), 0);

    // Tapped as a person does: each dialog opens with "Apply" disabled, a period, a form or
    // "Select All" enables it, and "Apply" applies what is chosen.
    struct Choice {
        const char* row;
        std::vector<std::string> pills;
    };
    // The choices build on each other, since a dialog starts from the filters already applied:
    // "8K" keeps the "Past Month" of the round before, and selecting all forms changes the form
    // pill but not the date.
    const Choice choices[] = {
        {"Past Month", {"KEYWORD:relations", "DATE:Past Month"}},
        {"8K", {"KEYWORD:relations", "DATE:Past Month", "FORM:8K"}},
        {"SELECT ALL", {"KEYWORD:relations", "DATE:Past Month", "FORM:Multiple Forms"}},
    };
    for (const auto& choice : choices) {
        list_->showFilterDialog();
        harness_->pump();
        const auto apply = list_->applyButton();
        ASSERT_TRUE(apply) << choice.row;
        EXPECT_FALSE(apply->isEnabled()) << choice.row;
        harness_->tap(choice.row);
        EXPECT_TRUE(apply->isEnabled()) << choice.row;
        // These requests are left unanswered and pile up, so the count is compared with the one
        // just before the tap.
        const auto asked = filings_->fetches.size();
        harness_->tap("Apply");
        harness_->pump();
        EXPECT_EQ(filings_->fetches.size(), asked + 1) << choice.row;
        EXPECT_EQ(pillNames(), choice.pills) << choice.row;
    }

    // Removing the "Multiple Forms" pill (tapped, then "Remove") asks with no form filter, then
    // the date pill with no dates; the other pills stay.
    for (const char* value : {"Multiple Forms", "Past Month"}) {
        // The newest request is answered before the pill is tapped, so each removal starts from a
        // loaded list.
        filings_->answer(filings_->fetches.size() - 1, ScriptedFilings::documents(5));
        harness_->pump();
        harness_->tap(value);
        harness_->pump();
        harness_->tap("Remove");
        harness_->pump();
    }
    // Each removal asked once, so the last but one request belongs to the forms pill and the last
    // to the date pill. The first still has its date filter, the second has neither.
    EXPECT_FALSE(filings_->fetches[filings_->fetches.size() - 2].parameters.formFilters);
    EXPECT_TRUE(filings_->fetches[filings_->fetches.size() - 2].parameters.dateFilter);
    EXPECT_FALSE(filings_->fetches.back().parameters.formFilters);
    EXPECT_FALSE(filings_->fetches.back().parameters.dateFilter);
    EXPECT_EQ(pillNames(), (std::vector<std::string>{"KEYWORD:relations"}));
}

TEST_P(FilingsScreenTest, PagesAlertsAndTheLoadingRow) {
    openList();
    filings_->answer(0, ScriptedFilings::documents(50));
    // Fifty documents fill the page, so there may be more and a loading row is added as row 50.
    // The five documents answered in the test above gave five rows and no such row.
    EXPECT_EQ(rows(), 51u);
    EXPECT_TRUE(visibleAlertMessages().empty());
    // The loading row asks for the next page once, forced, from offset 50.
    auto table = list_->tableView();
    table->dataSource()->cellForRow(*table, platform::ui::IndexPath::forRow(50, 0));
    // A table may ask for the same cell again, so the second call must not cause a second request.
    table->dataSource()->cellForRow(*table, platform::ui::IndexPath::forRow(50, 0));
    pumpMain();
    // The search bar spans the list, no wider.
    const auto bar = table->searchBarView();
    ASSERT_TRUE(bar);
    EXPECT_DOUBLE_EQ(bar->frame().width(), table->bounds().width());
    harness_->savePng("company_filings_list_" + idiom());
    ASSERT_EQ(filings_->fetches.size(), 2u);
    EXPECT_EQ(filings_->fetches[1].parameters.pageOffset, 50u);
    EXPECT_TRUE(filings_->fetches[1].force);
    filings_->answer(1, {});
    // An empty later page means the end of the list: the loading row goes, the fifty filings stay
    // and no alert is raised, since that is reserved for an empty first page.
    EXPECT_EQ(rows(), 50u);
    EXPECT_EQ(visibleAlertMessages(), (std::vector<std::string>{}));

    // A next page that arrives after a reload is dropped.
    list_->refreshDocumentList(true);
    // Index 2 is the reload just made, 3 will be its next page and 4 the second reload. Answering
    // 4 before 3 puts the old page last.
    filings_->answer(2, ScriptedFilings::documents(50));
    table->dataSource()->cellForRow(*table, platform::ui::IndexPath::forRow(50, 0));
    pumpMain();
    ASSERT_EQ(filings_->fetches.size(), 4u);
    list_->refreshDocumentList(true);
    filings_->answer(4, ScriptedFilings::documents(2));
    EXPECT_EQ(rows(), 2u);
    // Adding this page would give 52 rows, or 53 with a loading row; the reload's two must stand.
    filings_->answer(3, ScriptedFilings::documents(50, 50));
    EXPECT_EQ(rows(), 2u) << "the old list's next page is not added to the new one";

    // Empty and failed first pages say so.
    list_->refreshDocumentList(false);
    filings_->answer(5, {});
    EXPECT_EQ(visibleAlertMessages(), (std::vector<std::string>{"No documents were found"}));
    // The alert for the empty list is closed first, so the comparison after the failed load sees
    // that message alone.
    closeAlerts();
    list_->refreshDocumentList(false);
    filings_->failFetch(6);
    EXPECT_EQ(rows(), 0u);
    EXPECT_EQ(visibleAlertMessages(), (std::vector<std::string>{"Failed to load documents"}));
}

// Tapping the search bar: on the phone the list moves under the status bar's band as the
// navigation bar hides, in the bar's own time and a steady pace, and comes back on "Cancel" the
// same way; the pad keeps its navigation bar and its layout.
TEST_P(FilingsScreenTest, ThePhonesSearchLayoutMovesWithTheNavigationBar) {
    openList();
    filings_->answer(0, ScriptedFilings::documents(3));
    harness_->pump();
    const auto table = list_->tableView();
    // The whole view, or the search layout below the band; the view itself grows as the
    // navigation bar goes.
    const auto full = [&] { return list_->view()->bounds(); };
    // Both layouts are functions and not stored rectangles, because the view's bounds change when
    // the navigation bar hides and must be read afresh at each check.
    const auto searching = [&] { return platform::ui::Rect{0, 20, full().width(), full().height() - 20}; };
    ASSERT_EQ(table->frame(), full());
    // True only when the table has at least one animation and each one has the bar's duration and
    // a linear pace. Without the test for an empty list all_of would be true for a table at rest,
    // and the pad's check would fail.
    const auto movesWithTheBar = [&] {
        const auto keys = table->layer()->animationKeys();
        return !keys.empty() && std::all_of(keys.begin(), keys.end(), [&](const std::string& key) {
            const auto animation = table->layer()->animationForKey(key);
            return animation && animation->duration() == platform::ui::NavigationController::kHideShowBarDuration &&
                   animation->timingFunction().isNamed(platform::ui::TimingFunction::Name::Linear);
        });
    };
    // The animation mode is global. The destructor puts it back on whichever way the test is left,
    // including the early return of a failed ASSERT.
    struct ImmediateAgain {
        ~ImmediateAgain() { platform::ui::Animation::setMode(platform::ui::Animation::Mode::Immediate); }
    } immediateAgain;
    platform::ui::Animation::setMode(platform::ui::Animation::Mode::Timed);

    // The first page leaves the search bar just above the rows: the person pulls it down first.
    table->setContentOffset({0, 0});
    harness_->pump();
    harness_->tap(list_->searchBar()->searchBar());
    // The frame already holds its final value while the animation runs on the layer, so it can be
    // compared right after the tap and again, unchanged, once the time has passed.
    EXPECT_EQ(table->frame(), GetParam() ? full() : searching());
    EXPECT_EQ(movesWithTheBar(), !GetParam());
    // The additional 0.05 seconds carries the clock past the end of the animation, so that it has
    // been removed and not merely finished.
    harness_->advance(platform::ui::NavigationController::kHideShowBarDuration + 0.05);
    EXPECT_TRUE(table->layer()->animationKeys().empty());
    EXPECT_EQ(table->frame(), GetParam() ? full() : searching());
    if (!GetParam()) harness_->savePng("company_filings_search_phone");

    // The overlay covers the rows on both idioms, whereas only the phone gives up its navigation
    // bar.
    EXPECT_TRUE(table->showDisableOverlay());
    EXPECT_EQ(list_->stackItem()->hidesNavigationBar(), !GetParam());
    // Text is put in first so that "Cancel" has something to clear, and the fetch count of 1 then
    // shows that it was not searched for.
    list_->searchBar()->searchBar()->setText("annual");
    harness_->tap("Cancel");
    // Search mode ends without a search: overlay gone, text cleared, navigation bar back.
    EXPECT_FALSE(table->showDisableOverlay());
    EXPECT_EQ(list_->searchBar()->searchBar()->text(), "");
    EXPECT_FALSE(list_->stackItem()->hidesNavigationBar());
    EXPECT_EQ(filings_->fetches.size(), 1u);
    EXPECT_EQ(table->frame(), full());
    EXPECT_EQ(movesWithTheBar(), !GetParam());
    harness_->advance(platform::ui::NavigationController::kHideShowBarDuration + 0.05);
    EXPECT_TRUE(table->layer()->animationKeys().empty());
    EXPECT_EQ(table->frame(), full());
}

TEST_P(FilingsScreenTest, TheLauncherOffersTheKindsOfAFiling) {
    openList();
    // The first filing gets a redline and an additional PDF beside its transcript and so offers
    // three buttons. The third loses both transcript and redline, which makes it one that cannot
    // be opened.
    auto docs = ScriptedFilings::documents(3);
    docs[0].hasRedLine = true;
    docs[0].hasExtraPdfTranscript = true;
    docs[2].hasTranscript = false;
    docs[2].hasRedLine = false;
    filings_->answer(0, docs);
    auto table = list_->tableView();
    table->delegate()->didSelect(*table, platform::ui::IndexPath::forRow(0, 0));
    harness_->pump();
    auto sheet = F2ActionSheet::visibleActionSheet();
    ASSERT_TRUE(sheet);
    std::vector<std::string> titles;
    for (const auto& button : sheet->buttons()) titles.push_back(button->button()->currentTitle());
    EXPECT_EQ(titles, (std::vector<std::string>{"View Filing", "View Redline", "View PDF"}));
    harness_->savePng("company_filings_launcher_" + idiom());
    // The sheet has to be gone before the next selection; otherwise the last check would find this
    // one still showing.
    sheet->dismissAnimated(false);
    harness_->pump();
    // One that cannot be opened is only deselected.
    table->delegate()->didSelect(*table, platform::ui::IndexPath::forRow(2, 0));
    EXPECT_FALSE(F2ActionSheet::visibleActionSheet());
}

TEST_P(FilingsScreenTest, TheWidgetFetchesOnceAndSaysWhenEmptyOrFailed) {
    auto data = F2CFDocumentListWidgetController::widgetDataForParameters(abc());
    auto widget = F2CFDocumentListWidgetController::create(data, context_, filings_->provider());
    // In a panel of the pad quote's size.
    auto panel = platform::ui::View::create({0, 0, 768, 1024});
    harness_->show(panel);
    // The panel's 147 points are for the filings alone, so the header's height is added on top.
    widget->view()->setFrame({0, 0, 768, 147 + F2WidgetController::kHeaderHeight});
    panel->addSubview(widget->view());
    // The pad quote's panel: the strip layout, each filing a column.
    widget->setWidgetLayout(1, {768, 147});
    // The view is created after the layout is set and before the widget appears, as appearing is
    // what starts the fetch.
    widget->setWidgetView(widget->createWidgetView());
    widget->view()->layoutIfNeeded();
    // The second call arrives while the first fetch is still open and must not start another.
    widget->widgetDidAppear();
    widget->widgetDidAppear();
    ASSERT_EQ(filings_->fetches.size(), 1u);
    EXPECT_EQ(filings_->fetches[0].parameters.parseKeys, (std::vector<std::string>{"ABC US Equity"}));
    EXPECT_EQ(filings_->fetches[0].parameters.pageSize, 50u);
    // Hidden during the fetch: its result is dropped and the next showing asks again.
    widget->widgetDidDisappear();
    // Four documents arrive, but the model stays empty. Since nothing was taken in, the widget
    // still counts as not loaded and the next showing asks as fetch 1.
    filings_->answer(0, ScriptedFilings::documents(4));
    EXPECT_EQ(widget->model().totalNumberOfItems(), 0u);
    widget->widgetDidAppear();
    ASSERT_EQ(filings_->fetches.size(), 2u);
    filings_->answer(1, {});
    auto modal = widget->modalTextView();
    ASSERT_TRUE(modal);
    EXPECT_FALSE(modal->modalView()->isHidden());
    EXPECT_TRUE(harness_->find(platform::ui::input::ViewQuery::text("No documents found")));
    EXPECT_EQ(widget->model().totalNumberOfItems(), 0u);
    harness_->savePng("company_filings_widget_empty_" + idiom(), *widget->view());
    // Each forced refresh adds one request, so the answers that follow go to indices 2, 3 and 4.
    widget->refreshWidget(true);
    filings_->answer(2, ScriptedFilings::documents(2));
    ASSERT_EQ(widget->model().totalNumberOfItems(), 2u);
    widget->refreshWidget(true);
    filings_->failFetch(3);
    EXPECT_TRUE(harness_->find(platform::ui::input::ViewQuery::text("Failed to load documents")));
    // The two rows shown before are cleared so that the message stands alone. The management list
    // does the opposite and keeps its rows after a failure.
    EXPECT_EQ(widget->model().totalNumberOfItems(), 0u) << "a failure shows no rows";
    harness_->savePng("company_filings_widget_failed_" + idiom(), *widget->view());
    widget->refreshWidget(true);
    filings_->answer(4, ScriptedFilings::documents(4));
    EXPECT_EQ(widget->model().totalNumberOfItems(), 4u);
    harness_->savePng("company_filings_widget_" + idiom(), *widget->view());
}

// The values run in the order phone, pad, and the lambda gives the runs those names in place of 0
// and 1.
INSTANTIATE_TEST_SUITE_P(Idioms, FilingsScreenTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Pad" : "Phone"; });

TEST(FilingsCellTest, TextsSizesAndReuse) {
    // Sizes are rounded up to the next whole unit of 1024: 26893 bytes are about 26.3 KB and show
    // as 27KB, and a single byte above 1048576 already shows as 2MB. Exact multiples stay as they
    // are.
    const std::pair<std::uint64_t, const char*> sizes[] = {{0, "0B"},         {1023, "1023B"},    {1024, "1KB"},
                                                           {26893, "27KB"},   {1048576, "1MB"},   {1048577, "2MB"},
                                                           {4608691, "5MB"}};
    for (const auto& [bytes, text] : sizes) EXPECT_EQ(F2CFDocumentCell::fileSizeStringFromSizeInBytes(bytes), text) << bytes;

    ScreenHarness harness(ScreenHarness::Options::phone());
    // There is no fixture here to restore the zone, so the last line of the test does it.
    platform::text::TimeZone::setLocal(platform::text::TimeZone::utc());
    auto cell = F2CFDocumentCell::create();
    cell->setFrame({0, 0, 320, 55});
    auto doc = ScriptedFilings::documents(2)[1];
    cell->setFormTypeText(doc.formType);
    cell->setSourceText(doc.reportingEntity);
    cell->setUploadDate(doc.uploadDate);
    cell->setPeriodDate(doc.periodDate);
    cell->setFileSizeInBytes(doc.sizeInBytes);
    cell->setHasUpdates(true);
    cell->setHasExtraPDF(true);
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->uploadedTextLabel()->text(), "Uploaded 03/02/14");
    EXPECT_EQ(cell->periodTextLabel()->text(), "Period 01/01/14");
    EXPECT_EQ(cell->fileSizeTextLabel()->text(), "27KB");
    EXPECT_FALSE(cell->updatedTextLabel()->isHidden());
    harness.savePng("company_filings_cell", *cell);
    auto widgetCell = F2CFDocumentWidgetCell::create();
    // The widget's cell is only drawn for the picture; no text of it is compared.
    widgetCell->setFrame({0, 0, 200, 208});
    widgetCell->setFormTypeText(doc.formType);
    widgetCell->setSourceText(doc.reportingEntity);
    widgetCell->setUploadDate(doc.uploadDate);
    widgetCell->setPeriodDate(doc.periodDate);
    widgetCell->setFileSizeInBytes(doc.sizeInBytes);
    widgetCell->setHasExtraPDF(true);
    widgetCell->layoutIfNeeded();
    harness.savePng("company_filings_widget_cell", *widgetCell);

    // Reused for a filing without a period: no period text.
    cell->prepareForReuse();
    cell->setPeriodDate(std::nullopt);
    // The label read "Period 01/01/14" before, so an absent date must actively blank it and not
    // leave the old text.
    EXPECT_EQ(cell->periodTextLabel()->text(), "");
    // setHasUpdates is not called again after the reuse, so the mark has been taken away by
    // prepareForReuse itself.
    EXPECT_TRUE(cell->updatedTextLabel()->isHidden());
    platform::text::TimeZone::setLocal(std::nullopt);
}

// The phone quote's filings rows: asked by the security's own parse key (the quote line may name
// another listing of it), the three latest in the quote's own cells, "See More" the whole list.
TEST(FilingsQuoteSectionTest, AskedByTheSecuritysParseKeyThreeRowsThenTheWholeList) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto context = F2UserContext::create({});
    auto app = std::make_shared<F2CFApp>(context);
    auto stack = app->appStack();
    harness.show(stack);
    // A bare view controller takes the place of the quote page, so that "See More" has a page in
    // the stack to open the list from.
    auto quote = std::make_shared<F2ViewController>(context);
    stack->pushViewController(quote, F2AppStackContextDetail, false);
    harness.pump();

    auto model = QuoteSecurityModel::create("ABC US Equity", {});
    const auto line = platform::Value::dictionary(
        {{"rcode", platform::Value(0)}, {"securityIdentity", platform::Value::dictionary({{"parseKey", platform::Value("ABC UN Equity")}})}});
    // Feeds the model a quote line that names "ABC UN Equity", so its normalised ticker now
    // differs from the parse key it was created with.
    model->quoteLineCoreDidGetDataModel(*F2QuoteLineCore::create(nullptr, "ABC US Equity"), F2QuoteLineDataModel::create(&line), std::nullopt);
    // Were the two keys the same, the check on the request below would pass whichever of them was
    // used.
    ASSERT_EQ(model->normalisedTicker(), "ABC UN Equity");

    auto filings = ScriptedFilings::create();
    auto preview = std::make_shared<F2CFQuoteSectionPreview>(filings->provider());
    int changes = 0;
    preview->load(*model, "", [&changes] { ++changes; });
    ASSERT_EQ(filings->fetches.size(), 1u);
    EXPECT_EQ(filings->fetches[0].parameters.parseKeys, std::vector<std::string>{"ABC US Equity"});
    EXPECT_EQ(filings->fetches[0].parameters.pageSize, 3u);
    // Ten documents answer a request for three: the row count is capped by the section itself and
    // does not rely on the service keeping to the page size.
    filings->answer(0, ScriptedFilings::documents(10));
    ASSERT_TRUE(harness.runUntil([&] { return changes == 1; }));
    EXPECT_EQ(preview->rowCount(), 3u);
    auto table = F2TableView::create({0, 0, 320, 480}, platform::ui::TableViewStyle::Plain);
    EXPECT_EQ(preview->cellForRow(*table, 0)->reuseIdentifier(), "CFDocumentCell");

    preview->seeMore(quote);
    harness.pump();
    // The cast gives null when something other than the filings list is on top, and the next line
    // then stops the test.
    const auto list = std::dynamic_pointer_cast<F2CFListViewController>(stack->topViewControllerForContext(F2AppStackContextDetail));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->parameters().parseKeys, std::vector<std::string>{"ABC US Equity"});
}

TEST(FilingsAppTest, SupportedSecurities) {
    // An empty key is refused, and so is an index; of the numeric types, 1 is accepted and 2 is
    // not.
    EXPECT_FALSE(F2CFApp::isSecuritySupported(""));
    EXPECT_TRUE(F2CFApp::isSecuritySupported("ABC US Equity"));
    EXPECT_FALSE(F2CFApp::isSecuritySupported("SPX Index"));
    EXPECT_TRUE(F2CFApp::isSecurityTypeSupported(1));
    EXPECT_FALSE(F2CFApp::isSecurityTypeSupported(2));
    F2CFDocumentListParameters parameters;
    parameters.parseKeys = {"ABC US Equity"};
    parameters.keywords = std::vector<std::string>{"x"};
    auto data = F2CFDocumentListWidgetController::widgetDataForParameters(parameters);
    EXPECT_EQ(data->key(), "CFDocumentList");
    EXPECT_EQ(data->version(), 1);
    // Widget data carries the parse keys alone, so the keyword is gone after the round trip, just
    // as with the stored form of the parameters.
    auto back = F2CFDocumentListWidgetController::parametersFromWidgetData(data);
    EXPECT_EQ(back.parseKeys, (std::vector<std::string>{"ABC US Equity"}));
    EXPECT_FALSE(back.keywords);
}

}  // namespace

namespace {

// The list cell's form type: up to half the width when a reporting entity follows it, else up to
// the whole width left of "UPDATED"; the entity sits 5 points after it.
TEST(FilingsCellTest, TheFormTypeTakesTheWidthTheEntityLeaves) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    // Meant to be longer than the space in each case, so the label's width shows the limit the
    // layout sets and not the length of the text.
    const std::string longForm = "Annual Report and Accounts with Supplementary Schedules and Exhibits";
    struct Case {
        const char* name;
        std::optional<std::string> entity;
        bool updated;
    };
    // The three cases cover both neighbours: the entity with the mark, the mark alone, and
    // neither.
    for (const Case& c : {Case{"entity", std::string("ABC Holdings"), true}, Case{"no entity, updated", std::nullopt, true},
                          Case{"no entity", std::nullopt, false}}) {
        auto cell = F2CFDocumentCell::create();
        cell->setFrame({0, 0, 320, 55});
        cell->setFormTypeText(longForm);
        cell->setSourceText(c.entity);
        cell->setHasUpdates(c.updated);
        cell->layoutIfNeeded();
        const double width = cell->contentView()->bounds().width();
        const double margin = F2CFUI::cellHorizontalMargin;
        const double all = width - 2 * margin;
        // A hidden mark takes no room, so it counts as 0 and the form type may use the whole width
        // between the margins.
        const double updated = c.updated ? cell->updatedTextLabel()->frame().width() : 0;
        const auto form = cell->formTypeTextLabel()->frame();
        EXPECT_EQ(form.x(), margin) << c.name;
        // With an entity the form type gets half the width, and the mark is not subtracted from
        // that half. Without one it gets everything the mark leaves.
        EXPECT_NEAR(form.width(), c.entity ? all / 2 : all - updated, 0.01) << c.name;
        if (c.entity) {
            const auto source = cell->sourceTextLabel()->frame();
            EXPECT_NEAR(source.x(), form.maxX() + 5, 0.01);
            // The entity takes what remains after the form type, the gap of 5 and the mark, so it
            // is the entity that shrinks when "UPDATED" is shown.
            EXPECT_NEAR(source.width(), all - form.width() - updated - 5, 0.01);
        }
        if (c.updated) {
            EXPECT_NEAR(cell->updatedTextLabel()->frame().maxX(), width - margin, 0.01) << c.name;
        }
    }
}

}  // namespace
