/*
 * Builds a plain cell whose text colour is set after the inherited set-up, so this grey replaces
 * any colour given there; a cell that has no text label is left without it.
 */
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuRestaurantDetailViewCell.h"

#include "platform/ui/Label.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

std::shared_ptr<F2ZivuRestaurantDetailViewCell> F2ZivuRestaurantDetailViewCell::create(platform::ui::TableViewCellStyle style,
                                                                                       std::string reuseIdentifier) {
    return make<F2ZivuRestaurantDetailViewCell>(style, std::move(reuseIdentifier));
}

void F2ZivuRestaurantDetailViewCell::setup() {
    F2TableViewCell::setup();
    if (const auto label = textLabel()) label->setTextColor(UIColorF2Theme::F2gray2());
}
