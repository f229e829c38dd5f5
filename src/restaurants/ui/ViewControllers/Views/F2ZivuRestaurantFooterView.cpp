/*
 * Builds a fixed grid of buttons for a restaurant and passes taps on two of them to a delegate.
 * The footer has to come from create, because the constructor adds no buttons and setRestaurant
 * uses them unchecked. After that, setRestaurant can be called again with another restaurant or
 * with null.
 */
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuRestaurantFooterView.h"

#include "platform/ui/Button.h"
#include "src/restaurants/Model/F2ZivuRestaurant.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using namespace platform::ui;

// The handlers need a weak pointer to a finished shared object, so they are attached here and not
// in the constructor. Capturing the footer strongly would make a cycle, since the footer owns the
// buttons that own the handlers.
std::shared_ptr<F2ZivuRestaurantFooterView> F2ZivuRestaurantFooterView::create() {
    auto footer = std::make_shared<F2ZivuRestaurantFooterView>();
    footer->build();
    std::weak_ptr<F2ZivuRestaurantFooterView> weak = footer;
    footer->m_addReviewButton->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
        // Both the footer and its delegate may be gone by the time of the tap, in which case
        // nothing happens.
        const auto self = weak.lock();
        if (const auto d = self ? self->m_delegate.lock() : nullptr) d->footerViewDidTapAddReview(*self);
    });
    footer->m_reviewsButton->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
        const auto self = weak.lock();
        if (const auto d = self ? self->m_delegate.lock() : nullptr) d->footerViewDidTapReviews(*self);
    });
    return footer;
}

F2ZivuRestaurantFooterView::F2ZivuRestaurantFooterView() : View(Rect{0, 0, 320, 180}) {
    setBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColor());
}

// Four rows of kRowHeight fill the view: 4 x 45 = 180. Only the buttons used later are kept in
// fields; the others live on as subviews.
void F2ZivuRestaurantFooterView::build() {
    const double half = 160;
    m_phoneButton = makeButton("", {0, 0, half, kRowHeight});
    makeButton("Add to Favourites", {half, 0, half, kRowHeight});
    makeButton("Search Nearby", {0, kRowHeight, half, kRowHeight});
    makeButton("Reservation", {half, kRowHeight, half, kRowHeight});
    m_addReviewButton = makeButton("Add Review", {0, 2 * kRowHeight, half, kRowHeight});
    makeButton("Placeholder Button", {half, 2 * kRowHeight, half, kRowHeight});
    m_reviewsButton = makeButton("Read Reviews", {0, 3 * kRowHeight, 2 * half, kRowHeight});
    // There is no restaurant yet, so no reviews to read; setRestaurant enables the button once the
    // count is above 0.
    m_reviewsButton->setEnabled(false);
}

std::shared_ptr<Button> F2ZivuRestaurantFooterView::makeButton(const std::string& title, Rect frame) {
    auto button = Button::create(title, ButtonType::System);
    button->setFrame(frame);
    addSubview(button);
    return button;
}

// A null restaurant clears the telephone title and counts as 0 reviews. With 12 reviews the title
// becomes "Read Reviews (12)".
void F2ZivuRestaurantFooterView::setRestaurant(const std::shared_ptr<F2ZivuRestaurant>& restaurant) {
    m_phoneButton->setTitle(restaurant ? restaurant->phoneNumber.value_or("") : std::string());
    const std::int32_t reviews = restaurant ? restaurant->reviews : 0;
    m_reviewsButton->setTitle(reviews > 0 ? "Read Reviews (" + std::to_string(reviews) + ")" : std::string("Read Reviews"));
    m_reviewsButton->setEnabled(reviews > 0);
}
