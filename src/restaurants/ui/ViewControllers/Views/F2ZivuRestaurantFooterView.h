#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {
class Button;
}
class F2ZivuRestaurant;
class F2ZivuRestaurantFooterView;

class F2ZivuRestaurantFooterViewDelegate {
public:
    virtual ~F2ZivuRestaurantFooterViewDelegate() = default;
    virtual void footerViewDidTapAddReview(F2ZivuRestaurantFooterView& view) { (void)view; }
    virtual void footerViewDidTapReviews(F2ZivuRestaurantFooterView& view) { (void)view; }
};

// 320 x 180 of buttons in rows of two (the telephone and "Add to Favourites", "Search Nearby" and
// "Reservation", "Add Review" and "Placeholder Button") over one full-width "Read Reviews (n)".
// Only "Add Review" and the reviews button act, through the delegate (held weakly). No screen
// places it.
class F2ZivuRestaurantFooterView : public platform::ui::View {
public:
    static constexpr double kRowHeight = 45;

    static std::shared_ptr<F2ZivuRestaurantFooterView> create();
    F2ZivuRestaurantFooterView();

    void setDelegate(std::weak_ptr<F2ZivuRestaurantFooterViewDelegate> delegate) { m_delegate = std::move(delegate); }
    // The telephone button's title and the reviews button ("Read Reviews" and disabled at 0).
    void setRestaurant(const std::shared_ptr<F2ZivuRestaurant>& restaurant);

    const std::shared_ptr<platform::ui::Button>& phoneButton() const { return m_phoneButton; }
    const std::shared_ptr<platform::ui::Button>& addReviewButton() const { return m_addReviewButton; }
    const std::shared_ptr<platform::ui::Button>& reviewsButton() const { return m_reviewsButton; }

private:
    void build();
    std::shared_ptr<platform::ui::Button> makeButton(const std::string& title, platform::ui::Rect frame);

    std::weak_ptr<F2ZivuRestaurantFooterViewDelegate> m_delegate;
    std::shared_ptr<platform::ui::Button> m_phoneButton;
    std::shared_ptr<platform::ui::Button> m_addReviewButton;
    std::shared_ptr<platform::ui::Button> m_reviewsButton;
};
