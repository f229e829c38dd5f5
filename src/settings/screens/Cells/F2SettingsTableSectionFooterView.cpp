/*
 * Shows one replaceable label as a table footer and derives the footer's size from it.
 */
#include "src/settings/screens/Cells/F2SettingsTableSectionFooterView.h"

#include "platform/ui/Label.h"

using namespace platform::ui;

std::shared_ptr<F2SettingsTableSectionFooterView> F2SettingsTableSectionFooterView::create(const Rect& frame) {
    return std::make_shared<F2SettingsTableSectionFooterView>(frame);
}

F2SettingsTableSectionFooterView::F2SettingsTableSectionFooterView(const Rect& frame) : View(frame) {}

void F2SettingsTableSectionFooterView::setLabel(std::shared_ptr<Label> label) {
    if (label_ == label) return;
    // The old label is detached first, so two labels are never shown together.
    if (label_) label_->removeFromSuperview();
    label_ = std::move(label);
    if (label_) addSubview(label_);
}

Size F2SettingsTableSectionFooterView::sizeThatFits(Size size) const {
    if (!label_) return Size{0, 0};
    Size fit = label_->sizeThatFits(size);
    // The origin counts as a margin on both sides: a label at (10, 5) fitting 200 by 30 gives 220
    // by 40.
    return Size{fit.width + 2 * label_->frame().x(), fit.height + 2 * label_->frame().y()};
}
