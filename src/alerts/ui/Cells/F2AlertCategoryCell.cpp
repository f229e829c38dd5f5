/*
 * Builds a category row and, on layout, moves its title in by the indentation level.
 */
#include "src/alerts/ui/Cells/F2AlertCategoryCell.h"

#include "platform/ui/Label.h"

std::shared_ptr<F2AlertCategoryCell> F2AlertCategoryCell::cellWithTitle(const std::string& title) {
    auto cell = F2TableViewCell::cellWithTitle<F2AlertCategoryCell>(title);
    cell->cellEtchedColor = std::nullopt;
    cell->setIndentationWidth(20);
    return cell;
}

void F2AlertCategoryCell::layoutSubviews() {
    // The base goes first, so its own placing of the label cannot undo the frame set below.
    F2TableViewCell::layoutSubviews();
    const auto content = contentView()->frame();
    // Level 1 gives 1 * 20 + 20 = 40, and the label's width shrinks by the same 40.
    const double x = indentationLevel() * indentationWidth() + 20;
    textLabel()->setFrame({x, content.origin.y, content.size.width - x, content.size.height});
}
