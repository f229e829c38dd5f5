/*
 * Checks the factories that turn a sectioned news model into row cells, loading rows and section
 * headers, and the taps that lead from them to other screens. A table controller joins a cell
 * factory and a section factory for one table. Taps go through the shared news segues, which
 * record what was asked for, and on to a performer that records what was opened. Colours, heights
 * and texts are checked by calling the factories directly, so those tests show no table.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListId.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListCellFactoryPad.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListCellFactoryPhone.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListSectionFactory.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsLargeCellHeadlineListSectionFactory.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsLoadMoreCell.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsPageDataSourceModel.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableController.h"
#include "src/news/ui/HeadlineList/Views/F2News2HeadlineCellView.h"
#include "src/news/ui/HeadlineList/Views/F2NewsHeadlinesCellView.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewSectionHeader.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/uihelpers/Layout/F2SeeMoreTableSectionHeader.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/news/ui/NewsUITestSupport.h"

using namespace news_ui_test;
using platform::ui::Color;
using platform::ui::IndexPath;

namespace {

// The id serves as link and headline, so a cell or a pager entry can be traced back to its story
// by text alone.
std::shared_ptr<F2NewsArticleListArticleInfo> factoriesStory(const std::string& suid, bool best, bool read,
                                                             const std::string& wire = "KXN", bool web = false) {
    auto header = F2NewsStoryHeader::create();
    header->setLink(suid);
    header->setHeadline("Headline " + suid);
    header->setWire(wire);
    header->setIsRead(read);
    header->setIsWebWire(web);
    // 1552555800 is 2019-03-14 09:30 UTC, the harness clock. Ten minutes less gives the 9:20 and
    // "10 minutes ago" expected below, so this number must change together with that clock.
    header->setPublicationDate(platform::Date{1552555800 - 600});
    // Best belongs to the story's place in a list and is kept beside the header, while read is a
    // flag of the header itself.
    return F2NewsArticleListArticleInfo::create(header, best);
}

}  // namespace

TEST(HeadlineFactories, PhoneRowsTakeTheirColoursFromBestAndRead) {
    testing_support::ScreenHarness harness;
    auto table = F2TableView::create({0, 0, 320, 480});
    // best, best, ordinary, ordinary (read, unread, read, unread), an empty wire, a web wire.
    auto model = std::make_shared<FakeModel>(std::vector<std::shared_ptr<FakeSection>>{std::make_shared<FakeSection>(
        "A", std::vector{factoriesStory("a", true, true), factoriesStory("b", true, false), factoriesStory("c", false, true, ""),
                         factoriesStory("d", false, false, "WEB", true)})});
    // No performer is passed, because nothing is tapped in this test.
    F2NewsHeadlineListCellFactoryPhone factory({});
    // Best decides the background, and best and read together decide the headline colour. The
    // etched line depends on the row above as well: rows 2 and 3 are both ordinary, but only row 2
    // follows a best story, so it gets F2gray6 and row 3 does not.
    struct Row {
        Color headline, background, etched;
    } rows[] = {
        {UIColorF2Theme::F2gray2(), UIColorF2Theme::colorWithHex(0x2C2C2C), UIColorF2Theme::colorWithHex(0x333333)},
        {UIColorF2Theme::F2white(), UIColorF2Theme::colorWithHex(0x2C2C2C), UIColorF2Theme::colorWithHex(0x333333)},
        {UIColorF2Theme::F2gray3(), UIColorF2Theme::F2gray11(), UIColorF2Theme::F2gray6()},
        {UIColorF2Theme::F2gray5(), UIColorF2Theme::F2gray11(), UIColorF2Theme::colorWithHex(0x2C2C2C)},
    };
    for (std::size_t r = 0; r < 4; ++r) {
        auto cell = std::dynamic_pointer_cast<F2NewsHeadlinesCellView>(
            factory.cellForRowAtIndexPath(IndexPath::forRow(r, 0), *model, *table));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->headlineLabel()->textColor(), rows[r].headline) << r;
        EXPECT_EQ(cell->contentView()->backgroundColor(), rows[r].background) << r;
        EXPECT_EQ(cell->cellEtchedColor, rows[r].etched) << r;
        EXPECT_EQ(cell->timeAgoLabel()->text(), "10 minutes ago");
        // Row 2 alone has an empty wire, and its label is hidden rather than left blank. Row 3
        // alone comes from a web wire and turns green.
        EXPECT_EQ(cell->wireLabel()->isHidden(), r == 2) << r;
        EXPECT_EQ(cell->wireLabel()->textColor(), r == 3 ? UIColorF2Theme::F2green() : UIColorF2Theme::F2gray2()) << r;
    }
    EXPECT_EQ(factory.heightForRowAtIndexPath(IndexPath::forRow(0, 0), nullptr, *table), 77);
    // Row 4 is the one just past the four stories. It is as tall as a story row, and both height
    // calls accept a null section.
    EXPECT_EQ(factory.heightForLoadMoreAtIndexPath(IndexPath::forRow(4, 0), nullptr, *table), 77);
    auto loading = std::dynamic_pointer_cast<F2NewsLoadMoreCell>(
        factory.loadingCellForRowAtIndexPath(IndexPath::forRow(4, 0), model->sections[0], *table));
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->mode(), F2LoadingCell::kModeLoading);
    // The error text is already set while the cell is still in loading mode, so a later failure
    // only has to switch the mode.
    EXPECT_EQ(loading->errorText(), "Failed to load headlines");
    EXPECT_EQ(loading->reuseIdentifier(), "F2NewsLoadMoreCell");
}

TEST(HeadlineFactories, TabletRowsAndTheirSubtitle) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::pad());
    auto table = F2TableView::create({0, 0, 703, 600});
    auto model = std::make_shared<FakeModel>(std::vector<std::shared_ptr<FakeSection>>{std::make_shared<FakeSection>(
        "A", std::vector{factoriesStory("a", true, true), factoriesStory("b", true, false), factoriesStory("c", false, true, ""),
                         factoriesStory("d", false, false)})});
    F2NewsHeadlineListCellFactoryPad factory({});
    // On the tablet only the first ordinary row after a best one, row 2, gets a colour. The others
    // must report none, which is not the same as a default colour.
    const std::optional<Color> etched[] = {std::nullopt, std::nullopt, UIColorF2Theme::F2gray6(), std::nullopt};
    for (std::size_t r = 0; r < 4; ++r) {
        auto cell = std::dynamic_pointer_cast<F2News2HeadlineCellView>(
            factory.cellForRowAtIndexPath(IndexPath::forRow(r, 0), *model, *table));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->cellEtchedColor, etched[r]) << r;
        // The row number picks the letter: row 2 gives 'a' + 2, so "Headline c".
        EXPECT_EQ(cell->title(), "Headline " + std::string(1, char('a' + r)));
    }
    auto cell = std::dynamic_pointer_cast<F2News2HeadlineCellView>(
        factory.cellForRowAtIndexPath(IndexPath::forRow(0, 0), *model, *table));
    // Wire, time and age are joined by two spaces. The time holds the narrow no-break space U+202F
    // before AM.
    EXPECT_EQ(cell->subtitle(), "KXN  9:20\u202FAM  10 minutes ago");
    cell = std::dynamic_pointer_cast<F2News2HeadlineCellView>(factory.cellForRowAtIndexPath(IndexPath::forRow(2, 0), *model, *table));
    EXPECT_EQ(cell->subtitle(), "  9:20\u202FAM  10 minutes ago") << "an empty wire leaves the two spaces";
    // The loading row matches the 58 points of a tablet story row, not the 77 used on the phone.
    EXPECT_EQ(factory.heightForLoadMoreAtIndexPath(IndexPath::forRow(4, 0), nullptr, *table), 58);
}

TEST(HeadlineFactories, TapOpensTheStoryPagerOverEveryRow) {
    testing_support::ScreenHarness harness;
    // Must be in place before the tap, since the factory reaches the news segues through a shared
    // slot and not through its constructor.
    NewsSeguesScope scope;
    auto performer = std::make_shared<RecordingPerformer>();
    auto factory = std::make_shared<F2NewsHeadlineListCellFactoryPhone>(performer);
    // Sections of 3 and 4 stories make 7 rows, numbered from a0 and b0. The sizes differ so that a
    // wrong offset between sections shows.
    auto model = std::make_shared<FakeModel>(std::vector<std::shared_ptr<FakeSection>>{
        std::make_shared<FakeSection>("A", articles("a", 3)), std::make_shared<FakeSection>("B", articles("b", 4))});
    auto controller = F2NewsHeadlineListTableController::create(performer, std::make_shared<F2NewsHeadlineListSectionFactory>(), factory);
    controller->setModel(model);
    auto table = F2TableView::create({0, 0, 320, 568});
    // The controller takes both roles: as data source it supplies the rows, as delegate it
    // receives the taps. Without the second the tap below would reach nobody.
    table->setDataSource(controller);
    table->setDelegate(controller);
    controller->setTableView(table);
    harness.show(table);
    controller->reloadData();
    harness.pump();

    // The third row of the second section: the pager opens on it over the rows of every section.
    auto row = table->cellForRow(IndexPath::forRow(2, 1));
    ASSERT_TRUE(row);
    harness.tap(row);
    // Row 2 of section 1 is b2, at index 3 + 2 = 5 of the joined list. A pager limited to the
    // tapped section would say 4 instead of 7.
    EXPECT_EQ(scope.segues->asked, std::vector<std::string>{"story b2 of 7"});
    ASSERT_EQ(performer->performed.size(), 1u);
    // The first section fills indices 0 to 2, so index 3 must be the first story of the second.
    EXPECT_EQ(scope.segues->lastList->articleInfoList()[3]->header()->link(), "b0");

    // Empties the shared slot while the table stays up. The tap must then do nothing, so the count
    // stays at the 1 left by the first tap.
    F2NewsSegues::setShared(nullptr);
    harness.tap(table->cellForRow(IndexPath::forRow(0, 0)));
    EXPECT_EQ(performer->performed.size(), 1u) << "unfilled news segues open nothing";
}

TEST(HeadlineFactories, SectionHeaders) {
    testing_support::ScreenHarness harness;
    NewsSeguesScope scope;
    auto performer = std::make_shared<RecordingPerformer>();
    auto table = F2TableView::create({0, 0, 320, 480});
    auto page = std::make_shared<F2NewsPage>();
    // One section has stories and one has none, both in the same page, so the header rules can be
    // compared side by side.
    page->sections = {{"Top News", "T1", "TOP", articles("t", 2)}, {"Empty", "E", "TOP", {}}};
    auto model = F2NewsPageDataSourceModel::create(page, std::nullopt);

    F2NewsHeadlineListSectionFactory plain;
    EXPECT_EQ(plain.heightOfViewForSection(model->newsSectionForSection(0), 0, *table), 30);
    EXPECT_EQ(plain.heightOfViewForSection(model->newsSectionForSection(1), 1, *table), 0);
    // An empty section gets no view as well as no height. The two answers have to agree, or the
    // table would keep a gap or draw a header without room.
    EXPECT_FALSE(plain.viewForSection(model->newsSectionForSection(1), 1, *table));
    auto plainHeader = std::dynamic_pointer_cast<F2TableViewSectionHeader>(plain.viewForSection(model->newsSectionForSection(0), 0, *table));
    ASSERT_TRUE(plainHeader);
    // The header shows the section's name in capitals; the name in the model keeps its own case.
    EXPECT_EQ(plainHeader->titleLabel()->text(), "TOP NEWS");
    auto more = std::make_shared<FakeSection>("More", std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>>{});
    // The section still has no stories, but more can be loaded, so it is not treated as empty and
    // keeps its 30 points.
    more->more = true;
    EXPECT_EQ(plain.heightOfViewForSection(more, 0, *table), 30) << "more to load keeps the header";

    auto seeMore = std::make_shared<F2NewsSeeMoreHeadlineListSectionFactory>(performer);
    EXPECT_EQ(seeMore->heightOfViewForSection(model->newsSectionForSection(1), 1, *table), 43) << "empty or not";
    auto header = std::dynamic_pointer_cast<F2SeeMoreTableSectionHeader>(
        seeMore->viewForSection(model->newsSectionForSection(0), 0, *table));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->title()->text(), "TOP NEWS");
    ASSERT_TRUE(header->delegate()) << "the header keeps its delegate alive";
    // The header is shown by itself, with no table to size it, so it needs a frame before its
    // button can be tapped.
    header->setFrame({0, 0, 320, 43});
    harness.show(header);
    harness.tap(header->seeMoreButton());
    // The segue gets the name as the model has it, "Top News", not the capitals on the header.
    EXPECT_EQ(scope.segues->asked, std::vector<std::string>{"section T1/TOP Top News"});
    EXPECT_EQ(performer->performed.size(), 1u);

    // A page section ("PAGE::") opens nothing.
    page->sections[0].ticl = "PAGE::WW";
    // The page is changed after the model was built, so the section has to read the page's current
    // value. The count stays at the 1 from the tap above.
    seeMore->didTapSeeMoreButtonInSectionHeaderViewForSection(model->newsSectionForSection(0));
    EXPECT_EQ(performer->performed.size(), 1u);

    auto large = std::make_shared<F2NewsLargeCellHeadlineListSectionFactory>(performer);
    // The same section is passed with index 0 and then index 1, so the difference comes from the
    // position alone: the first section goes without a header and a later one gets the 43 point
    // one.
    EXPECT_FALSE(large->viewForSection(model->newsSectionForSection(0), 0, *table));
    EXPECT_EQ(large->heightOfViewForSection(model->newsSectionForSection(0), 0, *table), 0);
    EXPECT_TRUE(large->viewForSection(model->newsSectionForSection(0), 1, *table));
    EXPECT_EQ(large->heightOfViewForSection(model->newsSectionForSection(0), 1, *table), 43);
}
