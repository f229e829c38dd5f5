/*
 * Shows one line of amber text, the restaurant's expense, in a strip whose label is made in the
 * constructor and attached in create.
 */
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuRestaurantHeaderView.h"

#include "platform/ui/Label.h"
#include "src/restaurants/Model/F2ZivuRestaurant.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

std::shared_ptr<F2ZivuRestaurantHeaderView> F2ZivuRestaurantHeaderView::create() {
    auto header = std::make_shared<F2ZivuRestaurantHeaderView>();
    // A header made without create has a working label that is never added to the view.
    header->addSubview(header->m_expenseLabel);
    return header;
}

F2ZivuRestaurantHeaderView::F2ZivuRestaurantHeaderView() : View(Rect{0, 0, 320, 40}) {
    setBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColor());
    m_expenseLabel = Label::create(Rect{10, 0, 300, 40});
    m_expenseLabel->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    m_expenseLabel->setBackgroundColor(Color::clear());
    m_expenseLabel->setTextColor(UIColorF2Theme::F2amber());
    // If the theme has no such font, the label keeps its default one.
    if (auto font = UIFontF2Theme::F2avenirBlack(15)) m_expenseLabel->setFont(*font);
}

// A null restaurant or a missing expense empties the label, so no earlier text remains.
void F2ZivuRestaurantHeaderView::setRestaurant(const std::shared_ptr<F2ZivuRestaurant>& restaurant) {
    m_expenseLabel->setText(restaurant ? restaurant->expense.value_or("") : std::string());
}
