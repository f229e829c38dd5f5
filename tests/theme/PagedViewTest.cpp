/*
 * Exercises a paged scroll view with dots below it, and the collection view that arranges the
 * items on a page. A delegate supplies the page count and the pages; reloadData() asks for them
 * and lines them up side by side in the scroll view. After that, scrolling sets the current dot
 * and tapping the dots scrolls the content, and the tests check both directions, also after the
 * owner swaps in other parts. The last test checks the flow and grid positions by themselves.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "src/theme/F2PagedView/F2PagedView.h"
#include "src/theme/F2PagedView/F2PagedViewDelegate.h"
#include "src/theme/F2PagedView/F2PagedViewPage.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "tests/theme/ThemeFixture.h"

using platform::ui::Rect;

namespace {

// Builds each page afresh in the frame the paged view asks for. The paged view does not keep this
// object alive, so a test has to hold it for as long as pages may be requested.
class Pages : public F2PagedViewDelegate {
public:
    explicit Pages(long count) : count_(count) {}
    long numberOfPagesForPagedView(F2PagedView&) override { return count_; }
    std::shared_ptr<F2PagedViewPage> pageForPagedView(F2PagedView& view, long index, const Rect& frame) override {
        // No page has been taken out of use when these tests ask for one, so there is nothing to
        // reuse and a new page must be made.
        EXPECT_EQ(view.dequeueReusablePageWithIdentifier("icons"), nullptr);
        auto page = F2PagedViewPage::create(frame, "icons");
        page->setPageIndex(index);
        page->setLayout(F2PageCollectionView::Grid);
        page->setGridLayoutFlags(F2PageCollectionView::CentreHorizontally | F2PageCollectionView::CentreVertically);
        // Four cells of 80 fill the width of 320 and four fit in the height of 330, so the 16
        // icons below fill the page.
        page->setGridCellSize({80, 80});
        for (int i = 0; i < 16; ++i) {
            auto icon = platform::ui::View::create({0, 0, 57, 57});
            icon->setBackgroundColor(i % 2 ? UIColorF2Theme::F2amber() : UIColorF2Theme::F2blue4());
            page->addSubview(icon);
        }
        return page;
    }

private:
    long count_;
};

// Origins come in subview order, so a comparison checks the placing of each item and the order
// together.
std::vector<platform::ui::Point> origins(const platform::ui::View& view) {
    std::vector<platform::ui::Point> points;
    for (const auto& subview : view.subviews()) points.push_back(subview->frame().origin);
    return points;
}

}  // namespace

TEST(PagedViewTest, AReloadBuildsEveryPageAndWithoutADelegateOnlyRemovesThem) {
    ThemeScope scope(themeOptions(false));
    auto paged = F2PagedView::create({0, 0, 320, 352});
    // The dots take 22 points at the bottom and the scroll view the rest: 352 - 22 = 330.
    EXPECT_EQ(paged->scrollView()->frame(), (Rect{0, 0, 320, 330}));
    EXPECT_EQ(paged->scrollView()->indicatorStyle(), platform::ui::ScrollViewIndicatorStyle::White);
    EXPECT_EQ(paged->pageControl()->frame(), (Rect{0, 330, 320, 22}));

    auto pages = std::make_shared<Pages>(3);
    paged->setDelegate(pages);
    EXPECT_EQ(paged->delegate(), pages);
    paged->reloadData();
    ASSERT_EQ(paged->pages().size(), 3u);
    // Pages stand side by side at the scroll view's width: index 2 starts at 2 * 320 = 640, and
    // three pages make the content 960 wide.
    EXPECT_EQ(paged->pages()[2]->frame(), (Rect{640, 0, 320, 330}));
    EXPECT_EQ(paged->pages()[2]->superview(), paged->scrollView());
    EXPECT_EQ(paged->pageControl()->numberOfPages(), 3);
    EXPECT_EQ(paged->scrollView()->contentSize().width, 960);

    // The delegate gone, a reload takes the pages away and leaves the dots and the content size.
    auto shown = paged->pages();
    // This was the last strong reference, so the delegate is gone as soon as it is dropped.
    pages.reset();
    EXPECT_FALSE(paged->delegate());
    paged->reloadData();
    EXPECT_TRUE(paged->pages().empty());
    // The copied list keeps the removed pages alive, so they can still be asked for their
    // superview.
    for (const auto& page : shown) EXPECT_FALSE(page->superview());
    EXPECT_EQ(paged->pageControl()->numberOfPages(), 3);
    EXPECT_EQ(paged->scrollView()->contentSize().width, 960);
}

TEST(PagedViewTest, ThePageShownIsTheOneWhoseMiddleIsNearest) {
    ThemeScope scope(themeOptions(false));
    auto paged = F2PagedView::create({0, 0, 320, 352});
    auto pages = std::make_shared<Pages>(3);
    paged->setDelegate(pages);
    paged->reloadData();
    // The page changes at the half: 480 + 160 = 640 is two whole pages and gives 2, while 479 +
    // 160 = 639 falls short and gives 1. The same holds one page earlier at 160 and 159.
    for (auto [x, page] : {std::pair{480.0, 2L}, std::pair{479.0, 1L}, std::pair{160.0, 1L}, std::pair{159.0, 0L}}) {
        paged->scrollView()->setContentOffset({x, 0});
        paged->updatePageFromScroll();
        EXPECT_EQ(paged->pageControl()->currentPage(), page) << x;
        EXPECT_EQ(paged->currentPage(), paged->pages()[static_cast<std::size_t>(page)]) << x;
    }
}

// A person drags, swipes and taps the dots; the dots follow the pages and the pages the dots.
TEST(PagedViewTest, DragsSwipesAndDotsKeepPageAndScrollInStep) {
    for (bool pad : {false, true}) {
        ThemeScope scope(themeOptions(pad));
        auto paged = F2PagedView::create({0, 0, 320, 352});
        auto pages = std::make_shared<Pages>(3);
        paged->setDelegate(pages);
        paged->reloadData();
        auto root = platform::ui::View::create({0, 0, 320, 480});
        root->setBackgroundColor(UIColorF2Theme::F2gray1());
        root->addSubview(paged);
        scope.harness().show(root);
        auto scroll = paged->scrollView();

        // A slow drag of one page: the content stays where the finger left it; the dots follow.
        scope.harness().drag(scroll, {-320, 0}, 10, 2.0);
        EXPECT_EQ(scroll->contentOffset().x, 320);
        EXPECT_EQ(paged->pageControl()->currentPage(), 1);
        // A short swipe: the content glides on to the next page; the dots follow once it stops.
        scope.harness().swipe(scroll, testing_support::ScreenHarness::Direction::Left);
        scope.harness().advance(1);
        EXPECT_EQ(scroll->contentOffset().x, 640);
        EXPECT_EQ(paged->pageControl()->currentPage(), 2);
        scope.harness().savePng(pad ? "paged-view-pad" : "paged-view-phone");
        // A tap left of the current dot: back one page, and the content scrolls there.
        scope.harness().tapAt(paged->pageControl(), {20, 11});
        scope.harness().advance(1);
        EXPECT_EQ(paged->pageControl()->currentPage(), 1);
        EXPECT_EQ(scroll->contentOffset().x, 320);

        // A scroll view and dots of the owner's own take over the same parts.
        auto ownScroll = platform::ui::ScrollView::create();
        paged->setScrollView(ownScroll);
        auto ownDots = platform::ui::PageControl::create({0, 0, 320, 22});
        // New dots know nothing of the pages loaded earlier, so they are told the count here.
        ownDots->setNumberOfPages(3);
        paged->setPageControl(ownDots);
        scope.harness().pump();
        EXPECT_FALSE(scroll->superview());
        EXPECT_EQ(ownScroll->frame(), (Rect{0, 0, 320, 330}));
        EXPECT_EQ(ownDots->frame(), (Rect{0, 330, 320, 22}));
        // The pages already built move to the new scroll view; no reload is needed.
        EXPECT_EQ(paged->pages()[1]->superview(), ownScroll);
        scope.harness().scroll(ownScroll, {640, 0});
        EXPECT_EQ(ownDots->currentPage(), 2);
        scope.harness().tapAt(ownDots, {20, 11});
        scope.harness().advance(1);
        EXPECT_EQ(ownDots->currentPage(), 1);
        EXPECT_EQ(ownScroll->contentOffset().x, 320);
    }
}

TEST(PagedViewTest, FlowsAndGrid) {
    ThemeScope scope(themeOptions(false));
    auto flow = F2PageCollectionView::create({0, 0, 100, 200});
    flow->addSubview(platform::ui::View::create({0, 0, 40, 20}));
    flow->addSubview(platform::ui::View::create({0, 0, 40, 30}));
    flow->addSubview(platform::ui::View::create({0, 0, 40, 10}));
    flow->setLayout(F2PageCollectionView::Horizontal);
    flow->layoutIfNeeded();
    // Two items of 40 fit in the width of 100; a third would reach 120, so it wraps. The new row
    // starts at 30, below the taller of the first two.
    EXPECT_EQ(origins(*flow), (std::vector<platform::ui::Point>{{0, 0}, {40, 0}, {0, 30}}));
    // Without wrapping the third item stays in the row at 80 and runs past the edge. The change
    // alone must mark the layout as stale, since nothing else asks for a new one.
    flow->setWrap(false);
    flow->layoutIfNeeded();
    EXPECT_EQ(origins(*flow), (std::vector<platform::ui::Point>{{0, 0}, {40, 0}, {80, 0}}));

    auto grid = F2PageCollectionView::create({0, 0, 320, 330});
    for (int i = 0; i < 17; ++i) grid->addSubview(platform::ui::View::create({0, 0, 60, 70}));
    grid->setLayout(F2PageCollectionView::Grid);
    grid->layoutIfNeeded();
    // No cell size was set, so it comes from the items.
    EXPECT_EQ(grid->gridCellSize(), (platform::ui::Size{60, 70}));
    // The grid has four columns, so index 5 is row 1, column 1, one cell of 60 by 70 in from the
    // corner.
    EXPECT_EQ(grid->subviews()[5]->frame().origin, (platform::ui::Point{60, 70}));
    // Four by four cells hold 16 items; the seventeenth stays a subview but is parked far outside
    // the page.
    EXPECT_EQ(grid->subviews()[16]->frame().origin, (platform::ui::Point{-9999.9, -9999.9}));

    // Asked to lay out a grid with nothing in it, it places nothing and keeps its cells unsized;
    // the first item then sizes them.
    auto empty = F2PageCollectionView::create({0, 0, 320, 330});
    empty->layoutGrid(4, 4);
    EXPECT_EQ(empty->gridCellSize(), (platform::ui::Size{0, 0}));
    empty->addSubview(platform::ui::View::create({0, 0, 50, 40}));
    empty->layoutGrid(4, 4);
    EXPECT_EQ(empty->gridCellSize(), (platform::ui::Size{50, 40}));
}
