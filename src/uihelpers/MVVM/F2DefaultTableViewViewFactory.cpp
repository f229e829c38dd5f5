/*
 * Supplies one kind of cell for all rows and fills its text label from the item's description.
 */
#include "src/uihelpers/MVVM/F2DefaultTableViewViewFactory.h"

#include "platform/foundation/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

std::string F2DefaultTableViewViewFactory::reuseIdentifierForCellAtIndexPath(const platform::ui::IndexPath&) {
    return kReuseIdentifier;
}

void F2DefaultTableViewViewFactory::configureCell(platform::ui::TableViewCell& cell, const F2ListItem& item,
                                                  const platform::ui::IndexPath&) {
    // The item is null when the table has no model, so a placeholder text is shown instead of
    // dereferencing it.
    cell.textLabel()->setText(item ? item->description() : std::string("(null)"));
}

std::shared_ptr<platform::ui::TableViewCell> F2DefaultTableViewViewFactory::createCellForRowAtIndexPath(const platform::ui::IndexPath&) {
    return platform::ui::TableViewCell::create(platform::ui::TableViewCellStyle::Default, kReuseIdentifier);
}
