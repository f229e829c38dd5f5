#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

namespace platform::ui {
class PageControl;
class ScrollView;
}

class F2PagedViewDelegate;
class F2PagedViewPage;

// Full-width pages the person swipes through, with dots under them. Every page is built at each
// `reloadData`; pages are never reused.
class F2PagedView : public platform::ui::View, public platform::ui::ScrollViewDelegate {
public:
    static constexpr double kPageControlHeight = 22;

    static std::shared_ptr<F2PagedView> create(const platform::ui::Rect& frame);
    explicit F2PagedView(const platform::ui::Rect& frame);

    void reloadData();
    void removeAllPages();
    const std::vector<std::shared_ptr<F2PagedViewPage>>& pages() const { return m_pages; }
    std::shared_ptr<F2PagedViewPage> pageForIndex(long index) const;
    std::shared_ptr<F2PagedViewPage> currentPage() const;
    platform::ui::Rect frameForPageIndex(long index) const;
    // Always none: pages are not reused.
    std::shared_ptr<F2PagedViewPage> dequeueReusablePageWithIdentifier(const std::string& identifier) const;
    void updatePageFromScroll();
    void updateScrollFromPageAnimated(bool animated);

    // A tap on the dots: the pages scroll, animated, to the page they now show.
    void pageControlPageChanged();

    const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return m_scrollView; }
    // Puts `scrollView` in the place of the current one: the pages move into it and the paged
    // view becomes its delegate. A null one is ignored.
    void setScrollView(const std::shared_ptr<platform::ui::ScrollView>& scrollView);
    const std::shared_ptr<platform::ui::PageControl>& pageControl() const { return m_pageControl; }
    // Puts `pageControl` in the place of the current one; its taps turn the pages. A null one is
    // ignored.
    void setPageControl(const std::shared_ptr<platform::ui::PageControl>& pageControl);
    std::shared_ptr<F2PagedViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2PagedViewDelegate> delegate) { m_delegate = std::move(delegate); }

    void layoutSubviews() override;
    void didEndDragging(platform::ui::ScrollView& scrollView, bool willDecelerate) override;
    void didEndDecelerating(platform::ui::ScrollView& scrollView) override;

private:
    void setup();
    void listenToPageControl();

    std::vector<std::shared_ptr<F2PagedViewPage>> m_pages;
    std::shared_ptr<platform::ui::ScrollView> m_scrollView;
    std::shared_ptr<platform::ui::PageControl> m_pageControl;
    std::uint64_t m_pageControlAction = 0;  // the dots' ValueChanged action
    std::weak_ptr<F2PagedViewDelegate> m_delegate;
};
