// The paged view of the older chapter reader: at most the current page and its neighbours are
// loaded, unloaded pages go to the pool and come back from it.
#include <gtest/gtest.h>

#include <set>

#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "src/industryresearch/ui/Legacy/PagedView.h"
#include "src/industryresearch/ui/Legacy/PagedViewDelegate.h"

namespace {

namespace ui = platform::ui;

struct Pages : PagedViewDelegate {
    long pages = 8;
    std::weak_ptr<PagedView> paged;
    int made = 0;
    int reused = 0;
    std::vector<long> unloaded;
    long numberOfPages() override { return pages; }
    std::shared_ptr<ui::View> viewForPageIndex(long) override {
        if (auto view = paged.lock() ? paged.lock()->dequePage() : nullptr) {
            ++reused;
            return view;
        }
        ++made;
        return ui::View::create();
    }
    std::optional<std::string> labelForPageIndex(long index) override { return "Exhibit " + std::to_string(index + 1); }
    void pageDidUnload(const std::shared_ptr<ui::View>&, long index) override { unloaded.push_back(index); }
};

std::set<long> loadedPages(const PagedView& paged) {
    std::set<long> pages;
    for (const auto& view : paged.loadedViews()) pages.insert(PagedView::pageNumberOfView(*view));
    return pages;
}

TEST(IndustryResearchPagedViewTest, KeepsTheCurrentPageAndItsNeighboursOnly) {
    auto pages = std::make_shared<Pages>();
    auto paged = PagedView::initWithFrame(ui::Rect{0, 0, 400, 300}, pages);
    pages->paged = paged;
    paged->layoutIfNeeded();
    EXPECT_EQ(loadedPages(*paged), (std::set<long>{0, 1}));  // the 5-point margin reaches the next page
    EXPECT_EQ(paged->pageLabel()->text(), "Exhibit 1");

    // Page by page to the fifth (index 4): three pages loaded at rest, the rest unloaded once each.
    for (long page = 1; page <= 4; ++page) paged->changePage(page, false);
    EXPECT_EQ(paged->currentPageIndex(), 4);
    EXPECT_EQ(loadedPages(*paged), (std::set<long>{3, 4, 5}));
    EXPECT_EQ(pages->unloaded, (std::vector<long>{0, 1, 2}));
    EXPECT_GT(pages->reused, 0);  // the pool serves the pages further on
    EXPECT_LE(pages->made, 4);
    EXPECT_EQ(paged->pageControl()->currentPage(), 4);
    EXPECT_EQ(paged->pageLabel()->text(), "Exhibit 5");

    // Outside the pages nothing moves.
    paged->changePage(8, false);
    paged->changePage(-1, false);
    EXPECT_EQ(paged->currentPageIndex(), 4);

    // No pages: one dot, and the current page is -1 after the next scroll step.
    pages->pages = 0;
    paged->reloadData();
    paged->layoutIfNeeded();
    EXPECT_EQ(paged->pageControl()->numberOfPages(), 1);
    EXPECT_EQ(paged->currentPageIndex(), -1);
    EXPECT_EQ(paged->pooledViewCount(), 0u);
}

}  // namespace
