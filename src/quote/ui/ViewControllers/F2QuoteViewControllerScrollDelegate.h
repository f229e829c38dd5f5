#pragma once

// A panel of the pad quote screen that wants to know when it has come into view.
class F2QuoteViewControllerScrollDelegate {
public:
    virtual ~F2QuoteViewControllerScrollDelegate() = default;
    // Sent once the panel is in view.
    virtual void onScrollViewAppear() = 0;
};
