#pragma once

#include <memory>
#include <string>

#include "platform/ui/ViewController.h"
#include "src/shell/popover/F2PopoverControllerDelegate.h"
#include "testing/harness/ScreenHarness.h"

// A harness with the shell's theme and a root screen in a window holding a source view; tear-down
// closes any popover left visible.
class PopoverScope {
public:
    explicit PopoverScope(bool pad = false);
    ~PopoverScope();

    // A source view of `frame` in the root screen.
    std::shared_ptr<platform::ui::View> source(const platform::ui::Rect& frame);
    // A content screen of the given size (its view's and its preferred content size).
    static std::shared_ptr<platform::ui::ViewController> content(double width, double height);

    std::unique_ptr<testing_support::ScreenHarness> harness;
    std::shared_ptr<platform::ui::ViewController> root;
};

class CountingPopoverDelegate : public F2PopoverControllerDelegate {
public:
    void popoverControllerDidDismissPopover(F2PopoverController&) override { ++dismissals; }
    int dismissals = 0;
};
