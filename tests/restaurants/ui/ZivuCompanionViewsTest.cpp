// The guide's two views that no screen places: the price strip and the footer of buttons, whose
// reviews button reads the count and only two buttons reach the delegate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "src/restaurants/Model/F2ZivuRestaurant.h"
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuRestaurantFooterView.h"
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuRestaurantHeaderView.h"
#include "testing/harness/ScreenHarness.h"

namespace {

// Writes each callback as a word into one list, so a single comparison checks which taps arrived,
// how many and in which order.
struct FooterTaps : F2ZivuRestaurantFooterViewDelegate {
    std::vector<std::string> heard;
    void footerViewDidTapAddReview(F2ZivuRestaurantFooterView&) override { heard.emplace_back("add review"); }
    void footerViewDidTapReviews(F2ZivuRestaurantFooterView&) override { heard.emplace_back("reviews"); }
};

TEST(ZivuCompanionViews, HeaderAndFooter) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto restaurant = F2ZivuRestaurant::restaurantWithId("1001", "Blue Table");
    restaurant->expense = "$$$";
    restaurant->phoneNumber = "555-0142";

    auto header = F2ZivuRestaurantHeaderView::create();
    EXPECT_EQ(header->frame().size, (platform::ui::Size{320, 40}));
    header->setRestaurant(restaurant);
    EXPECT_EQ(header->expenseLabel()->text(), "$$$");

    auto footer = F2ZivuRestaurantFooterView::create();
    EXPECT_EQ(footer->frame().size, (platform::ui::Size{320, 180}));
    auto taps = std::make_shared<FooterTaps>();
    footer->setDelegate(taps);
    // Without reviews the title carries no number and the button is disabled. A large count is
    // written without separators, as in 100000.
    const struct {
        std::int32_t reviews;
        const char* title;
        bool enabled;
    } counts[] = {{0, "Read Reviews", false}, {1, "Read Reviews (1)", true}, {100000, "Read Reviews (100000)", true}};
    for (const auto& c : counts) {
        // The same record is changed and set again; the footer reads the count when setRestaurant
        // is called.
        restaurant->reviews = c.reviews;
        footer->setRestaurant(restaurant);
        EXPECT_EQ(footer->reviewsButton()->title(platform::ui::ControlState::Normal), c.title);
        EXPECT_EQ(footer->reviewsButton()->isEnabled(), c.enabled);
    }
    EXPECT_EQ(footer->phoneButton()->title(platform::ui::ControlState::Normal), "555-0142");

    // Forty points of header above 180 points of footer fill the 220-point screen exactly.
    auto screen = platform::ui::View::create({0, 0, 320, 220});
    footer->setFrame({0, 40, 320, 180});
    screen->addSubview(header);
    screen->addSubview(footer);
    auto window = harness.show(screen);
    harness.tap("Add Review");
    // The title left by the last row of the table above is what the tap looks for, so the two have
    // to change together.
    harness.tap("Read Reviews (100000)");
    harness.tap("Reservation");
    harness.tap("555-0142");
    // Reservation and the phone number were tapped as well, yet add nothing to the list.
    EXPECT_EQ(taps->heard, (std::vector<std::string>{"add review", "reviews"}));
    harness.savePng("zivu-restaurant-header-footer-phone", *screen);
}

}  // namespace
