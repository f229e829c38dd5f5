/*
 * Keeps the ordered list of buttons in the strip and places them edge to edge. The list and the
 * subviews are changed together, and each change asks for a new layout. The button width, and with
 * it totalWidth, is brought up to date only in layoutSubviews, so callers must force a layout
 * before reading it.
 */
#include "src/tables/F2TableView/F2TableViewCellSwipeButtonCollectionView.h"

#include <algorithm>

#include "src/tables/F2TableView/F2TableViewCellSwipeButton.h"

std::shared_ptr<F2TableViewCellSwipeButtonCollectionView> F2TableViewCellSwipeButtonCollectionView::create(const platform::ui::Rect& frame) {
    return std::make_shared<F2TableViewCellSwipeButtonCollectionView>(frame);
}

void F2TableViewCellSwipeButtonCollectionView::addSwipeButton(const std::shared_ptr<F2TableViewCellSwipeButton>& button) {
    if (!button) return;
    buttonItems_.push_back(button);
    addSubview(button);
    setNeedsLayout();
}

void F2TableViewCellSwipeButtonCollectionView::addSwipeButton(const std::shared_ptr<F2TableViewCellSwipeButton>& button, std::size_t index) {
    if (!button || index >= buttonItems_.size()) return;
    buttonItems_.insert(buttonItems_.begin() + static_cast<std::ptrdiff_t>(index), button);
    addSubview(button);
    setNeedsLayout();
}

void F2TableViewCellSwipeButtonCollectionView::removeSwipeButton(const std::shared_ptr<F2TableViewCellSwipeButton>& button) {
    if (!button) return;
    // Drops every entry for this button, should it have been added twice.
    buttonItems_.erase(std::remove(buttonItems_.begin(), buttonItems_.end(), button), buttonItems_.end());
    button->removeFromSuperview();
    setNeedsLayout();
}

void F2TableViewCellSwipeButtonCollectionView::removeAllSwipeButtons() {
    for (const auto& button : buttonItems_) button->removeFromSuperview();
    buttonItems_.clear();
    setNeedsLayout();
}

void F2TableViewCellSwipeButtonCollectionView::layoutSubviews() {
    platform::ui::View::layoutSubviews();
    double count = static_cast<double>(buttonItems_.size());
    double width = bounds().width();
    // In a width of 320, two buttons get 110 / 2 = 55 each, while eight would need 440 and get 320
    // / 8 = 40. An empty strip skips the division by zero.
    buttonWidth_ = count > 0 ? std::min(width, count * kButtonWidth) / count : 0;
    for (std::size_t i = 0; i < buttonItems_.size(); ++i) {
        double offset = static_cast<double>(i) * buttonWidth_;
        // From the right in a width of 320, the first button starts at 265 and the second at 210.
        double x = layoutRightToLeft_ ? width - offset - buttonWidth_ : offset;
        buttonItems_[i]->setFrame({x, 0, buttonWidth_, bounds().height()});
    }
}
