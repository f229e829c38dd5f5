#pragma once

namespace platform::ui {
class ViewController;
}

// How the panels of the pad quote screen talk to it. Every operation is optional (does nothing
// unless the screen overrides it); a panel calls only those it needs.
class F2QuoteViewControllerDelegate {
public:
    virtual ~F2QuoteViewControllerDelegate() = default;
    // A panel changed its height.
    virtual void viewControllerDidChangeHeight(platform::ui::ViewController& panel) { (void)panel; }
    // The chart panel asks to expand to the full screen, or to collapse.
    virtual void chartViewControllerDidExpand(platform::ui::ViewController& chart, bool expand) {
        (void)chart;
        (void)expand;
    }
    // The quote header opened or closed its details drop-down.
    virtual void priceLineControllerDidOpenDetails(platform::ui::ViewController& priceLine, bool open) {
        (void)priceLine;
        (void)open;
    }
};

// A panel of the pad quote column told when it comes into view: once the screen is shown, and
// after each scroll of the column comes to rest with the panel in the visible part.
class F2QuoteViewControllerScrollDelegate {
public:
    virtual ~F2QuoteViewControllerScrollDelegate() = default;
    virtual void onScrollViewAppear() = 0;
};
