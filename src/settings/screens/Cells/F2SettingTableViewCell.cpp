/*
 * Connects a settings row's value control to the action set by the screen. A value change reaches
 * valueChanged(), which runs that action with the cell, so one action can read the row's
 * dictionaries from it. The display block works separately and runs on willDisplay().
 */
#include "src/settings/screens/Cells/F2SettingTableViewCell.h"

#include "platform/ui/Label.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::Control;
using platform::ui::ControlEvents;

std::shared_ptr<F2SettingTableViewCell> F2SettingTableViewCell::create(platform::ui::TableViewCellStyle style,
                                                                       std::string reuseIdentifier) {
    return make<F2SettingTableViewCell>(style, std::move(reuseIdentifier));
}

F2SettingTableViewCell::F2SettingTableViewCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier)
    : F2TableViewCell(style, std::move(reuseIdentifier)) {}

F2SettingTableViewCell::~F2SettingTableViewCell() { stopListening(); }

void F2SettingTableViewCell::setup() {
    F2TableViewCell::setup();
    if (style() != platform::ui::TableViewCellStyle::Default) {
        if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(11)) detailTextLabel()->setFont(*font);
    }
}

void F2SettingTableViewCell::stopListening() {
    // An id of 0 means nothing is registered, so repeated calls do no harm.
    if (control_ && controlAction_ != 0) control_->removeAction(controlAction_);
    controlAction_ = 0;
}

void F2SettingTableViewCell::setControl(std::shared_ptr<Control> control) {
    if (control == control_) return;
    // This must come before control_ is replaced, because the stored id belongs to the old
    // control.
    stopListening();
    control_ = std::move(control);
    if (!control_) return;
    // The cell owns the control and the control keeps the action, so a strong capture would form a
    // cycle. shared_from_this() also requires the cell to be owned by a shared_ptr already.
    std::weak_ptr<F2SettingTableViewCell> weak = std::static_pointer_cast<F2SettingTableViewCell>(shared_from_this());
    controlAction_ = control_->addAction(ControlEvents::ValueChanged, [weak](Control&, const platform::ui::Event*) {
        if (auto self = weak.lock()) self->valueChanged();
    });
}

void F2SettingTableViewCell::valueChanged() {
    if (action_) {
        auto action = action_;  // the action may replace itself
        action(*this);
    }
}

void F2SettingTableViewCell::willDisplay() {
    if (!willDisplayBlock_) {
        willDisplayBlock_ = [](F2SettingTableViewCell& cell) {
            cell.textLabel()->setTextColor(platform::ui::Color::whiteColor());
            if (cell.hasDetailTextLabel()) cell.detailTextLabel()->setTextColor(UIColorF2Theme::F2amber());
        };
    }
    // Running a copy lets the block replace itself through setWillDisplayBlock() without
    // destroying the function being executed.
    auto block = willDisplayBlock_;
    block(*this);
}
