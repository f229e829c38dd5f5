/*
 * Tests keyboard notifications and two gesture recognizers with made-up input, so no real keyboard
 * is needed. The first test posts hand-built notifications through the default centre, or passes
 * them straight to KXKeyboard, and reads back the calls, options and scroll insets. The gesture
 * tests attach a recognizer to a view on screen, drag or swipe through the harness, and judge the
 * result by what the recognizer's handler recorded.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ScrollView.h"
#include "src/theme/GestureRecognizers/F2SwipeGestureRecognizer.h"
#include "src/theme/GestureRecognizers/F2SwipeGestureRecognizerHost.h"
#include "src/theme/GestureRecognizers/F2TouchDownGestureRecognizer.h"
#include "src/theme/Utility/KXKeyboard.h"
#include "src/theme/Utility/KXKeyboardEventCallbacks.h"
#include "tests/theme/ThemeFixture.h"

using platform::ui::Keyboard;

namespace {

// Writes down the callbacks in the order they arrive, so one comparison covers which ones ran, how
// often and in what sequence.
class Subscriber : public KXKeyboardEventCallbacks {
public:
    void keyboardWillShow(const platform::Notification&) override { lines.push_back("show"); }
    void keyboardWillHide(const platform::Notification&) override { lines.push_back("hide"); }
    std::vector<std::string> lines;
};

// Fills in the end frame, duration and curve under the platform's keys. The duration is fixed at
// 0.25 seconds, which the waits in the test below must exceed.
platform::Notification keyboardNotification(const char* name, platform::ui::Rect end, int curve) {
    platform::Notification notification;
    notification.name = name;
    notification.userInfo = platform::Value::dictionary({{Keyboard::kFrameEndUserInfoKey, Keyboard::valueWithRect(end)},
                                                         {Keyboard::kAnimationDurationUserInfoKey, 0.25},
                                                         {Keyboard::kAnimationCurveUserInfoKey, curve}});
    return notification;
}

}  // namespace

TEST(KeyboardTest, NotificationsGeometryAndInsets) {
    ThemeScope scope(themeOptions(false));
    auto subscriber = std::make_shared<Subscriber>();
    KXKeyboard::subscribe(subscriber);
    auto& centre = platform::NotificationCenter::defaultCenter();
    centre.post(keyboardNotification(Keyboard::kWillShowNotification, {0, 352, 320, 216}, 7));
    // Leaving goes by the object's address, while joining took the shared pointer. The hide posted
    // next must not reach the subscriber, so its list still holds the single "show".
    KXKeyboard::desubscribe(subscriber.get());
    centre.post(keyboardNotification(Keyboard::kWillHideNotification, {0, 568, 320, 216}, 7));
    EXPECT_EQ(subscriber->lines, (std::vector<std::string>{"show"}));

    auto shown = keyboardNotification(Keyboard::kWillShowNotification, {0, 368, 320, 200}, 7);
    // The curve lands in the bits from 16 up: curve 1 gives 1 << 16 = 0x10000. Curve 7 is expected
    // as 3 << 16 = 0x30000, not as 0x70000.
    EXPECT_EQ(KXKeyboard::keyboardAnimationOptionsFromNotification(shown), static_cast<platform::ui::ViewAnimationOptions>(0x30000));
    EXPECT_EQ(KXKeyboard::keyboardAnimationOptionsFromNotification(keyboardNotification("x", {}, 1)),
              static_cast<platform::ui::ViewAnimationOptions>(0x10000));
    EXPECT_EQ(KXKeyboard::keyboardBoundsFromNotification(shown), (platform::ui::Rect{0, 368, 320, 200}));

    auto root = platform::ui::View::create({0, 0, 320, 568});
    auto list = platform::ui::ScrollView::create({0, 0, 320, 568});
    root->addSubview(list);
    scope.harness().show(root);
    EXPECT_EQ(KXKeyboard::calculateKeyboardIntersectionHeightForView(*list, {0, 368, 320, 200}), 368);
    KXKeyboard::adjustInsetsOfScrollView(*list, {10, 0, 5, 0}, shown);
    // Steps past the 0.25-second animation before the insets are read.
    scope.harness().advance(0.3);
    // The keyboard covers the lowest 200 points of the list, and the base inset of 5 is added:
    // 205.
    EXPECT_EQ(list->contentInset().bottom, 205);
    EXPECT_EQ(list->scrollIndicatorInsets().bottom, 205);
    // The end frame now begins at 568, below the list, so nothing is covered. The base insets are
    // passed in again and the bottom returns to 5, which shows that the earlier 205 is not built
    // upon.
    KXKeyboard::adjustInsetsOfScrollView(*list, {10, 0, 5, 0}, keyboardNotification(Keyboard::kWillHideNotification, {0, 568, 320, 200}, 7));
    scope.harness().advance(0.3);
    EXPECT_EQ(list->contentInset().bottom, 5);
    EXPECT_EQ(KXKeyboard::calculateKeyboardIntersectionHeightForView(*platform::ui::View::create(), {0, 368, 320, 200}), 0);
}

TEST(KeyboardTest, TouchDownRecognisesAtOnceAndCancelsAfterTravel) {
    ThemeScope scope(themeOptions(false));
    auto root = platform::ui::View::create({0, 0, 320, 568});
    auto pad = platform::ui::View::create({0, 0, 320, 300});
    root->addSubview(pad);
    std::vector<platform::ui::GestureState> states;
    auto recognizer = F2TouchDownGestureRecognizer::create([&](platform::ui::GestureRecognizer& r) { states.push_back(r.state()); });
    recognizer->setMaximumMovementAllowed(10);
    pad->addGestureRecognizer(recognizer);
    scope.harness().show(root);
    // A travel of 6 points stays within the allowed 10, so the touch ends normally; the 12 points
    // of the second drag go over it and cancel.
    scope.harness().drag(platform::ui::Point{100, 100}, platform::ui::Point{106, 100}, 2, 0.1);
    // Stops the test before front() and back(), which are undefined on an empty vector.
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front(), platform::ui::GestureState::Began);
    EXPECT_EQ(states.back(), platform::ui::GestureState::Ended);
    // Drops the first drag's states, so that the next check cannot be met by them.
    states.clear();
    scope.harness().drag(platform::ui::Point{100, 100}, platform::ui::Point{112, 100}, 4, 0.2);
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back(), platform::ui::GestureState::Cancelled);
}

namespace {
// The test flips the flag between swipes, so one recognizer can be tried with the master shown and
// hidden.
class SplitHost : public F2SwipeGestureRecognizerHost {
public:
    bool masterHidden() const override { return hidden; }
    bool hidden = false;
};
}  // namespace

TEST(KeyboardTest, SplitViewSwipeStepsAsideForAScrolledList) {
    ThemeScope scope(themeOptions(true));
    auto root = platform::ui::View::create({0, 0, 768, 1024});
    auto list = platform::ui::ScrollView::create({100, 100, 400, 400});
    list->setContentSize({1200, 400});
    root->addSubview(list);
    int swipes = 0;
    auto recognizer = F2SwipeGestureRecognizer::create([&](platform::ui::GestureRecognizer& r) {
        // Counts the end state alone; a swipe that reports several states still adds one.
        if (r.state() == platform::ui::GestureState::Ended) ++swipes;
    });
    auto host = std::make_shared<SplitHost>();
    recognizer->setHost(host);
    root->addGestureRecognizer(recognizer);
    scope.harness().show(root);

    // The content is 1200 points wide in a 400-point list, so it can scroll sideways. At offset 40
    // a swipe to the right still has content to bring back and belongs to the list; at 0 it has
    // none, and the recognizer takes it.
    list->setContentOffset({40, 0});
    scope.harness().swipe(list, testing_support::ScreenHarness::Direction::Right, 150);
    EXPECT_EQ(swipes, 0);
    list->setContentOffset({0, 0});
    scope.harness().swipe(list, testing_support::ScreenHarness::Direction::Right, 150);
    EXPECT_EQ(swipes, 1);
    host->hidden = true;  // the master is hidden: an ordinary swipe
    list->setContentOffset({40, 0});
    scope.harness().swipe(list, testing_support::ScreenHarness::Direction::Right, 150);
    // The counter runs on through the test: 0, then 1, then 2. The last swipe counts although the
    // list is scrolled, since the host reports the master as hidden.
    EXPECT_EQ(swipes, 2);
}
