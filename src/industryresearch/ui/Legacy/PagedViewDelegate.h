#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class View;
}

// What a paged view asks of its owner: the pages, one view per page (taken from the paged view's
// pool when it has one), and the label under the page control.
class PagedViewDelegate {
public:
    virtual ~PagedViewDelegate() = default;
    virtual long numberOfPages() = 0;
    virtual std::shared_ptr<platform::ui::View> viewForPageIndex(long index) = 0;
    virtual std::optional<std::string> labelForPageIndex(long index) = 0;
    // The view of an unloaded page went to the pool.
    virtual void pageDidUnload(const std::shared_ptr<platform::ui::View>& view, long index) { (void)view, (void)index; }
    virtual void pageDidChangeToPage(const std::shared_ptr<platform::ui::View>& view, long index) { (void)view, (void)index; }
    // Part of the protocol for owners written against it; the paged view itself never calls it.
    virtual void pageDidFinishLoading(const std::shared_ptr<platform::ui::View>& view, long index) { (void)view, (void)index; }
};
