/*
 * Builds a cell as up to three stacked layers: background view at the back, selected background
 * view while the cell is on, content view in front. Selection and highlight are two flags that
 * updateLook turns into one look, so their setters and setSelectedBackgroundView end there. Adding
 * subviews waits until a shared_ptr owns the cell, which is why several methods test
 * weak_from_this before touching the hierarchy.
 */
#include "platform/ui/CollectionViewCell.h"

#include "platform/ui/Highlightable.h"

namespace platform::ui {

std::shared_ptr<CollectionViewCell> CollectionViewCell::create(const Rect& frame) {
    auto cell = std::make_shared<CollectionViewCell>(frame);
    // Attaches the content view now; inside the constructor no shared_ptr owns the cell yet, so
    // weak_from_this is still expired there.
    cell->contentView();
    return cell;
}

CollectionViewCell::CollectionViewCell(const Rect& frame) : CollectionReusableView(frame) {
    contentView_ = std::make_shared<View>(Rect{{0, 0}, frame.size});
    contentView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
}

CollectionViewCell::~CollectionViewCell() = default;

std::shared_ptr<View> CollectionViewCell::contentView() {
    if (!contentView_->superview() && !weak_from_this().expired()) {
        addSubview(contentView_);
        // A background view given while the cell was being made could not be added then.
        if (backgroundView_ && !backgroundView_->superview()) insertSubview(backgroundView_, 0);
        // The order of these two steps matters: the background goes to the back last, so it ends
        // up behind the selected background.
        if (selectedBackgroundView_ && selectedBackgroundView_->superview().get() == this) {
            sendSubviewToBack(selectedBackgroundView_.get());
        }
        if (backgroundView_ && backgroundView_->superview().get() == this) sendSubviewToBack(backgroundView_.get());
    }
    return contentView_;
}

void CollectionViewCell::setBackgroundView(std::shared_ptr<View> view) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (backgroundView_ && !weak_from_this().expired()) insertSubview(backgroundView_, 0);
    setNeedsLayout();
}

void CollectionViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
    // The old view is detached here because updateLook sees just the new one, which it inserts at
    // once if the cell is already on.
    if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(view);
    updateLook();
}

void CollectionViewCell::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    updateLook();
}

void CollectionViewCell::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    updateLook();
}

// The look is on while either flag is set, so ending a highlight on a selected cell changes
// nothing visible. Only direct subviews of the content view are told, not deeper ones.
void CollectionViewCell::updateLook() {
    bool on = selected_ || highlighted_;
    for (const auto& subview : contentView_->subviews()) {
        if (auto* h = dynamic_cast<Highlightable*>(subview.get())) h->setHighlighted(on);
    }
    if (!selectedBackgroundView_ || weak_from_this().expired()) return;
    if (on && selectedBackgroundView_->superview().get() != this) {
        if (backgroundView_ && backgroundView_->superview().get() == this) {
            insertSubviewAbove(selectedBackgroundView_, backgroundView_.get());
        } else {
            insertSubview(selectedBackgroundView_, 0);
        }
        selectedBackgroundView_->setFrame(bounds());
    } else if (!on && selectedBackgroundView_->superview().get() == this) {
        selectedBackgroundView_->removeFromSuperview();
    }
}

void CollectionViewCell::prepareForReuse() {
    setHighlighted(false);
    setSelected(false);
}

void CollectionViewCell::layoutSubviews() {
    Rect b = bounds();
    // Going through contentView() also attaches it for a cell made without create().
    contentView()->setFrame(b);
    if (backgroundView_) backgroundView_->setFrame(b);
    if (selectedBackgroundView_) selectedBackgroundView_->setFrame(b);
}

void CollectionViewCell::describeProperties(std::vector<std::string>& items) const {
    CollectionReusableView::describeProperties(items);
    if (selected_) items.push_back("selected = YES");
    if (!reuseIdentifier().empty()) items.push_back("reuseIdentifier = " + reuseIdentifier());
}

}  // namespace platform::ui
