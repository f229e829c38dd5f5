#pragma once

#include <memory>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Control.h"

namespace platform::ui {
class Button;
}
class G2GridViewCellDelegate;

// The base cell of the grid view: an optional accessory button whose taps reach the delegate.
class G2GridViewCell : public platform::ui::CollectionViewCell {
public:
    explicit G2GridViewCell(const platform::ui::Rect& frame = {});
    ~G2GridViewCell() override;

    std::shared_ptr<G2GridViewCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<G2GridViewCellDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<platform::ui::Button>& accessoryView() const { return accessoryView_; }
    // Removes this cell as target of the old button; the new one takes touches and reports its
    // touch-up-inside to `handleAccessoryViewTap`.
    void setAccessoryView(std::shared_ptr<platform::ui::Button> button);
    void handleAccessoryViewTap();

    // The base reuse, then no delegate.
    void prepareForReuse() override;

private:
    std::weak_ptr<G2GridViewCellDelegate> delegate_;
    std::shared_ptr<platform::ui::Button> accessoryView_;
    platform::ui::Control::ActionId accessoryAction_ = 0;
};
