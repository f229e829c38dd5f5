#pragma once

#include <memory>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/EditActionResponder.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

// A table cell whose text can be copied from the edit menu: the owner selects it, makes it first
// responder and shows the shared menu at its frame; the cell offers "Copy" only and deselects
// itself when the menu goes. Main thread.
class F2CopyableUITableViewCell : public F2TableViewCell, public platform::ui::EditActionResponder {
public:
    static std::shared_ptr<F2CopyableUITableViewCell> create(
        platform::ui::TableViewCellStyle style = platform::ui::TableViewCellStyle::Default, std::string reuseIdentifier = {});
    F2CopyableUITableViewCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

    void select();
    void deselect();
    void menuDidHide();
    // Puts the text label's text on the general pasteboard and resigns first responder.
    void copy();

    bool canBecomeFirstResponder() const override { return true; }
    bool canPerformEditAction(platform::ui::EditAction action) const override;
    void performEditAction(platform::ui::EditAction action) override;

private:
    platform::ObserverToken m_menuHiddenToken;
};
