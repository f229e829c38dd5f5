#include "src/tables/G2Grid/G2GridViewCell.h"

#include "platform/ui/Button.h"
#include "src/tables/G2Grid/G2GridViewCellDelegate.h"

G2GridViewCell::G2GridViewCell(const platform::ui::Rect& frame) : CollectionViewCell(frame) {}

G2GridViewCell::~G2GridViewCell() {
    if (accessoryView_ && accessoryAction_) accessoryView_->removeAction(accessoryAction_);
}

void G2GridViewCell::setAccessoryView(std::shared_ptr<platform::ui::Button> button) {
    if (accessoryView_ && accessoryAction_) accessoryView_->removeAction(accessoryAction_);
    accessoryAction_ = 0;
    accessoryView_ = std::move(button);
    if (!accessoryView_) return;
    accessoryView_->setUserInteractionEnabled(true);
    // The action goes with the cell: it is removed when the button changes and when the cell ends,
    // so it may hold the cell plainly (and be set while the cell is being made).
    accessoryAction_ = accessoryView_->addAction(platform::ui::ControlEvents::TouchUpInside,
                                                 [this](platform::ui::Control&, const platform::ui::Event*) {
                                                     handleAccessoryViewTap();
                                                 });
}

void G2GridViewCell::handleAccessoryViewTap() {
    if (auto d = delegate()) d->accessoryViewTappedForCell(*this);
}

void G2GridViewCell::prepareForReuse() {
    CollectionViewCell::prepareForReuse();
    delegate_.reset();
}
