/*
 * Builds a titled row through the base class's maker, then sets the disclosure accessory, so
 * callers get the chevron without a further step.
 */
#include "src/tables/F2TableViewCells/F2TableViewCellDisclosure.h"

std::shared_ptr<F2TableViewCellDisclosure> F2TableViewCellDisclosure::cellWithTitle(const std::string& title,
                                                                                    const std::optional<std::string>& detail) {
    auto cell = F2TableViewCell::cellWithTitle<F2TableViewCellDisclosure>(title, detail);
    cell->setAccessoryType(platform::ui::TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}
