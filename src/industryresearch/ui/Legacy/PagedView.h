#pragma once

#include <memory>
#include <vector>

#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Label;
class PageControl;
class ScrollView;
}  // namespace platform::ui
class PagedViewDelegate;

// A horizontal row of pages over a page control and a label. Only the pages that meet the visible
// area widened by 5 points on each side are loaded (at rest: the current page and both
// neighbours); the others are unloaded at every scroll step and their views kept in a pool for
// `dequePage`. Neither holds its delegate. Main thread.
class PagedView : public platform::ui::View, public platform::ui::ScrollViewDelegate {
public:
    static constexpr double kMargin = 5;
    static constexpr double kLabelHeight = 20;
    static constexpr double kPageControlHeight = 10;

    static std::shared_ptr<PagedView> initWithFrame(const platform::ui::Rect& frame, std::weak_ptr<PagedViewDelegate> delegate);
    explicit PagedView(const platform::ui::Rect& frame);
    ~PagedView() override;

    void reloadData();
    std::shared_ptr<platform::ui::View> dequePage();
    void changePage(long index, bool animated);
    long currentPageIndex() const { return m_pageNumber; }
    // The current page's own wanted height plus what lies under it; 0 while it gives none.
    double optimumHeight() const;
    void setPageControlInset(long inset);
    long pageControlInset() const { return m_pageControlInset; }
    void setPageControlHidden(bool hidden);
    bool pageControlHidden() const { return m_pageControlHidden; }

    const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return m_scrollView; }
    const std::shared_ptr<platform::ui::PageControl>& pageControl() const { return m_pageControl; }
    const std::shared_ptr<platform::ui::Label>& pageLabel() const { return m_pageLabel; }
    // The page views loaded now, and those kept for reuse.
    const std::vector<std::shared_ptr<platform::ui::View>>& loadedViews() const { return m_views; }
    std::size_t pooledViewCount() const { return m_invisibleViews.size(); }
    // The page a loaded view stands for; -1 for any other view.
    static long pageNumberOfView(const platform::ui::View& view);
    std::shared_ptr<platform::ui::View> viewAtPageNumber(long index) const;

    void layoutSubviews() override;
    void didScroll(platform::ui::ScrollView& scrollView) override;
    void willBeginDragging(platform::ui::ScrollView& scrollView) override;
    void didEndDecelerating(platform::ui::ScrollView& scrollView) override;

private:
    void removeAllViewsFromScrollView();
    void loadPageIntoScrollView(long index);
    void updatePageLabel(long index);
    void pageControlPressed();
    double reservedHeight() const;

    std::weak_ptr<PagedViewDelegate> m_delegate;
    std::shared_ptr<platform::ui::ScrollView> m_scrollView;
    std::shared_ptr<platform::ui::PageControl> m_pageControl;
    std::shared_ptr<platform::ui::Label> m_pageLabel;
    std::vector<std::shared_ptr<platform::ui::View>> m_views;
    std::vector<std::shared_ptr<platform::ui::View>> m_invisibleViews;
    bool m_pageControlUsed = false;
    long m_pages = 0;
    bool m_dataIsReloading = false;
    bool m_forceLayout = false;
    bool m_pageControlHidden = false;
    long m_pageNumber = 0;
    long m_pageControlInset = 0;
};
