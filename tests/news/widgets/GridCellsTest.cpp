/*
 * Checks the cells, section headers and view factories of the headline grid and of the list
 * widget: sizes, colours, highlighting, reuse and what a tap opens. Plain state is tested on cells
 * made by hand; where a touch matters, the views are put in a window, and small data sources hand
 * over ready cells or pass the table's questions to the real factory. Views are laid out, or the
 * harness is pumped, before frames and touch states are read. The test of the see-more header also
 * replaces the shared segues and hooks the console, and puts both back at its end.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/NewsEntities/F2NewsCompanyData.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsCompanyDataModel.h"
#include "src/news/ui/UI/F2CollectionViewSectionHeader.h"
#include "src/news/ui/UI/F2LoadingCollectionViewCell.h"
#include "src/news/ui/UI/F2NewsCompanyDataCollectionViewHeader.h"
#include "src/news/ui/UI/F2NewsGridWidgetCellContentView.h"
#include "src/news/ui/UI/F2NewsHeadlineGridWidgetCollectionViewCell.h"
#include "src/news/ui/Widgets/ViewFactories/F2NewsGridCompanySectionViewFactory.h"
#include "src/news/ui/Widgets/ViewFactories/F2NewsHeadlineGridCellViewFactory.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/uihelpers/core/Utility/F2Parsekey.h"
#include "testing/harness/Finger.h"
#include "testing/harness/ScreenHarness.h"

namespace {

class GridCellsTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so no screen is carried over. As a member the
    // harness also outlives the cells and views that a test body holds.
    testing_support::ScreenHarness harness_{testing_support::ScreenHarness::Options::pad()};
};

TEST_F(GridCellsTest, CellWidthsAndHeightsFollowTheWidgetMode) {
    struct Case {
        std::int32_t orientation;
        bool banner;
        std::uint32_t embed;
        double width, height;
    };
    // Some cases differ in one field to show what it changes: for orientation 3 the banner takes
    // the width from 680 to 570 and leaves the height at 46. The last case has width 0 but still a
    // height of 66, so the height does not follow the width.
    for (const auto& c : std::vector<Case>{{1, false, 0, 570, 66}, {3, false, 0, 680, 46}, {3, true, 0, 570, 46}, {4, false, 1, 570, 66},
                                           {2, true, 1, 340, 66}, {1, false, 2, 0, 66}}) {
        // All cases go through the same two checks, so the trace is what tells which one failed.
        SCOPED_TRACE(testing::Message() << c.orientation << " " << c.banner << " " << c.embed);
        const F2NewsWidgetMode mode{c.orientation, c.banner, c.embed};
        EXPECT_EQ(F2NewsHeadlineGridCellViewFactory::cellWidthForWidgetMode(mode), c.width);
        EXPECT_EQ(F2NewsHeadlineGridCellViewFactory::typicalCellHeight(mode), c.height);
    }
}

// The first cell is marked best, made the last row, reused and then made a plain row. What must
// survive reuse, the black line, and what must not, the best and last-row marks, are both read
// from this one sequence.
TEST_F(GridCellsTest, BestRowsAreMarkedAndEveryConfiguredRowIsUnderlinedInBlack) {
    auto cell = F2NewsHeadlineGridWidgetCollectionViewCell::create(platform::ui::Rect(0, 0, 329, 66));
    const auto grey = UIColorF2Theme::F2gray10();
    const auto black = platform::ui::Color::black();
    EXPECT_EQ(cell->rowSeparator()->backgroundColor(), grey) << "a cell not yet configured";
    // Both marks are set because the title's grey depends on the two together; a plain unread row
    // further down has another grey.
    cell->setBest(true);
    cell->setRead(true);
    EXPECT_EQ(cell->rowSeparator()->backgroundColor(), black);
    EXPECT_EQ(cell->newsContentView()->titleColor(), UIColorF2Theme::F2gray2()) << "a read best story is grey";
    EXPECT_EQ(cell->newsContentView()->backgroundColor(), grey);
    // The frames below are those of a bottom item, so the mark has to be set before the layout
    // runs.
    cell->setLastRow(true);
    cell->layoutIfNeeded();
    EXPECT_TRUE(cell->rowSeparator()->isHidden());
    EXPECT_EQ(cell->contentHeight(), 66) << "no separator under a column's bottom item";
    // One point is left free on each side: x is 1 and the width is 329 - 2 = 327. With the
    // separator hidden, the content takes all 66 points of height.
    EXPECT_EQ(cell->newsContentView()->frame(), platform::ui::Rect(1, 0, 327, 66)) << "a best story takes the full height";
    cell->prepareForReuse();
    EXPECT_FALSE(cell->rowSeparator()->isHidden());
    EXPECT_FALSE(cell->isBest());
    EXPECT_EQ(cell->rowSeparator()->backgroundColor(), black) << "the line stays black across reuse";
    // Taken again for a plain row in the middle of a column: it stands over its line again.
    cell->setBest(false);
    // Reuse has already cleared the best mark, so the call above may change nothing; the layout is
    // asked for outright to make sure the frames are worked out again.
    cell->setNeedsLayout();
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->newsContentView()->titleColor(), UIColorF2Theme::F2gray5());
    // The content takes 65 points and the line the last one, 65 + 1 = 66. The line is 329 - 2 * 10
    // = 309 wide.
    EXPECT_EQ(cell->newsContentView()->frame(), platform::ui::Rect(0, 0, 329, 65)) << "a plain row over its separator";
    EXPECT_EQ(cell->rowSeparator()->frame(), platform::ui::Rect(10, 65, 309, 1)) << "the line, 10 in from each side";

    auto fresh = F2NewsHeadlineGridWidgetCollectionViewCell::create(platform::ui::Rect(0, 0, 329, 66));
    // Passing false changes no mark on a new cell, yet the line turns black: the call itself
    // counts as configuring the row, not the value given.
    fresh->setBest(false);
    EXPECT_EQ(fresh->rowSeparator()->backgroundColor(), black) << "the best mark alone";
    // A new cell is needed here, since the line of the previous one is black already and stays so.
    fresh = F2NewsHeadlineGridWidgetCollectionViewCell::create(platform::ui::Rect(0, 0, 329, 66));
    fresh->setLastBest(false);
    EXPECT_EQ(fresh->rowSeparator()->backgroundColor(), black) << "the last-best mark alone";

    // A best story heading its column keeps a 1-point frame on top as well as on the sides.
    fresh = F2NewsHeadlineGridWidgetCollectionViewCell::create(platform::ui::Rect(0, 0, 329, 66));
    fresh->setBest(true);
    fresh->setFirstRow(true);
    fresh->setNeedsLayout();
    fresh->layoutIfNeeded();
    // One point is free on top and the separator takes one at the bottom, so the height is 66 - 1
    // - 1 = 64; the sides are as for any best story.
    EXPECT_EQ(fresh->newsContentView()->frame(), platform::ui::Rect(1, 1, 327, 64)) << "a best story in the first row";
}

// Items as the grid shows them: a headline row in the middle of its column, another at its bottom,
// and the loading item in each mode. A tap is let go at once, as the grid controller does.
class TouchedGrid : public platform::ui::CollectionViewDataSource, public platform::ui::CollectionViewDelegate {
public:
    // Deselecting within the same call leaves no selection behind, so what is seen after the
    // finger lifts comes from the touch alone.
    void didSelect(platform::ui::CollectionView& view, const platform::ui::IndexPath& path) override { view.deselectItem(path, false); }
    std::vector<std::shared_ptr<platform::ui::CollectionViewCell>> cells;
    std::size_t numberOfItems(platform::ui::CollectionView&, std::size_t) override { return cells.size(); }
    // Hands back the very cell stored for the item instead of taking one from a pool, so a test
    // can look at cells[i] and know it is the one on screen. The section is ignored; the item must
    // be below numberOfItems.
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItem(platform::ui::CollectionView&, const platform::ui::IndexPath& path) override {
        return cells[path.item()];
    }
};

// A finger on an item highlights what can be tapped only: a headline (its separator hidden while
// touched, back when lifted unless it is a column's bottom item) and "Load more...", never the
// loading or error item.
TEST_F(GridCellsTest, ATouchHighlightsOnlyWhatCanBeTapped) {
    auto grid = std::make_shared<TouchedGrid>();
    auto middle = F2NewsHeadlineGridWidgetCollectionViewCell::create(platform::ui::Rect(0, 0, 329, 66));
    auto bottom = F2NewsHeadlineGridWidgetCollectionViewCell::create(platform::ui::Rect(0, 0, 329, 66));
    // Set before the cell is shown; this is what keeps its separator hidden after the touch as
    // well as during it.
    bottom->setLastRow(true);
    for (const auto& cell : {middle, bottom}) {
        cell->setTitle("Oil Rises");
        // Gives both rows a badge, which the touch checks need: they read the badge's highlight
        // and its image.
        cell->setKestrolanNewsExclusive(true);
        cell->update();
        grid->cells.push_back(cell);
    }
    std::vector<std::shared_ptr<F2NewsCollectionViewLoadingCell>> loading;
    // The order matters: it makes these cells items 2, 3 and 4, the numbers used in the table of
    // cases.
    for (auto mode : {F2LoadingCollectionViewCell::kModeLoading, F2LoadingCollectionViewCell::kModeLoadMore, F2LoadingCollectionViewCell::kModeError}) {
        auto cell = F2CollectionViewCell::make<F2NewsCollectionViewLoadingCell>(platform::ui::Rect(0, 0, 329, 66));
        cell->setMode(mode);
        loading.push_back(cell);
        grid->cells.push_back(cell);
    }
    auto layout = platform::ui::CollectionViewFlowLayout::create();
    // Five items of this size fit in the 768 by 1024 view without scrolling, so each can be
    // touched where it stands.
    layout->setItemSize({329, 66});
    auto view = platform::ui::CollectionView::create(platform::ui::Rect(0, 0, 768, 1024), layout);
    view->setDataSource(grid);
    view->setDelegate(grid);
    auto window = harness_.show(view);
    view->layoutIfNeeded();

    struct Case {
        const char* name;
        std::size_t item;
        bool highlights;
        bool separatorAfter;  // for the headline rows
    };
    for (const auto& c : std::vector<Case>{{"a headline row", 0, true, true},
                                           {"a column's bottom row", 1, true, false},
                                           {"loading", 2, false, false},
                                           {"load more", 3, true, false},
                                           {"error", 4, false, false}}) {
        SCOPED_TRACE(c.name);
        // Headline and loading cells share this base, through which the label and the ground are
        // read. The second cast below gives null for the loading cells and so skips the checks
        // meant for headlines.
        auto cell = std::dynamic_pointer_cast<F2CollectionViewCell>(grid->cells[c.item]);
        ASSERT_TRUE(cell->window()) << "on screen";
        const auto centre = cell->convertPoint(cell->bounds().center(), nullptr);
        // The finger is down from its construction until lift(), so the checks between the two see
        // the touched state. Each change is followed by a pump, so that it is dealt with before
        // anything is read.
        testing_support::Finger finger(window, centre);
        harness_.pump();
        EXPECT_EQ(cell->textLabel()->isHighlighted(), c.highlights);
        EXPECT_EQ(cell->selectedBackgroundView()->superview() != nullptr, c.highlights) << "the blue ground";
        auto headline = std::dynamic_pointer_cast<F2NewsHeadlineGridWidgetCollectionViewCell>(cell);
        if (headline) {
            EXPECT_TRUE(headline->newsContentView()->isHighlighted());
            EXPECT_TRUE(headline->newsContentView()->badgeView()->isHighlighted()) << "the badge's black form";
            EXPECT_EQ(headline->newsContentView()->badgeView()->image()->size(), platform::ui::Size(14, 14)) << "the row badge";
            EXPECT_TRUE(headline->rowSeparator()->isHidden()) << "while touched";
        }
        finger.lift();
        harness_.pump();
        // Asked of all five items: those that were not highlighted must have no ground left behind
        // either.
        EXPECT_EQ(cell->selectedBackgroundView()->superview(), nullptr);
        if (headline) {
            // The column's middle row gets its line back; the bottom row's was hidden before the
            // touch and stays hidden.
            EXPECT_EQ(!headline->rowSeparator()->isHidden(), c.separatorAfter);
        }
    }
}

TEST_F(GridCellsTest, AReusedCellKeepsNothingOfTheLastStory) {
    auto cell = F2NewsHeadlineGridWidgetCollectionViewCell::create(platform::ui::Rect(0, 0, 329, 66));
    // The same content view is looked at before and after reuse, so the checks show that it was
    // emptied and not merely replaced.
    const auto& content = cell->newsContentView();
    content->setKestrolanNewsExclusive(true);
    content->setInfoWithWire(std::string("BN"), platform::Date{1797577445.0});
    // These two make sure there is a badge and a text to lose; without them the checks after reuse
    // could pass on a cell that had shown nothing.
    ASSERT_FALSE(content->badgeView()->isHidden());
    ASSERT_FALSE(content->infoLabel()->text().empty());
    cell->prepareForReuse();
    EXPECT_TRUE(content->badgeView()->isHidden());
    // A highlight shows the (now empty) info line, not the last story's.
    cell->setHighlighted(true);
    EXPECT_EQ(content->infoLabel()->text(), "");
    cell->setHighlighted(false);
    EXPECT_EQ(content->infoLabel()->text(), "");
}

TEST_F(GridCellsTest, LoadingCellModes) {
    auto cell = F2CollectionViewCell::make<F2NewsCollectionViewLoadingCell>(platform::ui::Rect(0, 0, 329, 66));
    // Read before any setMode, so this is the mode a new cell starts in.
    EXPECT_EQ(cell->mode(), F2LoadingCollectionViewCell::kModeLoading);
    cell->layoutIfNeeded();
    EXPECT_TRUE(cell->spinner()->isAnimating());
    cell->setMode(F2LoadingCollectionViewCell::kModeError);
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->textLabel()->text(), "Failed to load headlines");
    EXPECT_FALSE(cell->spinner()->isAnimating());
    // The label already shows this text and the layout has just run, so no layout is pending
    // before the call. A pending one would make the next check fail for another reason.
    cell->setErrorText("Failed to load headlines");
    EXPECT_FALSE(cell->needsLayout()) << "the same text again asks for no layout";
    cell->setMode(F2LoadingCollectionViewCell::kModeLoadMore);
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->textLabel()->text(), "Load more...");
}

TEST_F(GridCellsTest, CompanyHeadersShowPricesOrTheLockAndNothingForEmptyCompanies) {
    auto header = F2CollectionViewSectionHeader::make<F2NewsCompanyDataCollectionViewHeader>(platform::ui::Rect(0, 0, 570, 44));
    // The last three values are the last price, the change and the change in percent. 101.5 is
    // shown with two decimals as 101.50, and the negative change of -1.25 is what turns its label
    // red.
    auto priced = std::make_shared<F2NewsCompanyData>(F2Parsekey::create("IBM US Equity"), "Demo Machines", "IBM", 101.5, -1.25, -1.2);
    header->updateWithCompanyData(priced, 2);
    EXPECT_FALSE(header->marketDataView()->isHidden());
    EXPECT_TRUE(header->marketDataLockedLabel()->isHidden());
    EXPECT_EQ(header->companyName()->text(), "Demo Machines");
    EXPECT_EQ(header->lastValue()->text(), "101.50");
    EXPECT_EQ(header->changeValue()->textColor(), UIColorF2Theme::F2red());
    // The same header goes from prices to the lock with no reset between, so the update has to
    // hide the one view as well as show the other.
    header->updateWithCompanyData(priced, F2NewsCompanyDataCollectionViewHeader::kLockStatusLocked);
    EXPECT_TRUE(header->marketDataView()->isHidden());
    EXPECT_FALSE(header->marketDataLockedLabel()->isHidden());
    EXPECT_EQ(header->marketDataLockedLabel()->text(), "Market Data Locked");
    auto unpriced = std::make_shared<F2NewsCompanyData>(F2Parsekey::create("PRIV US Equity"), "Demo Private", "", std::nullopt,
                                                        std::nullopt, std::nullopt);
    header->updateWithCompanyData(unpriced, 0);
    // A missing value is shown as N.A., not as 0 or an empty label, and this holds for each of the
    // three on its own.
    for (const auto& label : {header->lastValue(), header->changeValue(), header->percentChangeValue()}) EXPECT_EQ(label->text(), "N.A.");

    // A copy, so the flag is set on this company alone. It differs from the unpriced one in
    // nothing else: the flag, not the missing prices, is what takes the header away.
    auto empty = std::make_shared<F2NewsCompanyData>(*unpriced);
    empty->emptySection = true;
    // The order gives the section numbers: the priced company is section 0 and the empty one is
    // section 1.
    auto model = F2NewsCompanyDataModel::create({priced, empty});
    auto factory = F2NewsGridCompanySectionViewFactory::create(nullptr);
    EXPECT_EQ(factory->heightOfViewForSectionAtIndex(0, *model), 44);
    EXPECT_EQ(factory->heightOfViewForSectionAtIndex(1, *model), 0) << "an empty company shows no header";
}

TEST_F(GridCellsTest, AHeaderTitleIsShownInUpperCase) {
    auto header = F2CollectionViewSectionHeader::make<F2CollectionViewSectionHeader>(platform::ui::Rect(0, 0, 300, 32));
    header->setTitle("Top Stories");
    EXPECT_EQ(header->label()->text(), "TOP STORIES");
    // Capitals are for display only: title() gives back the text as it was set.
    EXPECT_EQ(header->title(), "Top Stories");
    header->prepareForReuse();
    EXPECT_EQ(header->label()->text(), "");
}

}  // namespace

#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListId.h"
#include "src/news/ui/UI/F2CollectionViewSeeMoreSectionHeader.h"
#include "src/news/ui/Widgets/ViewFactories/F2NewsGridSectionViewFactory.h"
#include "src/shell/core/Commands/F2Command.h"
#include "tests/news/ui/NewsUITestSupport.h"

namespace {

// Adds the search call to what the base class records. The namespace opened again here is the same
// unnamed one as above, which is why GridCellsTest can still be used below.
class RecordingGridSegues : public news_ui_test::RecordingNewsSegues {
public:
    std::shared_ptr<F2Segue> segueForSearchHeadlineListParameters(std::shared_ptr<F2NewsSearchHeadlineListParameters>, const std::string& title,
                                                                  bool interactiveMode) override {
        // The parameters are ignored and the title and mode kept. No case below expects a "search"
        // line, so a search opened by mistake shows up as a wrong entry.
        asked.push_back("search " + title + (interactiveMode ? " interactive" : ""));
        return F2Segue::segueWithApp("News");
    }
};

TEST_F(GridCellsTest, SeeMoreOpensTheListBehindTheSection) {
    auto segues = std::make_shared<RecordingGridSegues>();
    // Replaces the segues for the whole process, so it has to be undone at the end of the test.
    F2NewsSegues::setShared(segues);
    auto performer = std::make_shared<news_ui_test::RecordingPerformer>();
    auto factory = F2NewsGridSectionViewFactory::create();
    factory->setSeguePerformer(performer);
    auto header = F2CollectionViewSectionHeader::make<F2CollectionViewSeeMoreSectionHeader>(platform::ui::Rect(0, 0, 570, 32));
    auto screen = platform::ui::View::create(platform::ui::Rect(0, 0, 768, 1024));
    // The header has to be on screen, because the harness finds what to tap by its text, SEE MORE.
    screen->addSubview(header);
    harness_.show(screen);
    // The warnings the taps give (lines come in order on the logging thread).
    platform::Value news = platform::Value::dictionary();
    news["stdoutLevel"] = "WARN";
    news["logfileLevel"] = "NONE";
    kxConsole_overrideConfig(platform::Value::dictionary({{"NEWS", news}}));
    // The console calls the tap on its logging thread while this thread reads the list, so both
    // sides take this lock.
    std::mutex warningsMutex;
    std::vector<std::string> warnings;
    kxConsole_installTap([&](LogLevelType, const std::string& text) {
        std::lock_guard guard(warningsMutex);
        if (text.find("Unrecognized headline list id: ") != std::string::npos) warnings.push_back(text);
    });
    // Takes the lock for each reading and returns a number, so that no caller touches the list
    // unguarded.
    const auto warned = [&] {
        std::lock_guard guard(warningsMutex);
        return warnings.size();
    };
    struct Case {
        std::shared_ptr<F2NewsHeadlineListId> id;
        std::string title;
        std::string asked;  // empty: nothing opens
        bool warns;
    };
    // Three outcomes are covered. The section and the command open a list; the page opens nothing
    // and gives no warning; the unknown key and the missing id open nothing and are logged.
    const std::vector<Case> cases = {
        {F2NewsHeadlineListId::headlineListIdForNewsSectionParmeters("PAGE::CATEGORY::TOP", "TOP"), "Top Stories",
         "section PAGE::CATEGORY::TOP/TOP Top Stories", false},
        {F2NewsHeadlineListId::createWithArticleListId(F2NewsArticleListId::F2GenericArticleListIdFromCommand(F2Command::create("NI OIL"))),
         "Oil", "command Oil", false},
        {F2NewsHeadlineListId::headlineListIdForNewsPageParmeters("PAGE::CATEGORY::WW", false), "World", "", false},
        {F2NewsHeadlineListId::createWithArticleListId(platform::Value::dictionary({{"unknownKey", platform::Value(1)}})), "Odd", "", true},
        {nullptr, "No list yet", "", true},
    };
    // Counts over all cases, as the list of warnings is not cleared between them: 1 after "Odd"
    // and 2 after "No list yet".
    std::size_t expectedWarnings = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        segues->asked.clear();
        performer->performed.clear();
        // The one header serves all cases, so it is reset and then given title, id and delegate
        // again. No case then depends on what reuse keeps or on the id before it.
        header->prepareForReuse();
        header->setTitle(c.title);
        header->setHeadlineListId(c.id);
        header->setDelegate(factory);
        harness_.tap("SEE MORE");
        if (c.asked.empty()) {
            EXPECT_TRUE(segues->asked.empty());
            EXPECT_TRUE(performer->performed.empty());
        } else {
            // Fatal on failure, as asked[0] is read next.
            ASSERT_EQ(segues->asked.size(), 1u);
            EXPECT_EQ(segues->asked[0], c.asked);
            EXPECT_EQ(performer->performed.size(), 1u);
        }
        if (c.warns) {
            ++expectedWarnings;
            // The warning comes from another thread and may arrive after the tap has returned,
            // hence the wait.
            EXPECT_TRUE(harness_.runUntil([&] { return warned() >= expectedWarnings; }, 5)) << "the tap is logged";
            // This also covers the quiet cases before it: lines come in order, so a warning from
            // an earlier tap would already be in the list and make the count too high.
            EXPECT_EQ(warned(), expectedWarnings) << "no other tap logged";
        }
    }
    // The tap refers to the mutex and the list on this stack, so it is taken off before they go
    // out of scope.
    kxConsole_installTap(KXConsoleTap());
    kxConsole_overrideConfig(platform::Value::dictionary());
    {
        std::lock_guard guard(warningsMutex);
        ASSERT_EQ(warnings.size(), 2u);
        // The second warning is that of the null id, which is written as (null).
        EXPECT_NE(warnings[1].find("Unrecognized headline list id: (null)"), std::string::npos) << warnings[1];
    }
    F2NewsSegues::setShared(nullptr);
}

}  // namespace

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/news/ui/Widgets/NewsHeadlineWidget/F2NewsHeadlineWidgetCell.h"
#include "src/news/ui/Widgets/NewsHeadlineWidget/F2NewsHeadlineWidgetCellFactory.h"
#include "src/theme/GlobalUI/F2Label.h"

namespace {

// The rows of a list widget as its table controller asks the factory for them.
class FactoryTable : public platform::ui::TableViewDataSource, public platform::ui::TableViewDelegate {
public:
    // In each initializer the name outside the parentheses is the member and the one inside is the
    // parameter, so it is the parameter that is moved from.
    FactoryTable(std::shared_ptr<F2NewsHeadlineWidgetCellFactory> factory, std::shared_ptr<news_ui_test::FakeModel> model)
        : factory(std::move(factory)), model(std::move(model)) {}
    std::size_t numberOfRows(platform::ui::TableView&, std::size_t section) override { return model->numberOfRowsInSection(section); }
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table, const platform::ui::IndexPath& path) override {
        // Both pointers are used without a check, so a table needs a factory and a model from the
        // start.
        return factory->cellForRowAtIndexPath(path, *model, table);
    }
    std::optional<double> heightForRow(platform::ui::TableView& table, const platform::ui::IndexPath& path) override {
        // The height is asked for with nullptr where cellForRow passes the model, so it is worked
        // out without the row's article.
        return factory->heightForRowAtIndexPath(path, nullptr, table);
    }
    std::shared_ptr<F2NewsHeadlineWidgetCellFactory> factory;
    std::shared_ptr<news_ui_test::FakeModel> model;
};

// The standard look: a touched row keeps its summary, drawn black; a headline longer than its four
// lines is set to shrink, and a reused cell no longer is.
TEST_F(GridCellsTest, StandardListRowsKeepTheirSummaryWhenTouchedAndShrinkLongHeadlines) {
    std::string longHeadline;
    // The sentence has 52 characters, so 30 of them make 1560. Four lines would have to hold 390
    // each to fit that, far more than a row of this 728-point table can.
    for (int i = 0; i < 30; ++i) longHeadline += "Crude oil extends its rally as supply worries mount ";
    auto model = std::make_shared<news_ui_test::FakeModel>(std::vector<std::shared_ptr<news_ui_test::FakeSection>>{
        std::make_shared<news_ui_test::FakeSection>("Top", std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>>{
                                                               news_ui_test::article("1", false, "Oil Rises"),
                                                               news_ui_test::article("2", false, longHeadline)})});
    auto rows = std::make_shared<FactoryTable>(F2NewsHeadlineWidgetCellFactory::create(0, false), model);
    auto table = platform::ui::TableView::create(platform::ui::Rect(0, 0, 728, 1024));
    table->setDataSource(rows);
    table->setDelegate(rows);
    auto window = harness_.show(table);
    table->layoutIfNeeded();
    // The rows are fetched after the layout, which is when the table has asked its data source for
    // cells. Row 0 has the short headline and row 1 the long one.
    auto shortRow = std::dynamic_pointer_cast<F2NewsHeadlineWidgetCell>(table->cellForRow(platform::ui::IndexPath::forRow(0, 0)));
    auto longRow = std::dynamic_pointer_cast<F2NewsHeadlineWidgetCell>(table->cellForRow(platform::ui::IndexPath::forRow(1, 0)));
    ASSERT_TRUE(shortRow && longRow);
    const auto summary = shortRow->summary();
    // A copy of the text, not a reference, so that the comparisons during and after the touch are
    // made with what stood there before it.
    const std::string shown = summary->text();
    // Looks for a part only: the wire, the dashes and the headline followed by dots. What else the
    // summary holds is left open.
    ASSERT_NE(shown.find("(KXN) -- Oil Rises..."), std::string::npos) << shown;
    ASSERT_TRUE(summary->attributedText());
    EXPECT_EQ(summary->attributedText()->alignment, platform::ui::TextAlignment::Justified);

    testing_support::Finger finger(window, shortRow->convertPoint(shortRow->bounds().center(), nullptr));
    harness_.pump();
    ASSERT_TRUE(summary->isHighlighted());
    EXPECT_EQ(summary->text(), shown) << "the summary stays while the row is touched";
    ASSERT_TRUE(summary->attributedText() && !summary->attributedText()->runs.empty());
    // The colour of a run is optional, so the expected value is wrapped to compare like with like;
    // a run with no colour set would fail here.
    EXPECT_EQ(summary->attributedText()->runs[0].attributes.color, std::optional<platform::ui::Color>(UIColorF2Theme::F2black()));
    finger.lift();
    harness_.pump();
    EXPECT_EQ(summary->text(), shown);

    EXPECT_FALSE(shortRow->headline()->adjustsFontSizeToFitWidth()) << "a headline that fits";
    EXPECT_TRUE(longRow->headline()->adjustsFontSizeToFitWidth());
    EXPECT_TRUE(longRow->headline()->adjustsLetterSpacingToFitWidth());
    // Called directly on the row that had to shrink, so the check reads the very label whose
    // setting was on.
    longRow->prepareForReuse();
    EXPECT_FALSE(longRow->headline()->adjustsFontSizeToFitWidth()) << "off again on reuse";
}

}  // namespace
