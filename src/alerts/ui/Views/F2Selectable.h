#pragma once

#include <memory>

class F2ActionItem;

// A bar item with a selected state, as the alert detail sees its Star, Share and Add to Calendar
// items: a weak reference to the item (the toolbar of the app stack item owns it) through which
// the state is read and set. Once the item is gone it reads not selected and setting does nothing.
// Main thread only.
class F2Selectable {
public:
    F2Selectable() = default;
    explicit F2Selectable(const std::shared_ptr<F2ActionItem>& item);

    void setSelected(bool selected) const;
    bool isSelected() const;
    // The item, while it exists.
    std::shared_ptr<F2ActionItem> item() const { return item_.lock(); }
    explicit operator bool() const { return !item_.expired(); }
    void reset() { item_.reset(); }

private:
    std::weak_ptr<F2ActionItem> item_;
};
