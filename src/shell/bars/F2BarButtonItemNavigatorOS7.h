#pragma once

#include <memory>

#include "src/shell/bars/F2BarButtonItemNavigator.h"

namespace platform::ui {
class Button;
}

class F2BarButtonItemNavigatorView;

// The button form of the up/down pair: two image buttons side by side in a view of 110 × 44 (pad)
// or 90 × 44 (phone); a tap reports to the delegate without an argument.
class F2BarButtonItemNavigatorOS7 : public F2BarButtonItemNavigator {
public:
    static std::shared_ptr<F2BarButtonItemNavigatorOS7> createWithDelegate(std::weak_ptr<F2SegmentedNavigatorDelegate> delegate);

    void setUpEnabled(bool enabled) override;
    void setDownEnabled(bool enabled) override;
    void didTap(const platform::ui::Button& button);

    const std::shared_ptr<platform::ui::Button>& upButton() const { return upButton_; }
    const std::shared_ptr<platform::ui::Button>& downButton() const { return downButton_; }

private:
    std::shared_ptr<F2BarButtonItemNavigatorView> contentView_;
    std::shared_ptr<platform::ui::Button> upButton_;
    std::shared_ptr<platform::ui::Button> downButton_;
    std::weak_ptr<F2SegmentedNavigatorDelegate> delegate_;
};
