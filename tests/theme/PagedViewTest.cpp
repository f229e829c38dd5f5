#include <gtest/gtest.h>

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

class Pages : public F2PagedViewDelegate {
public:
    explicit Pages(long count) : count_(count) {}
    long numberOfPagesForPagedView(F2PagedView&) override { return count_; }
    std::shared_ptr<F2PagedViewPage> pageForPagedView(F2PagedView& view, long index, const Rect& frame) override {
        EXPECT_EQ(view.dequeueReusablePageWithIdentifier("icons"), nullptr);
        auto page = F2PagedViewPage::create(frame, "icons");
        page->setPageIndex(index);
        page->setLayout(F2PageCollectionView::Grid);
        page->setGridLayoutFlags(F2PageCollectionView::CentreHorizontally | F2PageCollectionView::CentreVertically);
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

std::vector<platform::ui::Point> origins(const platform::ui::View& view) {
    std::vector<platform::ui::Point> points;
    for (const auto& subview : view.subviews()) points.push_back(subview->frame().origin);
    return points;
}

}  // namespace

TEST(PagedViewTest, PagesIndicatorAndScrollStayInStep) {
    ThemeScope scope(themeOptions(false));
    auto paged = F2PagedView::create({0, 0, 320, 352});
    EXPECT_EQ(paged->scrollView()->frame(), (Rect{0, 0, 320, 330}));
    EXPECT_EQ(paged->scrollView()->indicatorStyle(), platform::ui::ScrollViewIndicatorStyle::White);
    EXPECT_EQ(paged->pageControl()->frame(), (Rect{0, 330, 320, 22}));
    paged->reloadData();  // no delegate: nothing
    EXPECT_TRUE(paged->pages().empty());

    auto pages = std::make_shared<Pages>(3);
    paged->setDelegate(pages);
    paged->reloadData();
    ASSERT_EQ(paged->pages().size(), 3u);
    EXPECT_EQ(paged->pages()[2]->frame(), (Rect{640, 0, 320, 330}));
    EXPECT_EQ(paged->pageControl()->numberOfPages(), 3);
    EXPECT_EQ(paged->scrollView()->contentSize().width, 960);

    paged->scrollView()->setContentOffset({480, 0});
    paged->updatePageFromScroll();
    EXPECT_EQ(paged->pageControl()->currentPage(), 2);
    paged->scrollView()->setContentOffset({479, 0});
    paged->updatePageFromScroll();
    EXPECT_EQ(paged->pageControl()->currentPage(), 1);
    EXPECT_EQ(paged->currentPage(), paged->pages()[1]);

    auto root = platform::ui::View::create({0, 0, 320, 480});
    root->setBackgroundColor(UIColorF2Theme::F2gray1());
    root->addSubview(paged);
    scope.harness().show(root);
    scope.harness().savePng("paged-view-phone");
}

TEST(PagedViewTest, FlowsAndGrid) {
    ThemeScope scope(themeOptions(false));
    auto flow = F2PageCollectionView::create({0, 0, 100, 200});
    flow->addSubview(platform::ui::View::create({0, 0, 40, 20}));
    flow->addSubview(platform::ui::View::create({0, 0, 40, 30}));
    flow->addSubview(platform::ui::View::create({0, 0, 40, 10}));
    flow->setLayout(F2PageCollectionView::Horizontal);
    flow->layoutIfNeeded();
    EXPECT_EQ(origins(*flow), (std::vector<platform::ui::Point>{{0, 0}, {40, 0}, {0, 30}}));
    flow->setWrap(false);
    flow->layoutIfNeeded();
    EXPECT_EQ(origins(*flow), (std::vector<platform::ui::Point>{{0, 0}, {40, 0}, {80, 0}}));

    auto grid = F2PageCollectionView::create({0, 0, 320, 330});
    for (int i = 0; i < 17; ++i) grid->addSubview(platform::ui::View::create({0, 0, 60, 70}));
    grid->setLayout(F2PageCollectionView::Grid);
    grid->layoutIfNeeded();
    EXPECT_EQ(grid->gridCellSize(), (platform::ui::Size{60, 70}));
    EXPECT_EQ(grid->subviews()[5]->frame().origin, (platform::ui::Point{60, 70}));
    EXPECT_EQ(grid->subviews()[16]->frame().origin, (platform::ui::Point{-9999.9, -9999.9}));
}
