#pragma once

#include <memory>
#include <string>

#include "platform/ui/Geometry.h"
#include "platform/ui/ViewController.h"

// Popover content without a screen class of its own: a view with margins, or a paragraph of white
// text. Its preferred content size is the size it needs.
class F2PopoverContainer : public platform::ui::ViewController {
public:
    static std::shared_ptr<F2PopoverContainer> containerWithView(const std::shared_ptr<platform::ui::View>& view,
                                                                 const platform::ui::EdgeInsets& insets);
    static std::shared_ptr<F2PopoverContainer> containerWithString(const std::string& text);
};
