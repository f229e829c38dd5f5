/*
 * Builds a collection view in a 320 x 480 frame over a small in-memory model and checks its
 * layout, cell reuse, selection and batch updates. One model object serves as both data source and
 * delegate, and the layout records what a batch update tells it. Tests load the model through
 * fill(), which reloads and lays out at once, so frames and cells can be asked for on the next
 * line. The batch update test then edits the model by hand, because the view must follow that edit
 * without a reload. Items are 100 points square, three to a line, and the expected frames follow
 * from that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "platform/ui/CollectionReusableView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegateFlowLayout.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"

using namespace platform::ui;

namespace {

// Items named by number, in sections; counts the cells its factory made.
class GridTestModel : public CollectionViewDataSource, public CollectionViewDelegateFlowLayout {
public:
    std::vector<std::vector<int>> sections;
    std::vector<std::string> calls;
    bool headers = false;

    std::size_t numberOfSections(CollectionView&) override { return sections.size(); }
    std::size_t numberOfItems(CollectionView&, std::size_t section) override { return sections[section].size(); }
    std::shared_ptr<CollectionViewCell> cellForItem(CollectionView& view, const IndexPath& ip) override {
        auto cell = view.dequeueReusableCell("item", ip);
        // The tag carries the item's number, so a test can tell whether a reused cell was filled
        // again for its new place.
        cell->setTag(sections[ip.section()][ip.item()]);
        return cell;
    }
    std::shared_ptr<CollectionReusableView> viewForSupplementaryElement(CollectionView& view, const std::string& kind,
                                                                        const IndexPath& ip) override {
        return view.dequeueReusableSupplementaryView(kind, "header", ip);
    }
    std::optional<Size> referenceSizeForHeader(CollectionView&, CollectionViewLayout&, std::size_t) override {
        // With no size given the sections start without a header strip, which the plain layout
        // tests rely on.
        if (!headers) return std::nullopt;
        // Only the height matters here: the header test finds the strip 320 points wide although
        // the width given is 0.
        return Size{0, 30};
    }
    void didSelect(CollectionView&, const IndexPath& ip) override { calls.push_back("select " + ip.description()); }
};

// Records what a batch update tells the layout.
class RecordingFlowLayout : public CollectionViewFlowLayout {
public:
    // Holds the last batch only, as a new batch replaces the list; appearing, by contrast, grows
    // for as long as the layout lives.
    std::vector<CollectionViewUpdateItem> updates;
    std::vector<IndexPath> appearing;
    int prepared = 0;
    void prepareLayout() override {
        ++prepared;
        // The base class computes the real frames. Without this call the count would still rise,
        // but there would be no layout to check.
        CollectionViewFlowLayout::prepareLayout();
    }
    void prepareForCollectionViewUpdates(const std::vector<CollectionViewUpdateItem>& items) override { updates = items; }
    std::shared_ptr<CollectionViewLayoutAttributes> initialLayoutAttributesForAppearingItem(const IndexPath& ip) override {
        appearing.push_back(ip);
        return nullptr;
    }
};

// Builds a fresh window, layout, view and model for each test. The view works with the same layout
// object the fixture holds, so a test may still change insets or sizes before it calls fill().
class CollectionViewTest : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        window = makeWindow();
        layout = std::make_shared<RecordingFlowLayout>();
        layout->setItemSize({100, 100});
        view = CollectionView::create({0, 0, 320, 480}, layout);
        // The factory captures the fixture and counts into cellsMade. A cell taken back from the
        // reuse queue does not pass through here, so the count tells new cells from reused ones.
        view->registerCellClass("item", [this](const std::string&) {
            ++cellsMade;
            return std::make_shared<CollectionViewCell>();
        });
        view->registerSupplementaryViewClass(CollectionView::kElementKindSectionHeader, "header",
                                             [](const std::string&) { return std::make_shared<CollectionReusableView>(); });
        model = std::make_shared<GridTestModel>();
        view->setDataSource(model);
        view->setDelegate(model);
        window->addSubview(view);
    }

    void fill(std::vector<std::size_t> counts) {
        model->sections.clear();
        // The numbers run on across sections: fill({7, 1}) gives section 1 the single number 7.
        // With one section an item's number equals its index, which the scrolling test depends on.
        int n = 0;
        for (std::size_t count : counts) {
            model->sections.emplace_back();
            for (std::size_t i = 0; i < count; ++i) model->sections.back().push_back(n++);
        }
        view->reloadData();
        view->layoutIfNeeded();
    }

    // The result is dereferenced unchecked, so the item must exist in the layout when this is
    // called.
    Rect frameOf(std::size_t section, std::size_t item) { return view->layoutAttributesForItem({section, item})->frame(); }

    std::shared_ptr<Window> window;
    std::shared_ptr<RecordingFlowLayout> layout;
    std::shared_ptr<CollectionView> view;
    std::shared_ptr<GridTestModel> model;
    int cellsMade = 0;
};

TEST_F(CollectionViewTest, FlowLayoutFillsLinesAndSpreadsThem) {
    layout->setSectionInset({10, 0, 10, 0});
    fill({7, 1});
    // Three 100-point items fit 320 points with 10 between them: the spare 0 goes in the gaps.
    EXPECT_EQ(frameOf(0, 0), (Rect{0, 10, 100, 100}));
    EXPECT_EQ(frameOf(0, 1), (Rect{110, 10, 100, 100}));
    EXPECT_EQ(frameOf(0, 2), (Rect{220, 10, 100, 100}));
    EXPECT_EQ(frameOf(0, 3), (Rect{0, 120, 100, 100}));
    EXPECT_EQ(frameOf(0, 6), (Rect{110, 230, 100, 100}));  // a line of one is centred
    // Section 0 is 340 points high: inset 10, three lines of 100, two gaps of 10, inset 10.
    // Section 1 adds its own top inset, so its first item starts at 350.
    EXPECT_EQ(frameOf(1, 0).y(), 10 + 3 * 100 + 2 * 10 + 10 + 10);
    EXPECT_EQ(view->contentSize(), (Size{320, 340 + 120}));
    // x 150 falls in the second column (110 to 210) and y 150 in the second line (120 to 220), so
    // the item is 3 + 1 = 4.
    EXPECT_EQ(view->indexPathForItemAtPoint({150, 150}), (IndexPath{0, 4}));
    EXPECT_FALSE(view->indexPathForItemAtPoint({105, 50}));  // in a gap
}

TEST_F(CollectionViewTest, HeadersSpanTheWidthAboveTheirItems) {
    model->headers = true;
    fill({2, 2});
    auto header = view->layoutAttributesForSupplementaryElement(CollectionView::kElementKindSectionHeader, {1, 0});
    ASSERT_TRUE(header);
    // Section 0 takes a header of 30 and one line of 100, so the second header starts at 130 and
    // its items at 160.
    EXPECT_EQ(header->frame(), (Rect{0, 130, 320, 30}));
    EXPECT_EQ(frameOf(1, 0).y(), 160);
    EXPECT_TRUE(view->supplementaryView(CollectionView::kElementKindSectionHeader, {1, 0}));
}

TEST_F(CollectionViewTest, ScrollingReusesCells) {
    fill({300});
    EXPECT_EQ(view->visibleCells().size(), 15u);  // five lines of three in 480 points
    // 300 items make 100 lines with a pitch of 110. The step of 53 does not divide the pitch, so
    // the lines are cut at many different heights on the way down, and the last offset, 10494,
    // still lies within the content.
    for (double y = 0; y < 100 * 110 - 480; y += 53) {
        view->setContentOffset({0, y});
        view->layoutIfNeeded();
    }
    // A 480-point window touches at most six of these lines, which is 18 cells; 21 leaves room for
    // one more line of three. Without reuse the count would go towards 300.
    EXPECT_LE(cellsMade, 21);
    for (const auto& cell : view->visibleCells()) {
        auto ip = view->indexPathForCell(*cell);
        ASSERT_TRUE(ip);
        EXPECT_EQ(cell->tag(), static_cast<int>(ip->item()));
    }
}

TEST_F(CollectionViewTest, BatchUpdateRemapsCellsAndTellsTheLayout) {
    fill({6});
    auto second = view->cellForItem({0, 1});
    view->selectItem(IndexPath{0, 4}, false, CollectionViewScrollPosition::None);
    // fill() has already prepared the layout, so the count is taken here and the check below sees
    // the batch's own pass alone.
    int prepared = layout->prepared;
    bool completed = false;
    view->performBatchUpdates(
        [&] {
            // The numbers go from 0 1 2 3 4 5 to 1 2 100 3 4 5. The model must change inside the
            // block, together with the calls that describe the change.
            model->sections[0].erase(model->sections[0].begin());
            model->sections[0].insert(model->sections[0].begin() + 2, 100);
            // A delete names the index path before the update and an insert the one after it: the
            // old item 0 goes, and the new item ends up at 2.
            view->deleteItems({{0, 0}});
            view->insertItems({{0, 2}});
        },
        [&](bool finished) { completed = finished; });
    EXPECT_EQ(layout->prepared, prepared + 1);
    ASSERT_EQ(layout->updates.size(), 2u);
    EXPECT_EQ(layout->updates[0].updateAction, CollectionViewUpdateItem::Action::Delete);
    EXPECT_EQ(layout->updates[0].indexPathBeforeUpdate, (IndexPath{0, 0}));
    EXPECT_EQ(layout->updates[1].indexPathAfterUpdate, (IndexPath{0, 2}));
    EXPECT_EQ(layout->appearing, (std::vector<IndexPath>{{0, 2}}));
    EXPECT_EQ(view->cellForItem({0, 0}), second);  // old item 1 moved up
    EXPECT_EQ(view->indexPathsForSelectedItems(), (std::vector<IndexPath>{{0, 4}}));  // old 4: -1 deleted, +1 inserted
    EXPECT_EQ(view->cellForItem({0, 2})->tag(), 100);
    EXPECT_FALSE(completed);
    // The completion block runs from the loop, not inside performBatchUpdates, so it needs this
    // turn.
    loop().pump();
    EXPECT_TRUE(completed);

    // The block announces an insert but the model still has 6 items where 6 + 1 are expected. The
    // view refuses the mismatch and keeps its old count.
    EXPECT_THROW(view->performBatchUpdates([&] { view->insertItems({{0, 6}}); }), std::logic_error);
    EXPECT_EQ(view->numberOfItems(0), 6u);
}

TEST_F(CollectionViewTest, DecorationViewsComeFromTheLayoutsRegistrationBehindTheCells) {
    struct Decorated : CollectionViewFlowLayout {
        std::vector<std::shared_ptr<CollectionViewLayoutAttributes>> layoutAttributesForElementsInRect(
            const Rect& rect) const override {
            auto found = CollectionViewFlowLayout::layoutAttributesForElementsInRect(rect);
            for (auto& a : found) a->setZIndex(1);
            // The backdrop is returned whatever rect is asked for, and its z index is left alone
            // while the cells are raised to 1.
            auto backdrop = CollectionViewLayoutAttributes::forDecorationView("backdrop", {0, 0});
            backdrop->setFrame({0, 0, 320, 100});
            found.insert(found.begin(), backdrop);
            return found;
        }
    };
    auto decorated = std::make_shared<Decorated>();
    decorated->setItemSize({100, 100});
    int made = 0;
    decorated->registerDecorationView("backdrop", [&](const std::string&) {
        ++made;
        return std::make_shared<CollectionReusableView>();
    });
    view->setCollectionViewLayout(decorated);
    fill({3});
    EXPECT_EQ(made, 1);
    auto cell = view->cellForItem({0, 0});
    // The decoration (z index 0) lies behind the cells (z index 1).
    const auto& subviews = view->subviews();
    auto cellAt = std::find(subviews.begin(), subviews.end(), cell);
    auto backdropAt = std::find_if(subviews.begin(), subviews.end(), [&](const std::shared_ptr<View>& v) {
        // Cells are ruled out first, since a cell can pass the second cast too. Headers are off in
        // this test, so what remains is the backdrop.
        return !std::dynamic_pointer_cast<CollectionViewCell>(v) && std::dynamic_pointer_cast<CollectionReusableView>(v);
    });
    ASSERT_NE(backdropAt, subviews.end());
    EXPECT_LT(backdropAt, cellAt);
    // The point lies inside both the first cell and the backdrop, so this shows that the cell in
    // front gets the touch.
    EXPECT_EQ(view->hitTest({50, 50}, nullptr)->isDescendantOf(cell.get()), true);
}

TEST_F(CollectionViewTest, TapSelectsThroughTheDelegate) {
    fill({6});
    screen_test::tapAt(window, {150, 150});
    EXPECT_EQ(model->calls, (std::vector<std::string>{"select " + IndexPath{0, 4}.description()}));
    EXPECT_TRUE(view->cellForItem({0, 4})->isSelected());
}

}  // namespace
