/*
 * Tests the themed table view itself: which class and look it takes, how it wraps its delegate and
 * data source in proxies, how rows are selected and deselected, and how margins and touches are
 * worked out. Objects given to the table sit behind proxies that refer to them weakly, so the
 * tests keep them in local variables for as long as the table needs them. A tap goes through the
 * delegate proxy, which can refuse to let a touch deselect a row. The recording delegates list the
 * calls that arrive, so the expected lists check order and also catch calls too many.
 */
#include <gtest/gtest.h>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/tables/F2TableView/F2RotatingTableView.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/F2TableView/F2TableViewDataSourceProxy.h"
#include "src/tables/F2TableView/F2TableViewDelegateProxy.h"
#include "src/tables/F2TableView/F2TableViewGrouped.h"
#include "src/tables/F2TableView/F2TableViewSectionFooter.h"
#include "src/tables/F2TableView/F2TableViewSectionHeader.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "tests/tables/TablesTestSupport.h"

using platform::ui::IndexPath;
using platform::ui::TableViewStyle;
using tables_test::RecordingDelegate;
using tables_test::RowsSource;
using tables_test::TableScope;

namespace {

// A row that, when it loses its selection, asks its table's delegate about deselecting it, as a
// delegate or cell reacting to the change would.
class AskingCell : public F2TableViewCell {
public:
    using F2TableViewCell::F2TableViewCell;
    // The base class runs first, so the question is asked while the deselection is already under
    // way. It is skipped when the cell becomes selected, when nobody is listening, and when the
    // table, its delegate or the index path is missing, as for a cell not yet placed in a table.
    void setSelected(bool selected, bool animated = false) override {
        F2TableViewCell::setSelected(selected, animated);
        auto table = f2TableView();
        if (selected || !listening || !table || !table->delegate() || !f2IndexPath()) return;
        answers.push_back(table->delegate()->willDeselect(*table, *f2IndexPath()));
    }
    // Off by default, so that deselections during setup or taps leave no answers behind; the test
    // turns it on around a single call.
    bool listening = false;
    std::vector<std::optional<IndexPath>> answers;
};

}  // namespace

TEST(F2TableViewTest, ClassFollowsTheStyleButSubclassesKeepTheirs) {
    TableScope scope;
    // The style passed in picks the class: asking the base class for a grouped table gives an
    // F2TableViewGrouped, and asking the grouped class for a plain one gives a table that is not.
    auto grouped = F2TableView::create({0, 0, 320, 400}, TableViewStyle::Grouped);
    EXPECT_TRUE(std::dynamic_pointer_cast<F2TableViewGrouped>(grouped));
    EXPECT_EQ(grouped->tableStyle(), 1);
    auto plain = F2TableViewGrouped::create({0, 0, 320, 400}, TableViewStyle::Plain);
    EXPECT_FALSE(std::dynamic_pointer_cast<F2TableViewGrouped>(plain));
    EXPECT_EQ(plain->tableStyle(), 0);
    EXPECT_EQ(plain->sectionHeaderHeight(), 20);
    // A subclass asked for the grouped look takes that look and keeps its own behaviour: turned,
    // its rows turn their content as they are shown.
    auto rotating = F2RotatingTableView::create({0, 0, 320, 400}, TableViewStyle::Grouped);
    EXPECT_EQ(rotating->tableStyle(), 1);
    EXPECT_EQ(rotating->sectionHeaderHeight(), 10);
    EXPECT_EQ(rotating->separatorStyle(), platform::ui::TableViewCellSeparatorStyle::None);
    // Set before the data is loaded, because rows are turned as they are shown.
    rotating->orientation = 1;
    auto source = std::make_shared<RowsSource>(std::vector<std::size_t>{2});
    auto root = platform::ui::View::create({0, 0, 320, 480});
    root->addSubview(rotating);
    rotating->setDataSource(source);
    scope.harness().show(root);
    rotating->reloadData();
    root->layoutIfNeeded();
    auto turned = std::dynamic_pointer_cast<F2TableViewCell>(rotating->cellForRow(IndexPath{0, 1}));
    ASSERT_TRUE(turned);
    // An unturned view has the identity transform, whose d is 1, so another value shows that the
    // content was transformed.
    EXPECT_NE(turned->contentView()->transform().d, 1);
    EXPECT_EQ(turned->f2TableView(), rotating);
}

TEST(F2TableViewTest, ProxiesHoldTheRealObjectsWeaklyAndAreKeptForTheSameObject) {
    TableScope scope;
    auto table = F2TableView::create({0, 0, 320, 400});
    auto delegate = std::make_shared<RecordingDelegate>();
    table->setDelegate(delegate);
    auto proxy = table->f2Delegate();
    ASSERT_TRUE(proxy);
    EXPECT_EQ(proxy->delegate(), delegate);
    // What the platform sees as the delegate is the proxy; the real object is reached through the
    // proxy's own delegate().
    EXPECT_EQ(table->delegate(), proxy);
    table->setDelegate(delegate);
    // Setting the same object again keeps the existing proxy, so a pointer to it obtained earlier
    // still names the one in use.
    EXPECT_EQ(table->f2Delegate(), proxy);
    table->setDelegate(std::weak_ptr<platform::ui::TableViewDelegate>());
    EXPECT_FALSE(table->f2Delegate());
    EXPECT_FALSE(table->delegate());

    // A proxy whose delegate went away is dropped by setting none.
    table->setDelegate(delegate);
    // Drops the last strong reference. The table still has its proxy, but the proxy now leads to
    // nothing, which shows that it did not keep the delegate alive.
    delegate.reset();
    EXPECT_FALSE(table->f2Delegate()->delegate());
    table->setDelegate(std::weak_ptr<platform::ui::TableViewDelegate>());
    EXPECT_FALSE(table->f2Delegate());

    auto source = std::make_shared<RowsSource>(std::vector<std::size_t>{1});
    table->setDataSource(source);
    EXPECT_EQ(table->f2DataSource()->dataSource(), source);
    EXPECT_EQ(table->dataSource(), table->f2DataSource());
}

// A table owner that zooms its content hears the zoom through the proxy and its view is scaled.
TEST(F2TableViewTest, ZoomingReachesTheOwnersDelegate) {
    struct ZoomingDelegate : RecordingDelegate {
        std::shared_ptr<platform::ui::View> viewForZooming(platform::ui::ScrollView&) override { return content; }
        // std::to_string writes a double with six decimals, which is why the expected entry reads
        // "zoom 2.000000".
        void didZoom(platform::ui::ScrollView& s) override { events.push_back("zoom " + std::to_string(s.zoomScale())); }
        std::shared_ptr<platform::ui::View> content = platform::ui::View::create({0, 0, 320, 100});
    };
    TableScope scope;
    auto source = std::make_shared<RowsSource>(std::vector<std::size_t>{2});
    auto delegate = std::make_shared<ZoomingDelegate>();
    auto table = scope.showTable(TableViewStyle::Plain, source, delegate);
    table->addSubview(delegate->content);
    table->setMaximumZoomScale(2);
    table->setZoomScale(2);
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"zoom 2.000000"}));
    // The 320 by 100 view is doubled in both directions, to 640 by 200.
    EXPECT_EQ(delegate->content->frame().size, (platform::ui::Size{640, 200}));
}

TEST(F2TableViewTest, CellsLearnTheirPositionAndAMissingCellBecomesADefaultCell) {
    TableScope scope;
    auto source = std::make_shared<RowsSource>(std::vector<std::size_t>{1, 2, 3, 1});
    source->make = [](platform::ui::TableView&, const IndexPath& ip) -> std::shared_ptr<platform::ui::TableViewCell> {
        // Section 3 stands for a source that fails to supply a cell; the table must still get one
        // it can show.
        if (ip.section() == 3) return nullptr;
        return F2TableViewCell::cellWithTitle(RecordingDelegate::name(ip));
    };
    auto table = scope.showTable(TableViewStyle::Plain, source);
    // A position tells where a row lies in its section: 0 alone, 1 first, 2 in the middle, 3 last.
    // A section of two has no middle row and gives 1 and 3.
    std::vector<std::vector<int>> expected{{0}, {1, 3}, {1, 2, 3}};
    for (std::size_t s = 0; s < expected.size(); ++s) {
        for (std::size_t r = 0; r < expected[s].size(); ++r) {
            auto cell = std::dynamic_pointer_cast<F2TableViewCell>(table->cellForRow(IndexPath{s, r}));
            ASSERT_TRUE(cell) << s << "." << r;
            EXPECT_EQ(cell->sectionPosition(), expected[s][r]) << s << "." << r;
            EXPECT_EQ(cell->f2TableView(), table);
            EXPECT_EQ(cell->f2IndexPath(), (IndexPath{s, r}));
        }
    }
    auto fallback = std::dynamic_pointer_cast<F2TableViewCell>(table->cellForRow(IndexPath{3, 0}));
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->style(), platform::ui::TableViewCellStyle::Default);

    // A moved row's cell takes the position of its new place, and the other the old one.
    table->f2DataSource()->moveRow(*table, IndexPath{2, 0}, IndexPath{2, 2});
    EXPECT_EQ(std::dynamic_pointer_cast<F2TableViewCell>(table->cellForRow(IndexPath{2, 0}))->sectionPosition(), 3);
    EXPECT_EQ(std::dynamic_pointer_cast<F2TableViewCell>(table->cellForRow(IndexPath{2, 2}))->sectionPosition(), 1);
}

TEST(F2TableViewTest, ATapNeverDeselectsOnlyTheProgramDoes) {
    TableScope scope;
    auto source = std::make_shared<RowsSource>(std::vector<std::size_t>{3});
    source->make = [](platform::ui::TableView&, const IndexPath& ip) -> std::shared_ptr<platform::ui::TableViewCell> {
        // Only row 1 gets the asking cell, as it is the row deselected by the program below.
        if (ip.row() == 1) return F2TableViewCell::cellWithTitle<AskingCell>(RecordingDelegate::name(ip));
        return F2TableViewCell::cellWithTitle(RecordingDelegate::name(ip));
    };
    auto delegate = std::make_shared<RecordingDelegate>();
    auto table = scope.showTable(TableViewStyle::Plain, source, delegate);
    table->setAllowsMultipleSelection(true);  // the platform then asks before deselecting a tapped row
    table->tapRow(IndexPath{0, 1});
    table->tapRow(IndexPath{0, 1});
    EXPECT_EQ(table->indexPathsForSelectedRows(), (std::vector<IndexPath>{IndexPath{0, 1}}));
    // The second tap is reported as a tap but brings neither a deselection nor another select, and
    // the row stays selected.
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"tap 0.1", "select 0.1", "tap 0.1"}));

    // In editing a touch on a selected row counts as a selection again.
    table->setAllowsMultipleSelectionDuringEditing(true);
    table->setAllowsSelectionDuringEditing(true);
    table->setEditing(true);
    table->selectRow(IndexPath{0, 1}, false, platform::ui::TableViewScrollPosition::None);
    // Clears the earlier taps and anything the program's selection may have logged, so the list
    // holds this one tap only.
    delegate->events.clear();
    table->tapRow(IndexPath{0, 1});
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"tap 0.1", "select 0.1"}));
    table->setEditing(false);

    // While the program deselects a row, a will-deselect question about that row is let through
    // (the row's cell asks from inside its own deselection); a touch's question is refused.
    table->selectRow(IndexPath{0, 1}, false, platform::ui::TableViewScrollPosition::None);
    auto asking = std::dynamic_pointer_cast<AskingCell>(table->cellForRow(IndexPath{0, 1}));
    ASSERT_TRUE(asking);
    asking->listening = true;
    table->deselectRow(IndexPath{0, 1}, false);
    asking->listening = false;
    EXPECT_TRUE(table->indexPathsForSelectedRows().empty());
    // The path of the row being deselected is empty again once the call is over. That is why the
    // same question, let through from inside the call, is refused when asked from outside just
    // after it.
    EXPECT_FALSE(table->indexPathForDeselectingRow());
    ASSERT_EQ(asking->answers.size(), 1u);
    EXPECT_EQ(asking->answers[0], (std::optional<IndexPath>{IndexPath{0, 1}}));
    EXPECT_FALSE(table->delegate()->willDeselect(*table, IndexPath{0, 1}));

    // A delegate that answers will-deselect decides itself.
    auto deselecting = std::make_shared<tables_test::DeselectingDelegate>();
    table->setDelegate(deselecting);
    table->tapRow(IndexPath{0, 2});
    table->tapRow(IndexPath{0, 2});
    EXPECT_TRUE(table->indexPathsForSelectedRows().empty());
    EXPECT_EQ(deselecting->events, (std::vector<std::string>{"tap 0.2", "select 0.2", "tap 0.2", "willDeselect 0.2"}));
}

// A person taps row 0, then row 2: only the touched rows are reported, in every way the table
// keeps a single selection, and only row 2 stays selected.
TEST(F2TableViewTest, ASecondTappedRowIsTheOnlyOneReported) {
    // The ways of keeping a single selection, with a name that is printed when a check fails.
    struct Case {
        const char* name;
        bool editing;
        bool independentHighlight;
    };
    for (const Case& c : {Case{"plain", false, false}, Case{"editing", true, false}, Case{"independent highlight", false, true}}) {
        // Every case gets its own scope, table and delegate, so no selection or logged event
        // carries over from the case before.
        TableScope scope;
        auto source = std::make_shared<RowsSource>(std::vector<std::size_t>{3});
        auto delegate = std::make_shared<RecordingDelegate>();
        auto table = scope.showTable(TableViewStyle::Plain, source, delegate);
        table->setAllowsSelectionDuringEditing(true);
        table->setEditing(c.editing);
        table->setIndependantHighlightColorEnabled(c.independentHighlight);
        scope.harness().pump();
        // The tap goes through the harness to the cell on screen instead of calling tapRow on the
        // table.
        scope.harness().tap(table->cellForRow(IndexPath{0, 0}));
        ASSERT_EQ(table->indexPathsForSelectedRows(), (std::vector<IndexPath>{IndexPath{0, 0}})) << c.name;
        // From here on the list holds only what the second tap causes. Had the table reported the
        // loss of row 0's selection to the delegate, it would appear as an extra entry.
        delegate->events.clear();
        scope.harness().tap(table->cellForRow(IndexPath{0, 2}));
        EXPECT_EQ(table->indexPathsForSelectedRows(), (std::vector<IndexPath>{IndexPath{0, 2}})) << c.name;
        EXPECT_EQ(delegate->events, (std::vector<std::string>{"tap 0.2", "select 0.2"})) << c.name;
    }
}

TEST(F2TableViewTest, IndependentHighlightKeepsSingleSelectionWithItsOwnColours) {
    TableScope scope;
    auto source = std::make_shared<RowsSource>(std::vector<std::size_t>{3});
    auto delegate = std::make_shared<RecordingDelegate>();
    auto table = scope.showTable(TableViewStyle::Plain, source, delegate);
    EXPECT_EQ(table->cellBackgroundColorSelected, UIColorF2Theme::F2blue4());
    table->setIndependantHighlightColorEnabled(true);
    // The platform is switched to multiple selection, yet the table itself still keeps one row:
    // after taps on rows 0 and 2 only row 2 is selected. Code that reads this flag must not take
    // it to mean that several rows can stay selected.
    EXPECT_TRUE(table->allowsMultipleSelection());
    EXPECT_EQ(table->cellBackgroundColorSelected, UIColorF2Theme::F2tableViewHeaderColor());
    // The blue that marked a selected row now marks a highlighted one, and the selected row takes
    // the header colour.
    EXPECT_EQ(table->cellBackgroundColorHighlighted, UIColorF2Theme::F2blue4());
    table->tapRow(IndexPath{0, 0});
    table->tapRow(IndexPath{0, 2});
    EXPECT_EQ(table->indexPathsForSelectedRows(), (std::vector<IndexPath>{IndexPath{0, 2}}));
    auto selected = std::dynamic_pointer_cast<F2TableViewCell>(table->cellForRow(IndexPath{0, 2}));
    auto other = std::dynamic_pointer_cast<F2TableViewCell>(table->cellForRow(IndexPath{0, 0}));
    EXPECT_EQ(selected->selectedBackgroundImageView()->backgroundColor(), UIColorF2Theme::F2tableViewHeaderColor());
    // A row that is not selected keeps the highlight blue on its selected background, so the two
    // rows differ although both use the same kind of view.
    EXPECT_EQ(other->selectedBackgroundImageView()->backgroundColor(), UIColorF2Theme::F2blue4());
}

TEST(F2TableViewTest, GroupedMarginsFollowTheWidthAndSystem) {
    struct Case {
        double width;
        const char* version;
        double margin;
    };
    // The margin depends on both width and system version: 320 points give 0 on 12.0 but 10 on
    // 6.1. On 12.0 it does not grow evenly, with 10 at 395, 31 at 420, 32.5 at 540 and 45 at 768.
    // A 6.1 table only 15 wide gets 5, which leaves 5 points for the content.
    for (const Case& c : {Case{320, "12.0", 0}, Case{320, "6.1", 10}, Case{540, "12.0", 32.5}, Case{768, "12.0", 45},
                          Case{420, "12.0", 31}, Case{395, "12.0", 10}, Case{15, "6.1", 5}}) {
        // The system version comes from the scope's options, so the scope has to be made before
        // the table that reads it.
        TableScope scope(tables_test::tableOptions(false, c.version));
        auto table = F2TableView::create({0, 0, c.width, 300}, TableViewStyle::Grouped);
        EXPECT_DOUBLE_EQ(table->cellLeftRightMargin(), c.margin) << c.width << " " << c.version;
        // A table without margins separates its rows with single lines; an inset one has the
        // platform's separators turned off.
        bool flat = c.margin == 0;
        EXPECT_EQ(table->separatorStyle(), flat ? platform::ui::TableViewCellSeparatorStyle::SingleLine
                                                : platform::ui::TableViewCellSeparatorStyle::None);
        // A plain table has no margin, whatever the width and version in the list.
        EXPECT_EQ(F2TableView::create({0, 0, c.width, 300})->cellLeftRightMargin(), 0);
    }
}

TEST(F2TableViewTest, ExpandedTouchAreaReachesTheTableFromItsSuperview) {
    TableScope scope;
    auto root = platform::ui::View::create({0, 0, 320, 568});
    auto table = F2TableView::create({0, 100, 320, 200});
    root->addSubview(table);
    // The table starts at y 100 and is 200 high, so y 250 lies 50 below its bottom edge and at 350
    // in the root, which is 568 high.
    platform::ui::Point below{10, 250};  // in the table's coordinates: under its bottom edge, inside the root
    EXPECT_FALSE(table->hitTest(below, nullptr));
    table->expandTouchAreaToSuperview = true;
    EXPECT_EQ(table->hitTest(below, nullptr), table);
    // Here y 600 is 700 in the root, outside it as well, so even the expanded area does not take
    // the touch.
    EXPECT_FALSE(table->hitTest({10, 600}, nullptr));
}
