#pragma once

#include <memory>
#include <vector>

#include "platform/ui/View.h"

class F2TableViewCellSwipeButton;

// The strip of a cell's swipe buttons, side by side from the left or from the right; each button
// is 55 points wide unless they would not fit, then they share the width.
class F2TableViewCellSwipeButtonCollectionView : public platform::ui::View {
public:
    static constexpr double kButtonWidth = 55;

    static std::shared_ptr<F2TableViewCellSwipeButtonCollectionView> create(const platform::ui::Rect& frame);
    using platform::ui::View::View;

    void addSwipeButton(const std::shared_ptr<F2TableViewCellSwipeButton>& button);
    // Only before an existing button (an index past the last changes nothing).
    void addSwipeButton(const std::shared_ptr<F2TableViewCellSwipeButton>& button, std::size_t index);
    void removeSwipeButton(const std::shared_ptr<F2TableViewCellSwipeButton>& button);
    void removeAllSwipeButtons();
    double totalWidth() const { return buttonWidth_ * static_cast<double>(buttonItems_.size()); }
    double buttonWidth() const { return buttonWidth_; }
    bool layoutRightToLeft() const { return layoutRightToLeft_; }
    void setLayoutRightToLeft(bool rightToLeft) { layoutRightToLeft_ = rightToLeft; }
    const std::vector<std::shared_ptr<F2TableViewCellSwipeButton>>& buttonItems() const { return buttonItems_; }

    void layoutSubviews() override;

private:
    double buttonWidth_ = 0;
    bool layoutRightToLeft_ = false;
    std::vector<std::shared_ptr<F2TableViewCellSwipeButton>> buttonItems_;
};
