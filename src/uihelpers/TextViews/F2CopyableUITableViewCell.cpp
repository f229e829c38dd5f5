/*
 * Ties the cell's selected state to the edit menu: select() highlights the cell and starts
 * listening for the menu to hide, and that notification leads through menuDidHide() to deselect().
 * Copying goes from performEditAction() to copy().
 */
#include "src/uihelpers/TextViews/F2CopyableUITableViewCell.h"

#include "platform/ui/Label.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/Pasteboard.h"

std::shared_ptr<F2CopyableUITableViewCell> F2CopyableUITableViewCell::create(platform::ui::TableViewCellStyle style,
                                                                             std::string reuseIdentifier) {
    // Through the table cell's maker, so that the cell's look (backgrounds, swipe) is set up.
    return make<F2CopyableUITableViewCell>(style, std::move(reuseIdentifier));
}

F2CopyableUITableViewCell::F2CopyableUITableViewCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier)
    : F2TableViewCell(style, std::move(reuseIdentifier)) {}

// Needs a cell already owned by a shared_ptr, as create() gives, because shared_from_this() is
// called.
void F2CopyableUITableViewCell::select() {
    std::weak_ptr<F2CopyableUITableViewCell> weakSelf =
        std::static_pointer_cast<F2CopyableUITableViewCell>(shared_from_this());
    // The handler holds the cell weakly, so a menu hiding after the cell has gone does nothing; a
    // second select() replaces the token of the first.
    m_menuHiddenToken = platform::NotificationCenter::defaultCenter().addObserver(
        platform::ui::MenuController::kDidHideMenuNotification, [weakSelf](const platform::Notification&) {
            if (auto self = weakSelf.lock()) self->menuDidHide();
        });
    setSelectionStyle(platform::ui::TableViewCellSelectionStyle::Blue);
    setSelected(true);
}

void F2CopyableUITableViewCell::deselect() {
    setSelected(false);
    setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
}

void F2CopyableUITableViewCell::menuDidHide() {
    // Drops this round's token; the next select() registers anew.
    m_menuHiddenToken.reset();
    deselect();
}

bool F2CopyableUITableViewCell::canPerformEditAction(platform::ui::EditAction action) const {
    return action == platform::ui::EditAction::Copy;
}

void F2CopyableUITableViewCell::performEditAction(platform::ui::EditAction action) {
    if (action == platform::ui::EditAction::Copy) copy();
}

void F2CopyableUITableViewCell::copy() {
    platform::ui::Pasteboard::general()->setString(textLabel()->text());
    resignFirstResponder();
}
