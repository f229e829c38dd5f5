/*
 * Drives a column-wise paging grid layout through a real collection view and compares the frames,
 * headers, content size and scroll positions it yields with hand-worked numbers. One model object
 * serves as both data source and layout delegate, so a test writes item sizes and header heights
 * into it and then builds a view over it. The layout is created once per test and outlives the
 * views built on it. Some tests read the attributes directly after the layout is prepared, while
 * others swipe or set offsets and look at which item the layout then holds as focused.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "src/news/ui/UI/F2CollectionViewGridLayoutDelegate.h"
#include "src/news/ui/UI/F2CollectionViewPagingGridLayout.h"
#include "testing/harness/ScreenHarness.h"

using platform::ui::CollectionView;
using platform::ui::IndexPath;
using platform::ui::Rect;
using platform::ui::Size;

namespace {

// Sections of items of given sizes and headers of given heights.
class GridModel : public platform::ui::CollectionViewDataSource, public F2CollectionViewGridLayoutDelegate {
public:
    // Indexed as sections[section][item]. Tests write to it directly, so the layout sees a change
    // only after build(), an invalidation followed by a layout pass, or a reload.
    std::vector<std::vector<Size>> sections;
    std::vector<double> headers;
    // When false the layout is told that the delegate gives no header heights, even if headers is
    // filled.
    bool answersHeaders = true;

    std::size_t numberOfSections(CollectionView&) override { return sections.size(); }
    std::size_t numberOfItems(CollectionView&, std::size_t section) override { return sections[section].size(); }
    // The identifier must match the one registered in build().
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItem(CollectionView& view, const IndexPath& path) override {
        return view.dequeueReusableCell("cell", path);
    }
    Size sizeOfCellAtIndexPath(CollectionView&, F2CollectionViewGridLayout&, const IndexPath& path) override {
        return sections[path.section()][path.item()];
    }
    bool respondsToHeightForSectionHeader() const override { return answersHeaders; }
    // Sections beyond the end of headers get height 0, so a test without headers can leave the
    // vector empty.
    double heightForSectionHeaderAtIndex(CollectionView&, F2CollectionViewGridLayout&, std::size_t section) override {
        return section < headers.size() ? headers[section] : 0;
    }
};

class GridLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness_ = std::make_unique<testing_support::ScreenHarness>(testing_support::ScreenHarness::Options::pad());
        layout_ = F2CollectionViewPagingGridLayout::create();
        model_ = std::make_shared<GridModel>();
    }
    // A collection view `width` × `height` over the model, laid out.
    void build(double width, double height) {
        // The order matters because layout_ is reused by later builds. With a plain assignment the
        // new view would be linked to the layout first and the old one destroyed afterwards,
        // taking the fresh link with it.
        view_.reset();  // a view going away takes its layout's link with it
        view_ = CollectionView::create(Rect(0, 0, width, height), layout_);
        view_->registerCellClass("cell", [](const std::string&) { return platform::ui::CollectionViewCell::create(); });
        view_->setDataSource(model_);
        view_->setDelegate(model_);
        // Prepared by hand so that frames can be read at once, without showing the view or waiting
        // for a layout pass.
        layout_->prepareLayout();
    }
    // Takes the item before the section, as forItem does. An item without attributes yields the
    // marker (-1, -1, -1, -1), so a comparison fails or matches plainly instead of dereferencing
    // null.
    Rect itemFrame(std::size_t item, std::size_t section) const {
        auto attributes = layout_->layoutAttributesForItem(IndexPath::forItem(item, section));
        return attributes ? attributes->frame() : Rect(-1, -1, -1, -1);
    }

    // Members are destroyed in reverse order, so the view goes first and the harness last.
    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::shared_ptr<F2CollectionViewPagingGridLayout> layout_;
    std::shared_ptr<GridModel> model_;
    std::shared_ptr<CollectionView> view_;
};

TEST_F(GridLayoutTest, ColumnsFillTopToBottomThenMoveRight) {
    // The view is 100 high. Items 0 and 1 fill 40 + 40 = 80; item 2 would end at 120, so it opens
    // a second column at 50 + 5 = 55, and item 3 follows below it at y 40.
    model_->sections = {{{30, 40}, {50, 40}, {20, 40}, {10, 20}}};
    build(300, 100);
    EXPECT_EQ(itemFrame(0, 0), Rect(0, 0, 30, 40));
    EXPECT_EQ(itemFrame(1, 0), Rect(0, 40, 50, 40));
    EXPECT_EQ(itemFrame(2, 0), Rect(55, 0, 20, 40)) << "a new column 5 points right of the widest item";
    EXPECT_EQ(itemFrame(3, 0), Rect(55, 40, 10, 20));
    ASSERT_EQ(layout_->gridModel().size(), 1u);
    const auto& section = layout_->gridModel()[0];
    ASSERT_EQ(section.columns.size(), 2u);
    EXPECT_EQ(section.columns[0].frame, Rect(0, 0, 50, 80));
    // The location is the index, within the section, of the column's first item.
    EXPECT_EQ(section.columns[1].location, 2u);
    // The width runs to the right edge of the second column, 55 + 20 = 75. The height 60 matches
    // that column's 40 + 20, not the 80 of the first.
    EXPECT_EQ(section.frame, Rect(0, 0, 75, 60));
    // The content takes its width from the columns but its height from the view.
    EXPECT_EQ(layout_->collectionViewContentSize(), Size(75, 100));
    EXPECT_TRUE(layout_->itemAtIndexPathIsInLastRow(IndexPath::forItem(1, 0))) << "bottom of the first column too";
    EXPECT_TRUE(layout_->itemAtIndexPathIsInLastRow(IndexPath::forItem(3, 0)));
    EXPECT_FALSE(layout_->itemAtIndexPathIsInLastRow(IndexPath::forItem(2, 0)));
    EXPECT_FALSE(layout_->itemAtIndexPathIsInLastRow(IndexPath::forItem(4, 0))) << "beyond the section";
}

TEST_F(GridLayoutTest, EdgeCases) {
    // The two per-section vectors need one entry for each section, since the loop below indexes
    // them without a bounds check.
    struct Case {
        const char* name;
        std::vector<std::vector<Size>> sections;
        std::vector<double> headers;
        bool answersHeaders;
        std::vector<Rect> firstItems;  // item 0 of each section (or the no-item marker)
        std::vector<bool> hasHeader;
        double contentWidth;
    };
    // Same value as itemFrame() returns for an item without attributes.
    const Rect none(-1, -1, -1, -1);
    // With a view height of 100, two items of 50 end exactly at the bottom and still share a
    // column, so the width stays 40. An item of 150 keeps the first column to itself and pushes
    // the next to x 45, giving 45 + 40 = 85. An empty section adds neither width nor gap: the one
    // after it still starts at x 0. Two sections are 5 apart, so the second starts at 45 and ends
    // at 105.
    const std::vector<Case> cases = {
        {"no sections", {}, {}, true, {}, {}, 0},
        {"an empty section takes no room and shows no header", {{}, {{40, 50}}}, {20, 20}, true, {none, Rect(0, 20, 40, 50)}, {false, true}, 40},
        {"an item ending at the bottom stays in its column", {{{40, 50}, {40, 50}}}, {}, true, {Rect(0, 0, 40, 50)}, {false}, 40},
        {"a taller item stands alone and passes the bottom", {{{40, 150}, {40, 10}}}, {}, true, {Rect(0, 0, 40, 150)}, {false}, 85},
        {"a delegate without header heights gives none", {{{40, 50}}}, {30}, false, {Rect(0, 0, 40, 50)}, {false}, 40},
        {"headers push items down and sections sit side by side", {{{40, 30}}, {{60, 30}}}, {20, 20}, true,
         {Rect(0, 20, 40, 30), Rect(45, 20, 60, 30)}, {true, true}, 105},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model_->sections = c.sections;
        model_->headers = c.headers;
        model_->answersHeaders = c.answersHeaders;
        build(300, 100);
        // Guards the indexing of gridModel() in the loop; a mismatch ends the whole test, later
        // cases included.
        ASSERT_EQ(layout_->gridModel().size(), c.sections.size());
        for (std::size_t s = 0; s < c.sections.size(); ++s) {
            EXPECT_EQ(itemFrame(0, s), c.firstItems[s]);
            EXPECT_EQ(layout_->gridModel()[s].headerLayoutAttributes != nullptr, c.hasHeader[s]);
            // Holds for the empty section too, which keeps a column although it has no items.
            EXPECT_GE(layout_->gridModel()[s].columns.size(), 1u);
        }
        EXPECT_EQ(layout_->collectionViewContentSize().width, c.contentWidth);
        // Stays at the view's height even for the item that is 150 tall.
        EXPECT_EQ(layout_->collectionViewContentSize().height, 100);
    }
}

TEST_F(GridLayoutTest, RectangleQueriesSkipWhatMissesAndKeepOrder) {
    model_->sections = {{{100, 50}, {100, 50}, {100, 50}, {100, 50}}, {{100, 50}, {100, 50}}};
    model_->headers = {0, 20};
    build(300, 100);
    // Section 0: columns at 0 and 105; section 1 starts at 210 with its header.
    const auto inRect = layout_->layoutAttributesForElementsInRect(Rect(150, 0, 100, 100));
    std::vector<std::string> seen;
    // An empty element kind marks an item; otherwise the attributes belong to a header. The labels
    // are compared in sequence, so the order of the result is checked as well.
    for (const auto& a : inRect)
        seen.push_back((a->representedElementKind().empty() ? "item " : "header ") + std::to_string(a->indexPath().section()) + "." +
                       std::to_string(a->indexPath().item()));
    EXPECT_EQ(seen, (std::vector<std::string>{"item 0.2", "item 0.3", "header 1.0", "item 1.0"}))
        << "the second column of section 1 (x 315) is outside";
    // A rotation resizes the collection view through its frame.
    view_->layoutIfNeeded();
    view_->setFrame(Rect(0, 0, 300, 200));
    EXPECT_TRUE(layout_->isLayoutValid()) << "height alone";
    view_->setFrame(Rect(0, 0, 400, 200));
    EXPECT_FALSE(layout_->isLayoutValid()) << "a new width";
    // Section 0 has header height 0 and therefore no header attributes, whereas section 1 has 20.
    EXPECT_EQ(layout_->layoutAttributesForSupplementaryView(CollectionView::kElementKindSectionHeader, IndexPath::forItem(0, 0)), nullptr);
    EXPECT_NE(layout_->layoutAttributesForSupplementaryView(CollectionView::kElementKindSectionHeader, IndexPath::forItem(0, 1)), nullptr);
}

// Swipes of a person: every one comes to rest on a column start, the focus on that column's top
// item going right and on its bottom item going back; past the last column start a swipe stays at
// the end and focuses nothing.
TEST_F(GridLayoutTest, SwipesComeToRestOnColumnStarts) {
    // Five columns of two items 100 wide, 5 apart, in a view one column wide: starts at 0, 105,
    // 210, 315 and 420, which is also the end of the content (520 − 100).
    model_->sections = {std::vector<Size>(10, Size(100, 50))};
    build(100, 100);
    auto screen = platform::ui::View::create(Rect(0, 0, 768, 1024));
    screen->addSubview(view_);
    // Moves the view to its place on the screen but keeps the 100 × 100 it was laid out with.
    view_->setFrame(Rect(300, 300, 100, 100));
    harness_->show(screen);
    // Dereferences the focused index path, so it may be called only after a check that there is
    // one.
    const auto focusedLeft = [&] { return itemFrame(layout_->indexPathOfFirstRowOfFocusedPage()->item(), 0).x(); };
    double before = 0;
    // The number of swipes is left open because one swipe may pass more than one column; the limit
    // of six ends the loop if the offset never reaches 420.
    for (int swipe = 0; swipe < 6 && view_->contentOffset().x < 420; ++swipe) {
        harness_->swipe(view_, testing_support::ScreenHarness::Direction::Left, 60);
        // Gives the scrolling time to come to rest before the offset is read.
        harness_->advance(2);
        const double x = view_->contentOffset().x;
        SCOPED_TRACE(testing::Message() << "rest at " << x);
        EXPECT_GT(x, before);
        before = x;
        ASSERT_TRUE(layout_->indexPathOfFirstRowOfFocusedPage());
        EXPECT_EQ(focusedLeft(), x);
        // With two items to a column, even indexes are tops and odd ones bottoms.
        EXPECT_EQ(layout_->indexPathOfFirstRowOfFocusedPage()->item() % 2, 0u) << "the first of the column's items";
    }
    ASSERT_EQ(view_->contentOffset().x, 420);
    harness_->swipe(view_, testing_support::ScreenHarness::Direction::Left, 60);
    harness_->advance(2);
    EXPECT_EQ(view_->contentOffset().x, 420) << "at the end";
    EXPECT_FALSE(layout_->indexPathOfFirstRowOfFocusedPage()) << "no column start further right";
    harness_->swipe(view_, testing_support::ScreenHarness::Direction::Right, 60);
    harness_->advance(2);
    const double back = view_->contentOffset().x;
    EXPECT_LT(back, 420);
    ASSERT_TRUE(layout_->indexPathOfFirstRowOfFocusedPage());
    EXPECT_EQ(focusedLeft(), back);
    EXPECT_EQ(layout_->indexPathOfFirstRowOfFocusedPage()->item() % 2, 1u) << "the last of the column's items";
}

TEST_F(GridLayoutTest, TheFocusedColumnComesBackAfterAWidthChange) {
    model_->sections = {std::vector<Size>(10, Size(100, 50))};
    // The view is wider than one column, so the content of 520 can scroll to 400 at most.
    build(120, 100);
    view_->layoutIfNeeded();
    view_->setContentOffset({105, 0});
    // Called for its side effect of setting the focus; the returned offset is not needed.
    layout_->targetContentOffset({150, 0}, {1, 0});  // focuses item 4 (x 210)
    // Columns now start 50 + 5 = 55 apart, so item 4, the top of the third column, moves from 210
    // to 110. The content is 270 wide and can scroll to 150, which leaves 110 within reach.
    for (auto& size : model_->sections[0]) size.width = 50;
    layout_->invalidateLayout();
    // The new frames must exist before the offset is restored, because the restored offset is the
    // focused item's new x.
    view_->layoutIfNeeded();
    layout_->restoreContentOffsetAfterCellWidthChange();
    EXPECT_EQ(view_->contentOffset().x, itemFrame(4, 0).x());
    EXPECT_EQ(view_->contentOffset().x, 110);
    model_->sections = {{}};
    // Puts the focus on an item the emptied model no longer has.
    layout_->setIndexPathOfFirstRowOfFocusedPage(IndexPath::forItem(4, 0));
    view_->reloadData();
    layout_->restoreContentOffsetAfterCellWidthChange();
    EXPECT_EQ(view_->contentOffset().x, 110) << "an item that is gone moves nothing";
}

}  // namespace
