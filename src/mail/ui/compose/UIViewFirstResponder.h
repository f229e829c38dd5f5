#pragma once

#include <memory>

namespace platform::ui {
class View;
}

// Which view of a tree holds the keyboard focus: the view itself, else the first answer of its
// subviews in order, depth first; null when none does.
class UIViewFirstResponder {
public:
    UIViewFirstResponder() = delete;
    static std::shared_ptr<platform::ui::View> findFirstResponder(const std::shared_ptr<platform::ui::View>& view);
};
