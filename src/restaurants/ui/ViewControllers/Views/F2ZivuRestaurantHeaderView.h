#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {
class Label;
}
class F2ZivuRestaurant;

// A strip of 320 x 40 with the restaurant's price band. No screen places it.
class F2ZivuRestaurantHeaderView : public platform::ui::View {
public:
    static std::shared_ptr<F2ZivuRestaurantHeaderView> create();
    F2ZivuRestaurantHeaderView();

    void setRestaurant(const std::shared_ptr<F2ZivuRestaurant>& restaurant);
    const std::shared_ptr<platform::ui::Label>& expenseLabel() const { return m_expenseLabel; }

private:
    std::shared_ptr<platform::ui::Label> m_expenseLabel;
};
