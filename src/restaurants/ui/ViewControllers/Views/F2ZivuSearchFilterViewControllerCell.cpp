/*
 * Makes filter rows that add their own detail font and a disclosure indicator to the base cell's
 * grouped style.
 */
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuSearchFilterViewControllerCell.h"

#include "platform/ui/Label.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

std::shared_ptr<F2ZivuSearchFilterViewControllerCell> F2ZivuSearchFilterViewControllerCell::create(platform::ui::TableViewCellStyle style,
                                                                                                 std::string reuseIdentifier) {
    return make<F2ZivuSearchFilterViewControllerCell>(style, std::move(reuseIdentifier));
}

void F2ZivuSearchFilterViewControllerCell::setupGrouped() {
    // The base setup runs first, so that the font and accessory set below are the ones that
    // remain.
    F2TableViewCell::setupGrouped();
    // A cell may have no detail label, and the theme may lack the font; either way the indicator
    // is still set.
    if (const auto detail = detailTextLabel())
        if (const auto font = UIFontF2Theme::F2kestrolanUnicodeI(14)) detail->setFont(*font);
    setAccessoryType(platform::ui::TableViewCellAccessoryType::DisclosureIndicator);
}
