#pragma once

namespace platform::ui {
class View;
}

// Between an input that grows (a recipient field, the Cc/Bcc line, the compose header) and the
// view that holds it: the new height on every layout pass, and the focus moving on.
class F2ExpandableViewDelegate {
public:
    virtual ~F2ExpandableViewDelegate() = default;
    virtual void viewDidChangeHeight(platform::ui::View& view, double height) = 0;
    // Return in an empty input; false when the delegate does not move the focus on (the input
    // then gives the focus up itself).
    virtual bool moveToNextInputField() { return false; }
    virtual void viewBecameFirstResponder(platform::ui::View& view) { (void)view; }
};
